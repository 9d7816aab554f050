// The shampoo, the face wash and the body soap: their settings, the eye guards
// and the music bubbles.
#include "pages/care/P001_WashTools.h"

#include "engine/actions/Actions.h"
#include "engine/core/Guarded.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "pages/care/P001_Finger.h"
#include "pages/care/P001_Forceps.h"
#include "pages/care/P001_Gloves.h"
#include "pages/care/P001_Haircut.h"
#include "pages/care/P001_Magnifier.h"
#include "pages/care/P001_Sterilization.h"
#include "pages/care/P001_Tissue.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzLayer.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"

// scene, z, area scale, area extra, area centre, centre height, arrow, in hand,
// in-hand rotation, grip, wobbles, busy, idle, arrow every pick-up, batch, bubble,
// scatter up, debug line, done at let-go, burst, seeds random, spots call back
const WashStyle P001_HeadWash::kStyle = {"game/json/P001_HeadWash.json",
                                         3,
                                         {1 / 2.2f, 0.1f},
                                         {0, 0},
                                         {0, 170},
                                         0,
                                         {0, 0},
                                         "game/P001/hand.png",
                                         0,
                                         {0, 0},
                                         true,
                                         nullptr,
                                         nullptr,
                                         false,
                                         8,
                                         "game/P001/goods/p1/shampoo/bubble.png",
                                         20,
                                         "P001_HeadWash ==== Bubble number = %d",
                                         true,
                                         {0, 200},
                                         false,
                                         false};
// The values are positional and must stay in the order of WashStyle. With a mark 200 wide and 300
// high, the washing area is 100 by 60 and its centre lies 20 above the mark. The shelf wobbles
// while the tool is in use, so the busy and idle pictures can stay null. Letting go does not
// finish this tool: each rinsed spot calls back, and the last one ends the wash.
const WashStyle P001_FaceWash::kStyle = {"game/json/P001_FaceWash_%d.json",
                                         3,
                                         {0.5f, 0.2f},
                                         {0, 0},
                                         {0, 20},
                                         0,
                                         {15, 0},
                                         "game/P001/hand.png",
                                         0,
                                         {0, 0},
                                         true,
                                         nullptr,
                                         nullptr,
                                         true,
                                         15,
                                         "game/P001/goods/p1/mildywash/bubble.png",
                                         50,
                                         "P001_FaceWash ==== Bubble number = %d",
                                         false,
                                         {0, 100},
                                         false,
                                         true};
// The area's height is h * 0.5 - 175, so it only has height when the mark is taller than 350. A
// mark 300 wide and 500 high gives an area of 210 by 75. Its centre also follows the height: 100 -
// 0.5 * 500 puts it 150 below the mark. As the shelf does not wobble here, the busy and idle
// pictures are both needed to show whether the soap is in use.
const WashStyle P001_BodyWash::kStyle = {"game/json/P001_BodyWash.json",
                                         2,
                                         {0.5f, 0.5f},
                                         {60, -175},
                                         {0, 100},
                                         -0.5f,
                                         {15, 100},
                                         "game/P001/goods/p1/soap02.png",
                                         30,
                                         {-5, -5},
                                         false,
                                         "game/P001/goods/p1/soap01.png",
                                         "game/P001/goods/p1/soap.png",
                                         true,
                                         8,
                                         "game/P001/goods/p1/bathwash/bubble/001.png",
                                         50,
                                         "P001_BodyWash ==== Bubble number = %d",
                                         false,
                                         {0, -150},
                                         true,
                                         true};

// ---- face wash: the eye guards ---------------------------------------------------------------

void P001_FaceWash::initBubbleLayer() {
    // The shared bubble layer is set up first. Without a tool scene or a mark no guards are made,
    // both pointers stay null, and acceptBubble() then lets every bubble through.
    P001_Wash::initBubbleLayer();
    eng::Vec2 mark;
    eng::Size size;
    if (!toolJson || !markGeometry(mark, size)) return;
    // The offsets are not symmetric: the left guard sits 80 from the mark, the right one 70.
    const eng::Vec2 places[] = {mark + eng::Vec2(-80, 0), mark + eng::Vec2(70, 0)};
    KzLayer** guards[] = {&leftEyeGuard, &rightEyeGuard};
    for (int i = 0; i < 2; ++i) {
        KzLayer* guard = KzLayer::create();
        guard->setContentSize(eng::Size(kGuardSize, kGuardSize));
        guard->setPosition(places[i]);
        toolJson->addChild(guard, 100);
        *guards[i] = guard;
    }
}

// Compares whole rectangles in world space, because guard and bubble need not share a parent. A
// bubble whose centre is well beside an eye is still refused when its edge reaches into the guard.
// A guard that was not made is skipped.
bool P001_FaceWash::acceptBubble(KzSprite* bubble) {
    const eng::Rect r = bubble->getContentRectInWorld();
    for (KzLayer* guard : {leftEyeGuard, rightEyeGuard})
        if (guard && guard->getContentRectInWorld().intersects(r)) return false;
    return true;
}

// ---- body soap: the music bubbles -----------------------------------------------------------------

namespace {
constexpr const char* kMusicFolder = "game/P001/goods/p1/bathwash/bubble/";
constexpr float kFloatUp = 80, kFloatSeconds = 2, kDriftSeconds = 4;
constexpr float kNearOther = 100;
}  // namespace

void P001_BodyWash::initTool(KzSprite* sprite, P001* r, short tag, P001::PLOT storyPlot) {
    // The shared setup has to come first: the music layer is built from the room's scene and the
    // mark, and its bubbles read toolJson.
    P001_Wash::initTool(sprite, r, tag, storyPlot);
    initMusicLayer();
}

void P001_BodyWash::initMusicLayer() {
    eng::Vec2 mark;
    eng::Size size;
    KzLayerJson* scene = roomScene();
    // Leaving here keeps the bubble pool empty. Rubbing still washes, but addMusicBubble() finds
    // nothing to send up.
    if (!scene || !markGeometry(mark, size)) return;
    const eng::Director& d = eng::Director::instance();
    const eng::Vec2 origin = d.getVisibleOrigin();
    const eng::Size visible = d.getVisibleSize();
    // The layer starts 50 inside the mark's left edge. A mark at world x 300 that is 300 wide
    // gives 300 - 150 + 50 = 200, and the layer takes the rest of the visible width from there.
    const float x0 = scene->convertToWorldSpace(mark).x - size.width * 0.5f + 50;
    musicLayer = KzLayer::create();
    // With the anchor at the lower left and not ignored, the position set below is the layer's
    // lower left corner.
    musicLayer->setAnchorPoint(eng::Vec2(0, 0));
    musicLayer->ignoreAnchorPointForPosition(false);
    musicLayer->setContentSize(eng::Size(visible.width - x0, visible.height - 300));
    musicLayer->setPosition(x0, origin.y + 100);
    scene->addChild(musicLayer, kMusicLayerZOrder);
    initMusicBubble();
}

// Makes all music bubbles once, hidden, and reuses them from then on. The user tag is the state of
// each: 0 is free, 1 is in use from being sent up until its pop has finished.
void P001_BodyWash::initMusicBubble() {
    KzLayerJson* scene = roomScene();
    eng::Node* mark = roomPart(&P001::getModel);
    if (!musicLayer || !scene || !mark) return;
    for (int i = 0; i < kMusicBubbleCount; ++i) {
        KzSprite* bubble = KzSprite::create(std::string(kMusicFolder) + "002.png");
        // A failed create ends the pool early. The bubbles made so far still work, since the other
        // methods walk the vector and do not count on kMusicBubbleCount.
        if (!bubble) return;
        musicLayer->addChild(bubble, KzUtils::randomInt(50));
        bubble->clickAble = true;
        bubble->setInvisibleTouchAble(false);
        bubble->noClickMoveEffect();
        bubble->swallowTouches = true;
        bubble->setNewTouchPriority(-15);
        bubble->setOnClick(this, &P001_BodyWash::onMusicBubbleClicked);
        const float x = toolJson ? toolJson->convertToNodeSpace(scene->convertToWorldSpace(mark->getPosition())).x : 0;
        musicSpawnPoint =
            eng::Vec2(x, eng::Director::instance().getVisibleOrigin().y - bubble->getContentSize().height);
        bubble->setPosition(musicSpawnPoint);
        bubble->setVisible(false);
        bubble->setUserTag(0);
        musicBubbles.push_back(bubble);
    }
}

void P001_BodyWash::onRubbed() {
    const int64_t now = KzUtils::millisecond();
    // The gap must be exceeded, so after 349 ms nothing happens and after 350 ms the next bubble
    // may rise. The time is also renewed when no bubble was free, so the next try waits a full gap
    // again.
    if (now - lastMusicBubbleTime <= kMusicGapMs) return;
    addMusicBubble();
    lastMusicBubbleTime = now;
}

// Sends up the first free bubble of the pool. Only a tap frees a bubble again, so once the whole
// pool is floating untapped, further rubbing adds none.
void P001_BodyWash::addMusicBubble() {
    KzSprite* bubble = nullptr;
    for (KzSprite* b : musicBubbles)
        if (b->getUserTag() == 0) {
            bubble = b;
            break;
        }
    if (!bubble) return;  // all twelve are up
    // Draws picture number 2 to 6. Number 1 in the same folder is the soap's ordinary washing
    // bubble.
    bubble->loadSpriteTexture(KzUtils::createFileName(kMusicFolder, 2 + KzUtils::randomInt(5), 3), false);
    bubble->setPosition(getBubbleShowPos(bubble));
    // The saved position is the bubble's fixed home: getBubbleShowPos() measures the spacing from
    // it and afterBubbleShow() picks its drift targets around it. It must be saved before the
    // float upwards starts.
    bubble->saveCurrentPosition();
    bubble->setVisible(false);
    // A reused bubble still has the scale 1.2 from its last pop, so the growth has to start from a
    // value set here.
    bubble->setScale(0.3f);
    bubble->setUserTag(1);
    bubble->stopAllActions();
    bubble->runAction(eng::Sequence::create(
        eng::Show::create(), eng::ScaleTo::create(0.3f, 1.0f),
        eng::MoveBy::create(kFloatSeconds, eng::Vec2(0, kFloatUp)),
        eng::CallFuncN::create(eng::guarded(this, [this](eng::Node* n) { afterBubbleShow(n); }))));
}

// Draws places until one is at least 100 from the home of every bubble in use. In a layer of 600
// by 700, x runs from 0 to 519 and y from 30 to 629. With a home at (200, 100), the candidate
// (260, 180) is exactly 100 away and is accepted. Homes are compared, not current places, so
// drifting bubbles may still overlap.
eng::Vec2 P001_BodyWash::getBubbleShowPos(KzSprite* bubble) {
    const eng::Size area = musicLayer ? musicLayer->getContentSize() : eng::Size();
    eng::Vec2 candidate;
    // A small layer may have no free place: after a bound the last draw is taken.
    for (int attempt = 0; attempt < kPlacementTries; ++attempt) {
        candidate = eng::Vec2(static_cast<float>(KzUtils::randomInt(static_cast<int>(area.width) - 80)),
                              static_cast<float>(KzUtils::randomInt(static_cast<int>(area.height) - 100) + 30));
        bool crowded = false;
        for (KzSprite* other : musicBubbles)
            if (other != bubble && other->getUserTag() != 0 &&
                other->getSavedPosition().distance(candidate) < kNearOther)
                crowded = true;
        if (!crowded) break;
    }
    return candidate;
}

// Drifts to a random place and then calls itself again, so the bubble keeps moving until a tap
// stops its actions. Each target is taken from the saved home, not from the present place, so the
// bubble cannot wander off step by step. For a home at (200, 300), x stays within 101 to 299 and y
// within 101 to 499.
void P001_BodyWash::afterBubbleShow(eng::Node* node) {
    auto* bubble = dynamic_cast<KzSprite*>(node);
    if (!bubble) return;
    const eng::Vec2 to =
        bubble->getSavedPosition() + eng::Vec2(static_cast<float>(KzUtils::randomInt(100) - KzUtils::randomInt(100)),
                                               static_cast<float>(KzUtils::randomInt(200) - KzUtils::randomInt(200)));
    bubble->runAction(eng::Sequence::create(
        eng::MoveTo::create(kDriftSeconds, to),
        eng::CallFuncN::create(eng::guarded(this, [this](eng::Node* n) { afterBubbleShow(n); }))));
}

// One tap in five draws from -7 to 7, where 28 of the 64 pairs are negative and therefore silent;
// that is about 9 percent of all taps. The other taps add three small draws, giving 0 to 5 with
// the middle notes most frequent. Notes 6 and 7 can only come from the rare branch.
int P001_BodyWash::pickNote() {
    if (KzUtils::randomInt(5) == 0) return KzUtils::randomInt(8) - KzUtils::randomInt(8);
    return KzUtils::randomInt(3) + KzUtils::randomInt(3) + KzUtils::randomInt(2);
}

// Note 3 gives "sfx_p001_17". The empty key tells the caller to play no sound.
std::string P001_BodyWash::noteKey(int note) {
    if (note < 0 || note > 7) return "";
    return "sfx_p001_" + std::to_string(14 + note);
}

void P001_BodyWash::onMusicBubbleClicked(eng::Node* node, void*) {
    auto* bubble = dynamic_cast<KzSprite*>(node);
    if (!bubble) return;
    lastNote = pickNote();
    const std::string key = noteKey(lastNote);
    if (!key.empty()) KzUtils::playEffect(key.c_str());
    // Ends the endless drift. Otherwise it would go on moving the bubble during the pop and after
    // its return to the spawn point.
    bubble->stopAllActions();
    // The order matters. The particles take the bubble's position, so they must start before Place
    // moves it away. The bubble is freed last, so addMusicBubble() cannot pick it up while the pop
    // is still running.
    bubble->runAction(eng::Sequence::create(
        eng::ScaleTo::create(0.1f, 1.2f), eng::Hide::create(),
        eng::CallFuncN::create(eng::guarded(this, [this](eng::Node* n) { addBubbleParticles(n); })),
        eng::Place::create(musicSpawnPoint),
        eng::CallFuncN::create(eng::guarded(this, [this](eng::Node* n) { afterMusicBubbleClicked(n); }))));
}

void P001_BodyWash::addBubbleParticles(eng::Node* node) {
    if (!musicLayer || !node) return;
    eng::ParticleSystem* pop = eng::ParticleSystem::create("particles/balloon.plist");
    if (!pop) return;
    pop->setScale(0.5f);
    pop->setPosition(node->getPosition());
    // Nothing keeps a pointer to the effect, so it has to remove itself when it ends.
    pop->setAutoRemoveOnFinish(true);
    musicLayer->addChild(pop, node->getLocalZOrder() + 1);
}

// Returns the bubble to the pool: with tag 0 it is free for addMusicBubble() and no longer counts
// in the spacing test.
void P001_BodyWash::afterMusicBubbleClicked(eng::Node* node) {
    if (!node) return;
    node->setVisible(false);
    if (auto* bubble = dynamic_cast<KzSprite*>(node)) bubble->setUserTag(0);
}

// ---- the shelf's tool table --------------------------------------------------------------------------

P001_Base* createP001Base(int index) {
    // The index is the tool's fixed number, so reordering the cases would hand out different
    // tools. Any number outside 0 to 9 gives null, which the caller has to handle. The washing
    // tools at 6 to 8 come autoreleased, so the caller must take hold of them to keep them.
    switch (index) {
        case 0: return P001_Gloves::create();
        case 1: return P001_Magnifier::create();
        case 2: return P001_Tissue::create();
        case 3: return P001_Forceps::create();
        case 4: return P001_Haircut::create();
        case 5: return P001_Finger::create();
        case 6: return P001_HeadWash::create();
        case 7: return P001_FaceWash::create();
        case 8: return P001_BodyWash::create();
        case 9: return P001_Sterilization::create();
        default: return nullptr;
    }
}
