// P001: the costume and the basket, the shelf sliding in, the shower head and
// its rinsing, the shelf item handlers and the shelf's scrolling on by itself.
#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/touch/Touch.h"
#include "pages/care/P001.h"
#include "pages/care/P001_Base.h"
#include "pages/care/P001_Model.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/base/KzTouchEvent.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"
#include "toolkit/scroll/KzScrollItem.h"
#include "toolkit/scroll/KzVScrollLayer.h"

namespace {

// Both timers are scheduled and unscheduled by key, so each key must be the same string at both
// ends. The rinse runs while the shower head is held, the wiggle check while it rests: grabbing
// the head drops the wiggle key and letting go drops the rinse key.
constexpr const char* kRinseKey = "P001.cleanSubLayerBubbles";
constexpr const char* kWiggleKey = "P001.checkNeedCleanBubble";
constexpr const char* kShowerFile = "particles/shower1.plist";
// The water comes out 65 to the left of the shower head's position. The same offset serves the
// spray at its start, the spray while dragging and getSprinklerWorldPos, so all three agree on
// where the water is.
constexpr float kNozzleX = -65;
constexpr int kSprinklerZOrder = 30;
constexpr int kShelfZOrder = 25;
constexpr int kCoverZOrder = 50;
constexpr int kHeldClothesZOrder = 60;
constexpr int kDroppedClothesZOrder = 50;

// Positions are set in the parent's space while a touch arrives in world coordinates, so a finger
// must be converted before a node can be sent to it. A node without a parent gets the world
// location as it is.
eng::Vec2 parentPoint(eng::Node* node, eng::Touch* touch) {
    return node->getParent() ? node->getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
}

}  // namespace

// ---- set-up ------------------------------------------------------------------------------------

void P001::initSprinkler() {
    sprinkler = sceneSprite("sprinkler");
    if (!sprinkler) return;
    // The head is lowered by 100 before saveCurrentPosition below, so the lowered place is its
    // home. Release and the wiggle both go back to that saved place; saving first would make the
    // head jump up by 100 after its first use.
    sprinkler->setPositionY(sprinkler->getPositionY() - 100);
    sprinkler->setLocalZOrder(kSprinklerZOrder);
    sprinkler->moveAble = true;
    sprinkler->clickAble = true;
    sprinkler->moveAbleX = false;  // it follows the finger once the costume is off
    sprinkler->moveAbleY = false;
    sprinkler->swallowTouches = false;
    sprinkler->setNewTouchPriority(-10);
    sprinkler->noClickMoveEffect();
    sprinkler->setRelativeMove(true);
    sprinkler->saveCurrentPosition();
    sprinkler->setOnTouchAble(this, &P001::onSprinklerTouchAble);
    sprinkler->setOnMoving(this, &P001::onSprinklerMoving);
    sprinkler->setOnTouchEnded(this, &P001::onSprinklerTouchEnd);
}

void P001::initClothes() {
    clothes = sceneSprite("clothesOn");
    KzSprite* inBasket = sceneSprite("clothesIn");
    // Values outside 0 to 3, such as kNoPlot, fall back to plot 0. Pictures are numbered from 1,
    // so plot 0 takes number 1 and plot 3 takes number 4. The worn and the basket costume load the
    // same picture, which lets one replace the other at the drop.
    const int plot = m_plot >= kPlot0 && m_plot <= kPlot3 ? m_plot : kPlot0;
    const std::string picture = KzUtils::createFileName("game/P001/clothes/story", plot + 1, 2);
    for (KzSprite* s : {clothes, inBasket})
        if (s) s->loadSpriteTexture(picture, false);
    for (const char* key : {"basket0", "basket1"})
        if (KzSprite* s = sceneSprite(key)) s->saveCurrentPosition();
    // The basket copy stays hidden until the costume is dropped in. Its saved position is also
    // where the hint arrow slides to.
    if (inBasket) {
        inBasket->saveCurrentPosition();
        inBasket->setVisible(false);
    }
    if (!clothes) return;
    // Small fitting corrections for each pet. They have to come before the saves further down,
    // because a failed drag returns the costume to the saved position and scale. For tag 4, for
    // example, the saved scale is 1.02 and the saved x is 3 to the right of the scene's own.
    const int tag = m_modelID;
    eng::Vec2 p = clothes->getPosition();
    if (tag >= 1 && tag <= 3) p.x += 1;
    if (tag == 4) {
        clothes->setScale(1.02f);
        p.x += 3;
    }
    if (tag == 5) {
        clothes->setScale(0.98f);
        p.y -= 2;
    }
    if (tag == 6) p += eng::Vec2(-2, -4);
    clothes->setPosition(p);
    clothes->moveAble = true;
    clothes->clickAble = true;
    clothes->swallowTouches = false;
    clothes->setNewTouchPriority(-10);
    clothes->noClickMoveEffect();
    clothes->setRelativeMove(true);
    clothes->setOnTouchAble(this, &P001::onClothesTouchAble);
    clothes->setOnMoving(this, &P001::onClothesMoving);
    clothes->setOnTouchEnded(this, &P001::onClothesTouchEnd);
    clothes->saveCurrentScale();
    clothes->saveCurrentRotate();
    clothes->saveCurrentPosition();
    // The arrow starts hidden 50 above the costume's position, one z step in front of it, and is
    // kept as the costume's user object. It is shown only by the loop that afterClothesTouchEnd
    // starts.
    if (KzSprite* arrow = KzSprite::create("game/P001/arrowhead.png")) {
        arrow->setAnchorPoint(eng::Vec2(1, 0.5f));
        arrow->setRotation(30);
        arrow->setPosition(clothes->getPosition() + eng::Vec2(0, 50));
        arrow->saveCurrentPosition();
        arrow->setScale(2);
        arrow->setVisible(false);
        jsonScene->addChild(arrow, clothes->getLocalZOrder() + 1);
        clothes->setUserObject(arrow);
    }
}

// Builds the list of tools over the shelf picture, gives each item its tool, then parks shelf and
// list 300 to the left. Both save their shown position before being parked, and the slide-in uses
// those saves. Without a shelf node no list and no tools are made, so later code has to cope with
// a null scrollWnd and an empty tools vector.
void P001::initToolScrollWnd() {
    KzSprite* shelf = sceneSprite("shelf");
    if (!shelf) return;
    char** names = KzUtils::createFileList("game/P001/tool/", kToolCount, 1, 3);
    KzScrollItems items = KzScrollItem::itemsLayerWithFileArray(names, kToolCount, false, 140, 0, 1, 0, 200);
    KzUtils::deleteFileList(names, kToolCount);
    KzVScrollLayer* list = KzVScrollLayer::create();
    if (!list) return;
    list->setPageMode(false);
    list->setSelectOnClick(true);
    // The list starts 50 above the shelf's lower edge, taking the shelf's position as its centre.
    // With a shelf at y 400 and 800 high, that is 400 - 400 + 50 = 50.
    const float bottom = shelf->getPositionY() - shelf->getContentSize().height * 0.5f + 50;
    list->initWithItems(items, eng::Rect(20, bottom, 260, 810), nullptr, false, nullptr, nullptr, 255,
                        eng::Color3B::white(), false, false, true, 0, false);
    jsonScene->addChild(list, kShelfZOrder);
    list->saveCurrentPosition();
    scrollWnd = list;
    // On the first run the list starts at its far end, so that afterScrollItemIn can glide it back
    // and show that it scrolls. This comes after the save, so only the x of the saved position is
    // used for the slide-in.
    if (m_toolScrollFirstRun) {
        list->setPositionY(list->getMaxPosition());
        list->setFirstPageLoaded(true);
    }
    for (int i = 0; i < list->getItemCount(); ++i) {
        eng::Node* content = list->getItem(i)->getContentNode();
        if (!content || content->getChildren().empty()) continue;
        auto* sprite = dynamic_cast<KzSprite*>(content->getChildren().front());
        if (!sprite) continue;
        initScrollItem(sprite, static_cast<short>(i));
        sprite->setUserObject(nullptr);  // the content node holds the sprite, not the reverse
        if (KzSprite* hanger = KzSprite::create("game/P001/hanger.png")) {
            hanger->setPosition(140, 0);
            content->addChild(hanger, -1);
        }
    }
    shelf->saveCurrentPosition();
    shelf->setPositionX(shelf->getPositionX() - kShelfHidden);
    list->setPositionX(list->getPositionX() - kShelfHidden);
}

// Makes one shelf picture draggable and ties it to its tool. The handlers on this page find the
// tool through the sprite's user data and pass the touch on. The bare pointer there holds no
// reference; the entry in tools is what keeps the tool alive. The order of tools matters too:
// rinsing goes through the first one, and scrollWndMoveAction looks at the first four.
void P001::initScrollItem(KzSprite* sprite, short index) {
    sprite->moveAble = true;
    sprite->clickAble = true;
    sprite->setNewTouchPriority(-5);
    sprite->moveAbleX = false;
    sprite->moveAbleY = false;
    sprite->saveCurrentPosition();
    sprite->saveCurrentRotate();
    sprite->saveCurrentZOrder();
    sprite->noClickMoveEffect();
    sprite->setRelativeMove(true);
    sprite->setOnTouchAble(this, &P001::onScrollItemTouchAble);
    sprite->setOnMoving(this, &P001::onScrollItemMoving);
    sprite->setOnTouchEnded(this, &P001::onScrollItemTouchEnd);
    P001_Base* tool = createP001Base(index);
    if (!tool) {
        ENG_LOGW("KzUtils", "P001===================== no P001_BASE");
        return;
    }
    sprite->setUserData2(tool);
    tools.emplace_back(tool);
    tool->initTool(sprite, this, m_modelID, m_plot);
}

// An invisible plate, 300 wide and as high as the visible area, that swallows touches over the
// shelf until it has slid in. Its pointer also serves as a state: while it is set, the costume's
// hint arrow may run.
void P001::initToolCover() {
    toolCover = KzSprite::create();
    if (!toolCover) return;
    toolCover->setAnchorPoint(eng::Vec2(0, 0));
    toolCover->setContentSize(eng::Size(kShelfHidden, eng::Director::instance().getVisibleSize().height));
    toolCover->clickAble = toolCover->moveAble = toolCover->swallowTouches = true;
    toolCover->moveAbleX = toolCover->moveAbleY = false;
    toolCover->setNewTouchPriority(-5);
    jsonScene->addChild(toolCover, kCoverZOrder);
}

void P001::initBeginCorver() {
    beginCover = KzLayer::create();
    if (!beginCover) return;
    beginCover->setContentSize(eng::Director::instance().getVisibleSize());
    beginCover->clickAble = beginCover->moveAble = true;
    beginCover->moveAbleX = beginCover->moveAbleY = false;
    // This priority lies far beyond the -10 of the costume and the shower head and the -5 of the
    // shelf items, so the cover stands apart from them all. It is added to the page itself, not to
    // the json scene.
    beginCover->setNewTouchPriority(-500);
    beginCover->swallowTouches = true;
    // The visible area starts at the visible origin: on a tall phone that is right of x 0.
    const eng::Director& d = eng::Director::instance();
    beginCover->setCustomizeTouchRect(eng::Rect(d.getVisibleOrigin(), d.getVisibleSize()), false);
    addChild(beginCover, 10);
}

// Shifts pet, costume, arrow and tool positions 100 to the left for the opening, while the shelf
// is away. Call it once, after the tools and the costume exist: a second call would save the
// shifted tool positions as the ones to return to.
void P001::setbeginPos() {
    for (const auto& tool : tools) {
        // Tools save before the shift, since setEndPos must bring them back to the unshifted
        // place. The costume and the arrow below save after it, because their home for the whole
        // costume scene is the shifted place. The pet is not saved here: setEndPos uses the
        // position it saved earlier.
        tool->saveJsonPos();
        tool->setJsonPos(tool->getJsonPos() + eng::Vec2(-kStartShift, 0));
    }
    if (sk) sk->setPositionX(sk->getPositionX() - kStartShift);
    if (clothes) {
        clothes->setPositionX(clothes->getPositionX() - kStartShift);
        clothes->saveCurrentPosition();
    }
    if (KzSprite* arrow = getClothesArrow()) {
        arrow->setPositionX(arrow->getPositionX() - kStartShift);
        arrow->saveCurrentPosition();
    }
}

void P001::setEndPos(float duration) {
    for (const auto& tool : tools) tool->restoreJsonSavePos(duration);
    if (sk) sk->restoreSavedPosition(duration);
}

// ---- the costume ------------------------------------------------------------------------------------

void P001::afterClothesTouchEnd() {
    KzSprite* arrow = getClothesArrow();
    KzSprite* inBasket = sceneSprite("clothesIn");
    if (!arrow || !toolCover) return;
    arrow->setRotation(30);
    arrow->setPosition(arrow->getSavedPosition());
    arrow->stopAllActions();
    const eng::Vec2 target = inBasket ? inBasket->getSavedPosition() : arrow->getSavedPosition();
    arrow->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(1), eng::Show::create(), eng::DelayTime::create(0.5f), eng::MoveTo::create(1.5f, target),
        eng::Hide::create(), eng::MoveTo::create(0, arrow->getSavedPosition()), eng::DelayTime::create(0.5f))));
    clearSongTime();
}

void P001::onClothesTouchAble(eng::Node*, void* data) {
    eng::Touch* touch = touchOf(data);
    if (!touch || !clothes) return;
    if (KzSprite* arrow = getClothesArrow()) {
        arrow->stopAllActions();
        arrow->setVisible(false);
    }
    // Stops a return flight that is still under way, together with the callback at its end;
    // otherwise the arrow could start while the costume is in the hand.
    clothes->stopAllActions();
    clothes->runAction(eng::MoveTo::create(0.1f, parentPoint(clothes, touch)));
    clothes->setLocalZOrder(kHeldClothesZOrder);
    KzUtils::playEffect("sfx_general_05");
    clearSongTime();
}

void P001::onClothesMoving(eng::Node*, void* data) {
    eng::Touch* touch = eventTouchOf(data);
    if (!touch || !clothes || clothesOff) return;
    const eng::Vec2 p = parentPoint(clothes, touch);
    // Below its saved height the costume shrinks with the distance, and the turn grows. At dy =
    // -200 the scale is 1 - 200/500 = 0.6 and the rotation 700/10 = 70; from dy = -350 down the
    // scale stays at 0.3. Above the saved height the scale is 1.
    const float dy = p.y - clothes->getSavedPosition().y;
    clothes->setScale(dy >= 0 ? 1.0f : std::max(0.3f, 1 - std::fabs(dy) / 500));
    clothes->setRotation((500 - dy) / 10);
    KzSprite* front = sceneSprite("basket1");
    // The drop counts as soon as the finger is inside the front basket's box, without waiting for
    // release. The point is in the costume's parent space and the box in the basket's, so the two
    // must share a parent.
    if (front && front->getBoundingBox().containsPoint(p)) {
        if (KzSprite* inBasket = sceneSprite("clothesIn")) inBasket->setVisible(true);
        // The costume takes no touch any more: the one it holds ends without events.
        clothes->resetVariable();
        clothes->clickAble = clothes->moveAble = false;
        clothes->stopAllActions();
        clothes->setVisible(false);
        clothes->setPosition(clothes->getSavedPosition());
        clothes->setScale(clothes->getSavedScale());
        // From here on the moving and release handlers of the costume return at once, so the
        // slide-in and the basket's exit start only once. The same flag unlocks the shower head's
        // handlers.
        clothesOff = true;
        if (sprinkler) sprinkler->moveAbleX = sprinkler->moveAbleY = true;
        if (KzSprite* shelf = sceneSprite("shelf")) {
            setEndPos(0.5f);
            shelf->runAction(eng::MoveTo::create(0.5f, shelf->getSavedPosition()));
            if (scrollWnd) {
                // Only x is taken from the saved position. The current y is kept, so a first-run
                // list slides in still at its far end and does its glide afterwards. The callback
                // lifts the cover when the list has arrived, at the same time as the shelf.
                scrollWnd->runAction(eng::Sequence::create(
                    eng::MoveTo::create(0.5f, eng::Vec2(scrollWnd->getSavedPosition().x, scrollWnd->getPositionY())),
                    eng::CallFunc::create(eng::guarded(this, [this] { afterScrollItemIn(); }))));
            }
        }
        KzUtils::playEffect("sfx_general_07");
        clothesBoxOut(2);
    }
    clearSongTime();
}

void P001::onClothesTouchEnd(eng::Node*, void*) {
    if (!clothes || clothesOff) return;
    clothes->stopAllActions();
    clothes->setLocalZOrder(kDroppedClothesZOrder);
    clothes->restoreSavedScale(0.3f);
    clothes->restoreSavedRotate(0.3f);
    clothes->runAction(
        eng::Sequence::create(eng::MoveTo::create(0.3f, clothes->getSavedPosition()),
                              eng::CallFunc::create(eng::guarded(this, [this] { afterClothesTouchEnd(); }))));
    clearSongTime();
}

// Slides the basket and the costume in it off the right edge. All parts move by the same distance,
// measured from the leftmost one, so they stay together. With the edge at 1000 and left sides at
// 700 and 650, far is 350; adding 100 gives 450, and a scene scale of 0.5 turns that into 900
// scene units.
void P001::clothesBoxOut(const float& duration) {
    const eng::Director& d = eng::Director::instance();
    const float right = d.getVisibleOrigin().x + d.getVisibleSize().width;
    std::vector<KzSprite*> parts;
    for (const char* key : {"basket0", "basket1", "clothesIn"})
        if (KzSprite* s = sceneSprite(key)) parts.push_back(s);
    float far = 0;
    for (KzSprite* s : parts) {
        const eng::Rect box = s->getContentRectInWorld();
        far = std::max(far, right - box.origin.x);
    }
    for (KzSprite* s : parts) {
        s->stopAllActions();
        s->runAction(eng::MoveBy::create(duration, eng::Vec2((far + 100) / jsonScene->getScale(), 0)));
    }
}

void P001::afterScrollItemIn() {
    if (toolCover) {
        toolCover->removeFromParentAndCleanup(true);
        toolCover = nullptr;
    }
    // The glide to the start of the list is shown once for the process, not once per visit,
    // because the flag is static. It stays off until something sets it again.
    if (m_toolScrollFirstRun && scrollWnd) {
        m_toolScrollFirstRun = false;
        scrollWnd->runAction(eng::MoveTo::create(1.0f, eng::Vec2(0, 0)));
    }
}

// ---- the shower ---------------------------------------------------------------------------------------

eng::Vec2 P001::getSprinklerWorldPos() const {
    if (!sprinkler || !jsonScene) return eng::Vec2();
    return jsonScene->convertToWorldSpace(sprinkler->getPosition() + eng::Vec2(kNozzleX, 0));
}

void P001::onSprinklerTouchAble(eng::Node* node, void* data) {
    eng::Touch* touch = touchOf(data);
    if (!clothesOff || !touch || node != sprinkler) return;
    unschedule(kWiggleKey);
    sprinkler->stopAllActions();
    // The spray starts after the 0.1 second glide to the finger, and rinsing 0.8 seconds after the
    // touch. The glide belongs to the shower head, so a quick release cancels the spray with it;
    // the 0.8 second wait belongs to the page and still fires, which is why waitCleanBubble checks
    // showerOn.
    sprinkler->runAction(eng::Sequence::create(eng::MoveTo::create(0.1f, parentPoint(sprinkler, touch)),
                                               eng::CallFunc::create(eng::guarded(this, [this] { addEmitter(); }))));
    runAction(eng::Sequence::create(eng::DelayTime::create(0.8f),
                                    eng::CallFunc::create(eng::guarded(this, [this] { waitCleanBubble(); }))));
    if (sprinklerSoundId != KzUtils::kNoSound) KzUtils::stopEffect(sprinklerSoundId);
    sprinklerSoundId = KzUtils::playEffect("sfx_general_06", true);
    clearSongTime();
}

void P001::addEmitter() {
    // Removing first keeps to one emitter at a time. It also clears showerOn, so the flag has to
    // be set after this call.
    removeEmitter();
    if (!sprinkler) return;
    // The rinse is the game's rule and the water only its picture: without the
    // picture the shower still rinses, or the foam could never come off.
    showerOn = true;
    showerEmitter = eng::ParticleSystem::create(kShowerFile);
    if (!showerEmitter) {
        ENG_LOGW("P001", "%s cannot be read; the shower rinses without its water", kShowerFile);
        return;
    }
    showerEmitter->setPosition(sprinkler->getPosition() + eng::Vec2(kNozzleX, 0));
    jsonScene->addChild(showerEmitter, 10);
}

void P001::removeEmitter() {
    showerOn = false;
    if (!showerEmitter) return;
    showerEmitter->stopSystem();
    showerEmitter->removeFromParentAndCleanup(true);
    showerEmitter = nullptr;
}

void P001::onSprinklerMoving(eng::Node*, void* data) {
    if (!clothesOff || !sprinkler) return;
    clearSongTime();
    eng::Touch* touch = eventTouchOf(data);
    const eng::Director& d = eng::Director::instance();
    const float leftmost = d.getVisibleOrigin().x + kSprinklerLeftMargin;
    // The head may not go further left than 200 inside the visible area. Only x is held back: with
    // the visible origin at 0 and the finger at x 150, the head stays at world x 200 and still
    // follows the finger up and down. The spray is moved afterwards so that it uses the corrected
    // position.
    if (touch && touch->getLocation().x < leftmost) {
        const eng::Vec2 clamped = parentPoint(sprinkler, touch);
        const float x = sprinkler->getParent()->convertToNodeSpace(eng::Vec2(leftmost, 0)).x;
        sprinkler->setPosition(x, clamped.y);
    }
    if (showerEmitter) showerEmitter->setPosition(sprinkler->getPosition() + eng::Vec2(kNozzleX, 0));
}

void P001::waitCleanBubble() {
    if (!sprinkler || !showerOn) return;  // let go before the spray started
    schedule([this](float dt) { cleanSubLayerBubbles(dt); }, kRinseKey, kRinseInterval);
}

void P001::cleanSubLayerBubbles(float) {
    if (!tools.empty()) tools.front()->cleanBubbles();
}

void P001::onSprinklerTouchEnd(eng::Node*, void*) {
    if (!clothesOff || !sprinkler) return;
    removeEmitter();
    sprinkler->stopAllActions();
    sprinkler->runAction(eng::MoveTo::create(0.3f, sprinkler->getSavedPosition()));
    unschedule(kRinseKey);
    // The check repeats every 8 seconds until the head is grabbed again. A round that finds no
    // bubbles, or an open game window, does nothing and leaves the timer running.
    schedule([this](float dt) { checkNeedCleanBubble(dt); }, kWiggleKey, kWiggleInterval);
    if (sprinklerSoundId != KzUtils::kNoSound) {
        KzUtils::stopEffect(sprinklerSoundId);
        sprinklerSoundId = KzUtils::kNoSound;
    }
    clearSongTime();
}

// Reminds the child of leftover foam by nudging the shower head. Each of the four rounds goes 50
// to the left and back in 0.4 seconds, 1.6 in all, well within the 8 second interval. The return
// is a move to the saved place, not by a distance, so the head ends exactly at home.
void P001::checkNeedCleanBubble(float) {
    if (P001_Base::getBubblesNumber() < 1 || gameWndOpen || !sprinkler) return;
    sprinkler->stopAllActions();
    sprinkler->setPosition(sprinkler->getSavedPosition());
    const eng::Vec2 home = sprinkler->getSavedPosition();
    std::vector<eng::FiniteTimeAction*> steps;
    for (int i = 0; i < 4; ++i) {
        steps.push_back(eng::MoveBy::create(0.2f, eng::Vec2(-50, 0)));
        steps.push_back(eng::MoveTo::create(0.2f, home));
    }
    sprinkler->runAction(eng::Sequence::create(steps));
}

// ---- the shelf --------------------------------------------------------------------------------------------

bool P001::scrollWndPause() const { return scrollWnd && scrollWnd->isScrollPaused(); }

// An item whose tool could not be created has no user data, so the touch only resets the song
// time. The other two item handlers make the same check.
void P001::onScrollItemTouchAble(eng::Node* node, void* data) {
    auto* sprite = dynamic_cast<KzSprite*>(node);
    if (auto* tool = sprite ? static_cast<P001_Base*>(sprite->getUserData2()) : nullptr) tool->onTouchAble(node, data);
    clearSongTime();
}

void P001::onScrollItemMoving(eng::Node* node, void* data) {
    auto* sprite = dynamic_cast<KzSprite*>(node);
    KzTouchEvent* event = touchEventOf(data);
    if (!sprite || !event) return;
    if (auto* tool = static_cast<P001_Base*>(sprite->getUserData2())) tool->onMoving(node, data);
    if (scrollWnd) {
        const float y = scrollWnd->getPositionY();
        // Scrolling is paused when the list is pulled 50 past either end or the finger has gone 80
        // to the right of its start, a sign that the tool is being taken off the shelf. The pause
        // lasts until onScrollItemTouchEnd.
        if ((y >= scrollWnd->getMaxPosition() + 50 || event->moveFromStartInWorld.x >= 80 ||
             y <= scrollWnd->getMinPosition() - 50) &&
            !scrollWnd->isScrollPaused())
            scrollWnd->pauseScroll();
    }
    clearSongTime();
}

void P001::onScrollItemTouchEnd(eng::Node* node, void* data) {
    auto* sprite = dynamic_cast<KzSprite*>(node);
    if (auto* tool = sprite ? static_cast<P001_Base*>(sprite->getUserData2()) : nullptr) tool->onTouchEnd(node, data);
    if (scrollWnd && scrollWnd->isScrollPaused()) {
        scrollWnd->resumeScroll();
        // A list paused beyond its end would stay there, so it is put back to the nearest limit. A
        // position within the limits is left alone.
        const float y = scrollWnd->getPositionY();
        if (y >= scrollWnd->getMaxPosition()) scrollWnd->setPositionY(scrollWnd->getMaxPosition());
        else if (y <= scrollWnd->getMinPosition())
            scrollWnd->setPositionY(scrollWnd->getMinPosition());
    }
    clearSongTime();
}

// Scrolls the shelf on to the next tools once per visit, when the first four tools are done and no
// other is. With tools 0 to 3 done both counts are 4 and it scrolls; with tool 5 done as well the
// total is 5 and it does not, since the child has already found the later ones. With fewer than
// four tools curedAtFourth stays -1 and nothing happens.
void P001::scrollWndMoveAction() {
    if (shelfAutoScrolled || !scrollWnd || scrollWnd->getMinPosition() >= 100) return;
    int cured = 0, curedAtFourth = -1;
    for (size_t i = 0; i < tools.size(); ++i) {
        if (tools[i]->getIsCure()) ++cured;
        if (i == 3) curedAtFourth = cured;
    }
    if (curedAtFourth != 4 || cured != 4) return;
    shelfAutoScrolled = true;
    scrollWnd->stopAllActions();
    scrollWnd->runAction(eng::Sequence::create(eng::DelayTime::create(0.4f),
                                               eng::MoveTo::create(0.8f, eng::Vec2(scrollWnd->getPositionX(), 800))));
}
