// P002: building the spa page (scene, pet, shelf, fixed tools), routing shelf
// touches by tool id, and the pet's reactions and lines.
#include "pages/spa/P002.h"

#include <cmath>
#include <cstdio>

#include "services/ScreenScale.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "pages/spa/P002_page2.h"
#include "pages/spa/SpaPets.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"
#include "toolkit/scroll/KzHScrollLayer.h"
#include "toolkit/scroll/KzScrollItem.h"
#include "toolkit/scroll/KzTrackBar.h"
#include "toolkit/skeleton/KzSkeletonAnimation.h"

namespace {

// Assembles the spa page from JSON scenes and routes each touch on a shelf tool by the tool's id.
// init loads the main scene first, since the pet, the shelf and the page dots are added to it. A
// tool's press, moves and release arrive in three callbacks that share heldTool, takenOut and
// shelfTouchPage: the press claims the tool, a move either leaves the shelf scrolling or takes the
// tool out, and the release frees it. The pet's reactions play at once and use changeAni to queue
// what follows.
constexpr const char* kTag = "P002";
constexpr float kShelfHeight = 335;
constexpr float kShelfSlideSeconds = 1.0f;
constexpr float kDropSeconds = 0.5f;
constexpr const char* kGiggleTimer = "randPlayAnimation";
constexpr const char* kChangeAniTimer = "changeAni";
constexpr const char* kDragActionTimer = "onScrollItemDragActionTimer";

}  // namespace

// Before C++17 a static constexpr array that is indexed at run time, as in initTool, also needs
// this definition outside the class to link.
constexpr int P002::kPageFirstId[3];

P002* P002::create() { return eng::createAutoreleased<P002>(); }

eng::Scene* P002::scene() {
    eng::Scene* s = eng::Scene::create();
    if (P002* page = create()) s->addChild(page);
    return s;
}

bool P002::init() {
    bool ok = PBase::init();
    // Not a page-number effect of the launch table: the sprayer's own hiss.
    KzUtils::addEffectOnce("sound/spa_shower.mp3");
    initSceneWithJson(kSceneFile);
    // A missing scene does not fail init, which still returns the base class's result. Leaving
    // here also protects the steps below, which add children to jsonScene without testing it.
    if (!jsonScene) {
        ENG_LOGW(kTag, "no scene from %s; the spa shows nothing", kSceneFile);
        return ok;
    }
    initNPC();
    initScrollTools();
    initFixationTools();
    initEye();
    // The page takes every drag for the eyes but never moves itself.
    moveAble = true;  // the eyes look on every will-move-to, which refuses the move
    noClickMoveEffect();
    setCustomizeTouchRect(eng::Rect(0, 0, kDesignWidth, kDesignHeight), false);
    setOnTouchAble(this, &P002::onLayerTouchAble);
    setOnWillMoveTo(this, &P002::onLayerWillMoveTo);
    setOnTouchEnded(this, &P002::onLayerTouchEnded);
    return ok;
}

KzSprite* P002::jsonSprite(const char* key) const { return jsonScene ? jsonScene->getSubSpriteByKey(key) : nullptr; }
KzSprite* P002::npcSprite(const std::string& key) const {
    return npcLayer ? npcLayer->getSubSpriteByKey(key) : nullptr;
}

// Ids are kept as float user tags, hence the cast back to int. An id whose shelf page did not load
// gives null.
KzSprite* P002::getTool(int id) const {
    for (KzSprite* t : tools)
        if (static_cast<int>(t->getUserTag()) == id) return t;
    return nullptr;
}

// ---- the pet ------------------------------------------------------------------------------------------

void P002::initNPC() {
    // Read before anything else about the pet: the scene file, the skeleton and the voice are all
    // chosen by this number.
    petNo = getProtagonistPetTag();
    char file[48];
    std::snprintf(file, sizeof file, "game/json/P002_NPC%d.json", petNo);
    npcLayer = KzLayerJson::create(file);
    if (!npcLayer) {
        ENG_LOGW(kTag, "no pet scene from %s; the spa has no pet", file);
        return;
    }
    npcLayer->setScale(TO_SCALE_WIDTH);
    npcLayer->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    npcLayer->ignoreAnchorPointForPosition(false);
    npcLayer->setPosition(pageSize.width / 2, pageSize.height / 2);
    npcLayer->noClickMoveEffect();
    npcLayer->setCustomizeTouchRect(eng::Rect(0, 0, kDesignWidth, kDesignHeight), false);
    // "petBaby" is only a marker: placePet takes its size and position for the real pet, so it is
    // hidden, not removed.
    for (const char* hidden : {"meimaoLeft", "meimaoRight", "petBaby"})
        if (KzSprite* s = npcSprite(hidden)) s->setVisible(false);
    placePet();
    if (KzSprite* head = npcSprite("headRect")) {
        head->clickAble = true;
        head->setTag(kHeadRectTag);
        head->saveCurrentPosition();
        head->setOnTouchAble(this, &P002::headRectTouchAble);
    }
    for (int n = 1; n <= 6; ++n) {
        KzSprite* drop = npcSprite("drop_" + std::to_string(n));
        if (!drop) continue;
        // Each drop draws its own swing. With a = 4 and a rest height of 100 it goes between 96
        // and 104, half a second each way; a draw of 0 leaves it still.
        const float a = static_cast<float>(KzUtils::randomInt(7));
        const eng::Vec2 p = drop->getPosition();
        drop->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::MoveTo::create(kDropSeconds, eng::Vec2(p.x, p.y - a)),
                                  eng::MoveTo::create(kDropSeconds, eng::Vec2(p.x, p.y + a)))));
    }
    schedule([this](float) { randPlayAnimation(); }, kGiggleTimer, kGiggleDelay, eng::Scheduler::kRepeatForever,
             kGiggleDelay);
    jsonScene->addChild(npcLayer, 0);
}

void P002::placePet() {
    KzSprite* baby = npcSprite("petBaby");
    const SpaPet* pet = spapets::pet(petNo);
    if (!baby || !pet) {
        ENG_LOGW(kTag, "no \"petBaby\" place or no pet %d; the pet is missing", petNo);
        return;
    }
    KzSprite* holder = KzSprite::create();
    const eng::Size size = baby->getContentSize();
    holder->setContentSize(size);
    holder->setPosition(baby->getPosition());
    npcLayer->addChild(holder, 0);
    petSkeleton = KzSkeletonAnimation::createWithFile(pet->json, pet->atlas);
    // The reactions test petSkeleton before animating, so without a skeleton the voice lines still
    // play.
    if (!petSkeleton) return;
    petSkeleton->setScale(SpaPet::kScale);
    petSkeleton->setTimeScale(1.0f);
    petSkeleton->playAnimation("aniIdle", true);
    // Measured inside the holder, which has the marker's size. For a marker of 400 by 600, dx 10
    // and a divisor of 4 this gives (210, 150).
    petSkeleton->setPosition(size.width / 2 + pet->dx, size.height / pet->heightDivisor);
    holder->addChild(petSkeleton);
    // The cream and foam are shifted from where they stand, so a second call on the same scene
    // would shift them again.
    if (KzSprite* cream = npcSprite("mianmo")) cream->setPosition(cream->getPosition() + pet->creamOffset);
    if (KzSprite* foam = npcSprite("paomo")) foam->setPosition(foam->getPosition() + pet->foamOffset);
}

// ---- the shelf ------------------------------------------------------------------------------------------

void P002::initScrollTools() {
    KzScrollItems items;
    for (int page = 1; page <= kShelfPages; ++page) {
        char file[48];
        std::snprintf(file, sizeof file, "game/json/P002_toolPage_%d.json", page);
        KzLayerJson* layer = KzLayerJson::create(file);
        if (!layer) {
            ENG_LOGW(kTag, "no shelf page from %s", file);
            // A page that does not load is skipped and the later ones move up a place on the
            // shelf, but their tools keep their ids, which come from the file's number.
            continue;
        }
        layer->setScale(1.0f);
        // Raises the page on wide scales: 10 at a scale of 1.2, nothing at 1.
        layer->setPosition(0, 50 * (TO_SCALE_WIDTH - 1));
        for (int n = 1;; ++n) {
            KzSprite* tool = layer->getSubSpriteByKey("tool_" + std::to_string(n));
            // The first missing number ends the page, so tools must be numbered without gaps:
            // after tool_1, tool_2 and tool_4, the last would never be set up.
            if (!tool) break;
            initTool(tool, page, n);
        }
        shelfPages.push_back(layer);
        if (KzScrollItem* item = KzScrollItem::create(layer, pageSize.width, kShelfHeight)) items.push_back(item);
    }
    toolShelf = KzHScrollLayer::create();
    const float y = pageSize.height / 7;
    // The shelf's window is where it sits, above the screen's bottom on every shape
    // (a 3:4 tablet cuts the scene's lowest 170); touches count over the same band.
    const eng::Rect view(0, y, pageSize.width, kShelfHeight);
    toolShelf->initWithItems(items, view, &view, false, this, nullptr, 255, eng::Color3B::white(), false, false, false,
                             0, false);
    toolShelf->setNewTouchPriority(kShelfTouchPriority);
    toolShelf->setHomePosition(eng::Vec2(0, y));
    // Starts half a page width to the right of home; onEnterTransitionDidFinish slides it to x 0.
    toolShelf->setPosition(pageSize.width / 2, y);
    toolShelf->saveCurrentPosition();
    toolShelf->moveAbleX = false;  // it scrolls once it has slid in (still registered for touches)
    toolShelf->setOnTouchAble(this, &P002::onScrollToolTouchAble);
    toolShelf->setOnTouchEnded(this, &P002::scrollToolTouchEnd);
    jsonScene->addChild(toolShelf, kShelfZOrder);

    pageDots = KzTrackBar::create();
    pageDots->setSpriteFile("dotGray.png", "dotWhite.png", TO_SCALE_WIDTH, 10);
    pageDots->setPosition(jsonScene->getContentSize().width / 2, y);
    jsonScene->addChild(pageDots, 120);
    toolShelf->setPageChangedTrackbar(pageDots);
}

void P002::initTool(KzSprite* tool, int page, int index) {
    // Both numbers count from 1. On a page whose first id is 10, tool_3 gets 10 + 3 - 1 = 12.
    const int id = kPageFirstId[page - 1] + index - 1;
    tool->setUserTag(static_cast<float>(id));
    tool->moveAble = true;
    tool->clickAble = true;
    // The press has to reach the shelf as well, or a swipe that begins on a tool could not scroll
    // it.
    tool->swallowTouches = false;
    tool->setNewTouchPriority(kToolTouchPriority);
    tool->noClickMoveEffect();
    tool->setRelativeMove(true);
    // Saved before the switch moves the puff and the hand, so their saved place is the one from
    // the scene file; saveToolStatus runs after those moves.
    tool->saveCurrentPosition();
    switch (id) {
        case kDryZone: dryZoneTool = tool; break;
        case kDryer: dryerTool = tool; break;
        case kPuff:
            puffTool = tool;
            tool->setPosition(tool->getPosition() + eng::Vec2(-50, 26));
            break;
        case kHand:
            handTool = tool;
            // The hand waits far below its page. It is also the one tool that
            // setShelfPageTouchable never locks.
            tool->setPositionY(-500);
            tool->setUserData2(nullptr);
            tool->swallowTouches = true;
            tool->setNewTouchPriority(-9999);
            break;
        case kRemembered: rememberedTool = tool; break;
        case kMaskBowl: maskTool = tool; break;
        case kCream: creamTool = tool; break;
        default: break;
    }
    saveToolStatus(tool);
    tool->setOnTouchAble(this, &P002::onScrollItemTouchAble);
    tool->setOnTouchEnded(this, &P002::onScrollItemTouchEnded);
    tool->setOnClick(this, &P002::onItemClick);
    tool->setOnWillMoveTo(this, &P002::onScrollItemWillMoveTo);
    tools.push_back(tool);
}

void P002::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    if (st.firstEntry && toolShelf) {
        // Cleared before the slide starts, so coming back to the same page does not slide the
        // shelf in again.
        st.firstEntry = false;
        toolShelf->runAction(
            eng::Sequence::create(eng::MoveTo::create(kShelfSlideSeconds, eng::Vec2(0, toolShelf->getPositionY())),
                                  eng::CallFunc::create([this] { showScrollEnd(); })));
    }
    P002_page2::sharedP002_page2()->forgetFoamLayers();
}

void P002::showScrollEnd() {
    if (!toolShelf) return;
    toolShelf->moveAbleX = true;
    // Replaces the place saved in initScrollTools, which was still the starting point of the
    // slide.
    toolShelf->saveCurrentPosition();
}

void P002::onExit() {
    PBase::onExit();
    if (petSkeleton) petSkeleton->clearAllAnimation();
    // Drops the giggle and reaction timers, so neither fires for a page that has left the screen.
    unscheduleAllSelectors();
    if (eng::TextureCache* cache = eng::Director::instance().getTextureCache()) cache->removeUnusedTextures();
}

// ---- routing a shelf touch ---------------------------------------------------------------------------------

void P002::onScrollToolTouchAble(eng::Node*, void*) {
    if (toolShelf) toolShelf->saveCurrentPosition();
}

void P002::onScrollItemTouchAble(eng::Node* node, void* touch) {
    auto* tool = dynamic_cast<KzSprite*>(node);
    if (!tool) return;
    ENG_LOGD("KzUtils", "%s: %s %s", "onScrollItemTouchAble", "touch able", tool->getSpriteFileName().c_str());
    // One finger holds one tool: a tool brought under the finger by the press
    // (the puff under the compact) does not start a second use.
    if (heldTool.get() && heldTool.get() != tool) return;
    heldTool.reset(tool);
    takenOut = false;
    if (toolShelf) {
        // The page under the finger at the press. A swipe may drag the shelf a little before the
        // tool is lifted, and the take-out uses this number to bring it back.
        shelfTouchPage = toolShelf->getCurrentPage();
        toolShelf->setUserTag(static_cast<float>(shelfTouchPage));
    }
    autoGetToolClickLogic(tool, static_cast<eng::Touch*>(touch));
}

bool P002::onScrollItemWillMoveTo(eng::Node* node, void* data) {
    auto* tool = dynamic_cast<KzSprite*>(node);
    auto* event = static_cast<KzTouchEvent*>(data);
    if (!tool || !event || !toolShelf || tool != heldTool.get()) return false;
    // The press's lift would put the tool back on its own path each frame,
    // undoing the finger's moves: the first move ends it where it has got to.
    tool->stopActionByTag(kLiftActionTag);
    // Holds until the finger has risen more than kTakeOutRise from its start. If that were 40, a
    // finger 60 across and 10 up would still be scrolling, and one 60 across and 41 up would take
    // the tool out. The shelf is then paused, so later moves skip this block and the take-out
    // logic runs once.
    if (!toolShelf->isScrollPaused()) {
        if (event->moveFromStartInWorld.y <= kTakeOutRise) {
            // A sideways swipe scrolls the shelf; it must not open what a held press opens.
            if (std::fabs(event->moveFromStartInWorld.x) > kTakeOutRise) unschedule(kDragActionTimer);
            // The tool still follows the finger: a refused move's distance would
            // be lost to the relative drag, and the tool would trail behind.
            return true;
        }
        toolShelf->pauseScroll();
        toolShelf->showPage(shelfTouchPage, false, false);
        takenOut = true;
        autoGetToolOutLogic(tool, event);
    }
    return autoGetToolMoveLogic(tool, event);
}

void P002::onScrollItemTouchEnded(eng::Node* node, void* event) {
    auto* tool = dynamic_cast<KzSprite*>(node);
    if (!tool || tool != heldTool.get()) return;
    // The tool is released before its end logic runs, while takenOut stays set until afterwards,
    // so that logic can still tell a lifted tool from one that was only pressed.
    heldTool.reset();
    autoGetToolTouchEndedLogic(tool, static_cast<KzTouchEvent*>(event));
    takenOut = false;
}

void P002::scrollToolTouchEnd(eng::Node*, void*) {
    if (!toolShelf) return;
    const int page = toolShelf->getCurrentPage();
    if (page == 0 || page == 1) stopNextEffect();
    if (page != 1) moveOutMianMo();
    // Ends the pause begun by a take-out. While the shelf stays paused, the next tool's moves
    // would go straight to the move logic and skip the take-out step.
    if (toolShelf->isScrollPaused()) toolShelf->resumeScroll();
}

void P002::setShelfPageTouchable(bool on) {
    if (toolShelf) toolShelf->moveAble = on;
    // Switches just the page showing now, so a lock and its unlock must happen on the same page;
    // locking the shelf itself keeps a swipe from changing it in between.
    const int page = toolShelf ? toolShelf->getCurrentPage() : 0;
    if (page < 0 || page >= static_cast<int>(shelfPages.size())) return;
    forEachKzChild(shelfPages[static_cast<size_t>(page)], [on](KzBase* kz) {
        if (static_cast<int>(kz->getUserTag()) != kHand) kz->moveAble = on;
    });
}

void P002::layerenbleFalse() { setShelfPageTouchable(false); }
void P002::layerenbleTrue() { setShelfPageTouchable(true); }

// ---- reactions ----------------------------------------------------------------------------------------------

void P002::changeAni(const std::string& name, float delay, bool loop) {
    // There is a single slot for the next animation, read when the timer fires: a second call
    // before then replaces the name and loop of the first.
    nextAnimation = name;
    nextAnimationLoop = loop;
    // Keeps an idle giggle from cutting into the reaction. The giggle timer stays off until it is
    // scheduled again.
    unschedule(kGiggleTimer);
    scheduleOnce([this](float) { playPetAnimation(); }, kChangeAniTimer, delay);
}

void P002::playPetAnimation() {
    if (!petSkeleton || nextAnimation.empty()) return;
    petSkeleton->clearAllAnimation();
    petSkeleton->playAnimation(nextAnimation, nextAnimationLoop);
}

// For a boy pet a draw of 0 gives "voice1_xixi_01" and a draw of 1 gives "voice1_xixi_02".
std::string P002::giggleKey() const {
    // Both voices have two giggles of their own before the closing "02" line.
    return std::string(spapets::isBoy(petNo) ? "voice1_xixi_0" : "voice_xixi_0") +
           std::to_string(1 + KzUtils::randomInt(2));
}

void P002::playGiggle() {
    ++giggles;
    KzUtils::playEffect(giggleKey().c_str());
}

void P002::randPlayAnimation() {
    playGiggle();
    // Timed with the animation: the giggle and "aniHappy2" start together, and one second later
    // this line plays as the pet returns to its idle loop.
    delayedPalyEffect(1.0f, spapets::isBoy(petNo) ? "voice1_xixi_02" : "voice_xixi_02");
    if (petSkeleton) {
        petSkeleton->clearAllAnimation();
        petSkeleton->playAnimation("aniHappy2", false);
    }
    changeAni("aniIdle", 1, true);
}

void P002::finishAni() {
    KzUtils::playEffect(spapets::isBoy(petNo) ? "voice1_xixi_02" : "voice_xixi_02");
    if (petSkeleton) {
        petSkeleton->clearAllAnimation();
        // Looped, unlike in randPlayAnimation, so the pet stays happy for the whole second before
        // idling, however short the animation is.
        petSkeleton->playAnimation("aniHappy2", true);
    }
    changeAni("aniIdle", 1, true);
}

void P002::playIFeelGood() {
    const bool boy = spapets::isBoy(petNo);
    const bool comfortable = KzUtils::randomInt(2) == 0;
    const char* key = comfortable ? (boy ? "voice1_so_comfortable_01" : "voice_so_comfortable_01")
                                  : (boy ? "voice1_I_feel_good_01" : "voice_I_feel_good_01");
    // delayedPalyEffect writes the same field, so it holds the id of whichever of these sounds
    // started last.
    reactionSoundId = KzUtils::playEffect(key);
}

void P002::delayedPalyEffect(float delay, const std::string& name) {
    // The name is captured by value, because the caller's string may be gone when the delay ends.
    // As an action of the page, the wait ends with the page's other actions when they are stopped.
    runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create([this, name] {
                                        reactionSoundId = KzUtils::playEffect(name.c_str());
                                    })));
}
