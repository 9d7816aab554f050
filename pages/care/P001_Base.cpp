// P001_Base: the shared life of a shelf tool, its scene, the bubble and spot
// lists with the shower's spray cone, and the pet's reactions.
#include "pages/care/P001_Base.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "pages/care/P001_Model.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/actions/KzActionRemove.h"
#include "toolkit/base/KzTouchEvent.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"
#include "toolkit/scroll/KzScrollLayer.h"

// Gives each shelf tool its scene over the pet and rinses soap under the shower. initTool stores
// the shelf sprite and a weak link to the room, so parts of the room are fetched through roomPart
// and can be null on any call. The bubble and spot lists, voice ids and reaction times are static:
// the tools share them, so a bubble one tool adds can be rinsed by another. cleanBubbles tests
// each bubble with sprayReaches, hides the spots near it, tells the tools that own them and
// triggers the pet's reaction through react.
std::vector<eng::RefPtr<KzSprite>> P001_Base::mg_vecBubbles;
std::vector<eng::RefPtr<KzSprite>> P001_Base::mg_vecRubbish;
bool P001_Base::mg_bubblesLock = false;
// Zero means no reaction yet, which lets the first one through without waiting for the gap.
int64_t P001_Base::m_cleanLastTime = 0;
int64_t P001_Base::m_enjoyLastEnjoyTime = 0;
unsigned P001_Base::m_cleanMID = KzUtils::kNoSound;
unsigned P001_Base::m_enjoyMID = KzUtils::kNoSound;
int P001_Base::s_cleanVoice = 0;
int P001_Base::s_enjoyVoice = 0;

namespace {

// The spray widens and drifts left as it falls: per band of height below the
// nozzle, how far to the left a point may be.
struct SprayBand {
    float belowFrom, belowTo;  // (from, to]; the first band includes its start
    float leftFrom, leftTo;    // inclusive
};
constexpr SprayBand kSprayCone[] = {
    {-50, 0, 0, 160},     {0, 50, 40, 160},     {50, 100, 80, 180},   {100, 150, 120, 220},
    {150, 200, 130, 240}, {200, 250, 150, 260}, {250, 300, 160, 280},
};
constexpr float kSpotNearBubble = 50;
constexpr float kBubbleTestDrop = 20;
constexpr float kRinseSeconds = 0.3f;
constexpr float kLockX = 180, kLockY = -40;

}  // namespace

// The first band that holds the height decides. Bands after the first leave out their start, so 50
// below belongs to the second band (40 to 160 left), not the third. A point 120 below and 200 left
// is inside, because that band allows 120 to 220. Heights under -50 or over 300 match no band and
// are outside.
bool P001_Base::inSprayCone(float below, float left) {
    for (const SprayBand& band : kSprayCone) {
        const bool inBand = band.belowFrom < 0 ? (below >= band.belowFrom && below <= band.belowTo)
                                               : (below > band.belowFrom && below <= band.belowTo);
        if (inBand) return left >= band.leftFrom && left <= band.leftTo;
    }
    return false;
}

// With a null sprite or room nothing is stored, so an override must check room() and shelfSprite
// before it goes on, as P001_Direct does.
void P001_Base::initTool(KzSprite* sprite, P001* room, short tag, P001::PLOT storyPlot) {
    if (!sprite || !room) return;
    shelfSprite = sprite;
    page.reset(room);
    petTag = tag;
    plot = storyPlot;
}

void P001_Base::onTouchAble(eng::Node*, void*) { KzUtils::playEffect("sfx_general_05"); }

// Rewrites touchInShelf on each call; a null touch or a lost room gives false, so an old true does
// not linger.
void P001_Base::touchInScrollWnd(eng::Node*, void* data) {
    eng::Touch* touch = touchOf(data);
    KzScrollLayer* shelf = roomShelf();
    touchInShelf = touch && shelf && shelf->containsTouchLocation(touch);
}

KzLayerJson* P001_Base::createOverlayJson(const char* file) {
    KzLayerJson* json = KzLayerJson::create(file);
    if (!json) return nullptr;
    json->noClickMoveEffect();
    json->setCustomizeTouchRect(eng::Rect(0, 0, 768, 1363), false);
    json->swallowTouches = false;
    return json;
}

void P001_Base::initWithJson(const char* file) {
    toolJson = createOverlayJson(file);
    // The tool's own reference keeps the raw toolJson valid even after the scene has left its
    // parent.
    heldJson = toolJson;
}

std::vector<KzSprite*> P001_Base::sceneTargets(const char* prefix) const {
    std::vector<KzSprite*> found;
    if (!toolJson) return found;
    for (int i = 0; i < toolJson->getSubNodeCount(); ++i) {
        const std::string key = toolJson->getSubKeyByIndex(i);
        if (key.empty()) break;
        if (!KzUtils::startWith(key, prefix)) continue;
        if (auto* sprite = dynamic_cast<KzSprite*>(toolJson->getSubNodeByIndex(i))) found.push_back(sprite);
    }
    return found;
}

void P001_Base::tellCureOK() {
    if (P001* r = room()) r->subIsCure();
    addLock();
}

// The tick goes under the shelf sprite's parent, not the sprite itself, so it still shows while
// the sprite is hidden and does not rock with it.
void P001_Base::addLock() {
    eng::Node* holder = shelfSprite ? shelfSprite->getParent() : nullptr;
    if (!holder) return;
    if (KzSprite* tick = KzSprite::create("game/common/hook.png")) {
        tick->setPosition(kLockX, kLockY);
        holder->addChild(tick);
    }
}

void P001_Base::gameWndShow(bool open) {
    if (P001* r = room()) r->subGameWndShow(open);
}

void P001_Base::setJsonZoder(short z) {
    if (toolJson) toolJson->setLocalZOrder(z);
}

bool P001_Base::playSkAnimation(const char* name, bool loop, int track) {
    P001_Model* pet = roomPart(&P001::getSk);
    return pet && pet->playAniByName(name, loop, track, false);
}

void P001_Base::setJsonPos(const eng::Vec2& p) {
    if (toolJson) toolJson->setPosition(p);
}
eng::Vec2 P001_Base::getJsonPos() { return toolJson ? toolJson->getPosition() : eng::Vec2(); }
void P001_Base::saveJsonPos() {
    if (toolJson) toolJson->saveCurrentPosition();
}
void P001_Base::restoreJsonSavePos(float duration) {
    if (toolJson) toolJson->restoreSavedPosition(duration);
}

void P001_Base::resumeScrollWnd() {
    KzScrollLayer* shelf = roomShelf();
    if (shelf && shelf->isScrollPaused()) shelf->resumeScroll();
}

void P001_Base::addParticle(const eng::Vec2& point, short) {
    if (!toolJson) return;
    eng::ParticleSystem* burst = eng::ParticleSystem::create("particles/magic.plist");
    if (!burst) return;
    // The point is in the tool scene's space, so a finger position must be converted first, as
    // targetDone does.
    burst->setPosition(point);
    burst->setAutoRemoveOnFinish(true);
    toolJson->addChild(burst, kParticleZOrder);
}

// ---- sounds -------------------------------------------------------------------------------

void P001_Base::stopCleanMusic() {
    if (m_cleanMID != KzUtils::kNoSound) KzUtils::stopEffect(m_cleanMID);
}
void P001_Base::stopEnjoyMusic() {
    if (m_enjoyMID != KzUtils::kNoSound) KzUtils::stopEffect(m_enjoyMID);
}
void P001_Base::playFinishM() { KzUtils::playEffect("finish"); }
// Only forgets the ids; a voice still playing can no longer be stopped through stopCleanMusic or
// stopEnjoyMusic, so stop it before calling this.
void P001_Base::clearMID() {
    m_cleanMID = KzUtils::kNoSound;
    m_enjoyMID = KzUtils::kNoSound;
}

namespace {

// One reaction of the pet: an animation and then one of two alternating lines,
// at most once per `gapMs`.
void react(P001_Base& tool, P001* room, int64_t gapMs, int64_t& lastTime, unsigned& voiceId, int& counter,
           const char* stem) {
    const int64_t now = KzUtils::millisecond();
    if (lastTime != 0 && now - lastTime < gapMs) return;
    // When the animation does not start, the time and the counter stay as they were, so the next
    // call may try again without waiting for the gap.
    if (!tool.playSkAnimation("aniEnjoy", false, 0)) return;
    const bool boy = room ? room->isBoyPet() : false;
    // For a boy pet, stem "music_" and counter 0 this gives "voice1_music_01"; the next reaction
    // gives "voice1_music_02".
    const std::string key = std::string(boy ? "voice1_" : "voice_") + stem + (counter % 2 == 0 ? "01" : "02");
    counter = (counter + 1) % 2;
    voiceId = KzUtils::playEffect(key.c_str());
    lastTime = now;
}

}  // namespace

void P001_Base::playCleanSK() {
    react(*this, room(), kCleanGapMs, m_cleanLastTime, m_cleanMID, s_cleanVoice, "music_");
}
void P001_Base::playEnjoySK() {
    react(*this, room(), kEnjoyGapMs, m_enjoyLastEnjoyTime, m_enjoyMID, s_enjoyVoice, "happy_");
}

// ---- the shower's rinse ------------------------------------------------------------------------

// The spray's reach is measured in the page scene, which the screen scales by
// its width: so a pass of the shower rinses the same spots on every screen.
namespace {

eng::Vec2 toScene(const KzLayerJson* scene, const eng::Vec2& world) {
    return scene ? scene->convertToNodeSpace(world) : world;
}

eng::Vec2 sceneOfNode(const KzLayerJson* scene, const eng::Node* node) { return toScene(scene, node->worldPosition()); }

}  // namespace

bool P001_Base::bubblesInRange(const eng::Vec2& point) { return sprayReaches(toScene(roomScene(), point)); }

// Y grows upwards, so nozzle minus point is positive for a point below and to the left. With the
// nozzle at (500, 900), the point (360, 780) is 120 below and 140 left, which is in the spray.
bool P001_Base::sprayReaches(const eng::Vec2& scenePoint) {
    P001* r = room();
    if (!r) return false;
    const eng::Vec2 nozzle = toScene(roomScene(), r->getSprinklerWorldPos());
    return inSprayCone(nozzle.y - scenePoint.y, nozzle.x - scenePoint.x);
}

void P001_Base::cleanBubbles() {
    // Stops a nested call, for instance from an owner's checkRubbishIsClean, from erasing bubbles
    // while this walk holds an iterator into the list.
    if (mg_bubblesLock) return;
    mg_bubblesLock = true;
    const KzLayerJson* scene = roomScene();
    for (auto it = mg_vecBubbles.begin(); it != mg_vecBubbles.end();) {
        KzSprite* bubble = it->get();
        const eng::Vec2 bubbleAt = sceneOfNode(scene, bubble);
        // The test point lies above the bubble's position: a height of 100 gives 50 - 20 = 30
        // units up.
        const eng::Vec2 test = bubbleAt + eng::Vec2(0, bubble->getContentSize().height * 0.5f - kBubbleTestDrop);
        if (!sprayReaches(test)) {
            ++it;
            continue;
        }
        // Called for each rinsed bubble, but the gap in react keeps a burst of them to a single
        // voice.
        playCleanSK();
        const eng::Rect bubbleRect = bubble->getContentRectInWorld();
        for (const auto& spotRef : mg_vecRubbish) {
            KzSprite* spot = spotRef.get();
            if (!spot->getContentRectInWorld().intersects(bubbleRect)) continue;
            if (sceneOfNode(scene, spot).distance(bubbleAt) >= kSpotNearBubble) continue;
            // A spot already rinsed is passed over, so a second bubble near it does not report it
            // to its owner again.
            if (spot->getUserTag() == 1 && !spot->isVisible()) continue;
            spot->setUserTag(1);
            spot->setVisible(false);
            // The owner's check runs inside the walks over both shared lists, so it must not add
            // to, erase from or clear either one. User data 2 must hold a P001_Base pointer or
            // null, as the cast is unchecked.
            if (auto* owner = static_cast<P001_Base*>(spot->getUserData2())) owner->checkRubbishIsClean();
            if (eng::Node* pointer = dynamic_cast<eng::Node*>(spot->getUserObject())) {
                pointer->stopAllActions();
                pointer->setVisible(false);
            }
        }
        bubble->stopAllActions();
        bubble->runAction(eng::Sequence::create(eng::ScaleTo::create(kRinseSeconds, 0), KzActionRemove::create()));
        // The bubble leaves the list at once and no longer counts in getBubblesNumber, while its
        // parent keeps the sprite until the shrinking ends.
        it = mg_vecBubbles.erase(it);
    }
    mg_bubblesLock = false;
}
