// P002: what each shelf tool does when pressed, taken out of the shelf, moved
// and released: the hair dryer drying the drops, the towel on the head, the
// toothbrush opening the brushing window, the powder compact and puff, the four
// perfumes and the pet's sniff or sneeze. The cream and the mask are in
// P002Cream.cpp.
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/touch/Touch.h"
#include "pages/spa/P002.h"
#include "pages/spa/P002_Assist.h"
#include "pages/spa/P002_page1.h"
#include "pages/spa/P002_page2.h"
#include "pages/spa/P002_page3.h"
#include "pages/spa/SpaGeometry.h"
#include "pages/spa/SpaPets.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"
#include "toolkit/scroll/KzHScrollLayer.h"
#include "toolkit/skeleton/KzSkeletonAnimation.h"

namespace {

// Handles one grab of a shelf tool as a chain of callbacks that switch on the tool's id, read from
// its user tag. Press raises the tool and starts its first effect, take-out starts looping sounds,
// particles or the drying timer, moves test what the tool touches, and release sends the tool back
// and stops what was running. The steps share the flags in st, the stored sound ids and the named
// timers below, so anything started during a grab needs its matching stop in the release step. The
// result of the move step tells the caller whether the tool itself may follow the finger.
constexpr const char* kDetectionTimer = "updateDetection";
constexpr const char* kFeelGoodTimer = "dryerFeelGood";
constexpr const char* kDragActionTimer = "onScrollItemDragActionTimer";
constexpr int kToolZOrder = 1000;
constexpr int kHandZOrder = 1050;
constexpr float kPressLiftSeconds = 0.2f;
constexpr float kHandAwaySeconds = 0.3f;
constexpr float kDragActionDelay = 0.2f;
// With the limit below, a drop at opacity 255 needs 46 passes under the dryer: 45 steps of 5 bring
// it to 30, and the next pass sets it straight to 0.
constexpr int kDropDryStep = 5;
constexpr uint8_t kDropDryBelow = 30;
// Freckles at opacity 255 go on the 29th powder step: 28 steps leave 31, the next leaves 23, which
// is under the limit of 30. At one step per 80 ms that is at least 2.2 seconds of powdering.
constexpr int kFreckleStep = 8;
constexpr uint8_t kFrecklesGoneAt = 30;
constexpr int64_t kPowderIntervalMs = 80;

int idOf(const KzBase* tool) { return static_cast<int>(tool->getUserTag()); }
// Relies on the four perfume ids being consecutive.
bool isPerfume(int id) { return id >= P002::kPerfume1 && id <= P002::kPerfume4; }

}  // namespace

// The ready mask bowl is tested first because its picture depends on the chosen fruit tag and is
// the same in the hand and on the shelf. For the others the "s" marks the shelf picture: id 80
// gives tool_80.png in use and tool_s80.png at rest.
std::string P002::toolPicture(int id, bool inUse) const {
    char file[48];
    if (id == kMaskBowl && st.maskReady) std::snprintf(file, sizeof file, "game/P002/tool_78_0%d.png", getShuiGuoTag());
    else if (inUse)
        std::snprintf(file, sizeof file, "game/P002/tool_%d.png", id);
    else
        std::snprintf(file, sizeof file, "game/P002/tool_s%d.png", id);
    return file;
}

// ---- press ------------------------------------------------------------------------------------------------

void P002::pressTool(KzSprite* tool, eng::Touch*) {
    // Raised above its siblings first, so the tool is not hidden behind them while it is dragged.
    const int id = idOf(tool);
    if (eng::Node* parent = tool->getParent()) parent->reorderChild(tool, kToolZOrder);
    tool->loadSpriteTexture(toolPicture(id, true), false);
    // The compact has to stay where it is, since only its puff travels, so it gets no lift. Other
    // tools rise by an eleventh of their height, for example 20 for a height of 220.
    if (id != kCompact) {
        eng::Action* lift = eng::MoveBy::create(kPressLiftSeconds, eng::Vec2(0, tool->getContentSize().height / 11));
        // The tag lets this one action be found and stopped without touching others on the tool.
        lift->setTag(kLiftActionTag);
        tool->runAction(lift);
    }
    // Cream, bowl and hand work through the hand sprite, so only the remaining tools send it away.
    if (id != kCream && id != kMaskBowl && id != kHand) putHandAway();
    KzUtils::playEffect("sfx_general_05");
}

// Slides the hand straight down out of view and records the new mode both in st and on the sprite.
// Running actions are stopped first, so that an earlier move cannot compete with this one.
void P002::putHandAway() {
    if (!handTool) return;
    st.handMode = kHandAway;
    // The user data holds the mode number itself, packed into the pointer; it must not be
    // dereferenced or freed.
    handTool->setUserData2(reinterpret_cast<void*>(static_cast<intptr_t>(kHandAway)));
    handTool->stopAllActions();
    handTool->runAction(eng::MoveTo::create(kHandAwaySeconds, eng::Vec2(handTool->getPositionX(), -500)));
}

// Brings the hand under the finger in the given mode. Without stopping its actions first, a slide
// begun by putHandAway would carry it down again. The touch is in world coordinates and is
// converted to the parent's space before it is used as a position.
void P002::showHandAt(eng::Touch* touch, int mode) {
    if (!handTool || !touch) return;
    handTool->stopAllActions();
    st.handMode = mode;
    handTool->setUserData2(reinterpret_cast<void*>(static_cast<intptr_t>(mode)));
    handTool->setVisible(true);
    if (eng::Node* parent = handTool->getParent()) {
        handTool->setPosition(parent->convertToNodeSpace(touch->getLocation()));
        parent->reorderChild(handTool, kHandZOrder);
    }
    // Comes last, when the hand already has its new place and z-order.
    saveToolStatus(handTool);
}

void P002::hideHint() {
    if (KzSprite* hint = jsonSprite("hint")) {
        hint->stopAllActions();
        hint->setVisible(false);
    }
}

void P002::removeOverlay(int tag) {
    if (jsonScene && jsonScene->getChildByTag(tag)) jsonScene->removeChildByTag(tag);
}

// Runs the common press handling, then the part that belongs to the tool. Anything that is not a
// KzSprite is ignored. Work that should need a short hold goes on the drag-action timer, which the
// release step cancels, so a tap shorter than 0.2 seconds never triggers it.
void P002::autoGetToolClickLogic(KzBase* base, eng::Touch* touch) {
    auto* tool = dynamic_cast<KzSprite*>(base->nodeInstance());
    if (!tool) return;
    pressTool(tool, touch);
    // The delayed callback below runs after this call has returned; capturing this reference by
    // value keeps the touch alive until then.
    eng::RefPtr<eng::Touch> held(touch);
    switch (idOf(tool)) {
        // Opening the brushing window switches the brush's movement off, so every new press has to
        // switch it on again.
        case kToothbrush: tool->moveAble = true; break;
        case kCream: startCream(touch); break;
        case kMaskBowl:
            if (st.maskReady) {
                hideHint();
                if (toolShelf) toolShelf->moveAble = true;
                removeOverlay(kMaskOverlayTag);
                showHandAt(touch, kHandMask);
            } else {
                // The mask is not ready yet, so holding the bowl acts like a click on it.
                scheduleOnce([this, tool](float) { onItemClick(tool, nullptr); }, kDragActionTimer, kDragActionDelay);
            }
            break;
        case kHand:
            // The hand takes its job from the tool it lies on when pressed, the mask before the
            // cream if it touches both. If it touches neither, the mode from earlier stays in
            // force.
            if (maskTool && spageo::overlaps(tool, maskTool)) st.handMode = kHandMask;
            else if (creamTool && spageo::overlaps(tool, creamTool))
                st.handMode = kHandCream;
            if (st.handMode == kHandCream) {
                scheduleOnce([this, held](float) { canvasTouchAble(held.get()); }, kDragActionTimer, kDragActionDelay);
            } else if (st.handMode == kHandMask) {
                hideHint();
                if (toolShelf) toolShelf->moveAble = true;
                removeOverlay(kMaskOverlayTag);
            }
            break;
        case kCompact:
            // The compact stays put (its moves are refused); the puff comes under the finger.
            if (puffTool && touch && puffTool->getParent())
                puffTool->setPosition(puffTool->getParent()->convertToNodeSpace(touch->getLocation()));
            startPowder(puffTool);
            break;
        case kPuff: startPowder(puffTool); break;
        default: break;
    }
}

// Can be called repeatedly during one grab: the particle is created once and found again by its
// tag, and the old loop is stopped before a new one starts, so powderSoundId always refers to the
// loop that is playing.
void P002::startPowder(KzSprite* puff) {
    if (!puff) return;
    if (eng::Node* parent = puff->getParent()) parent->reorderChild(puff, kToolZOrder);
    eng::Node* particle = puff->getChildByTag(kParticleTag);
    if (!particle) particle = P002_page2::addBuFenParticle(puff);
    if (auto* p = dynamic_cast<eng::ParticleSystem*>(particle)) p->resetSystem();
    KzUtils::stopEffect(powderSoundId);
    powderSoundId = KzUtils::playEffect("sfx_p002_17", true);
}

// ---- take-out -----------------------------------------------------------------------------------------------

void P002::autoGetToolOutLogic(KzBase* base, KzTouchEvent*) {
    auto* tool = dynamic_cast<KzSprite*>(base->nodeInstance());
    if (!tool) return;
    const int id = idOf(tool);
    switch (id) {
        case kDryer: dryerOut(tool); break;
        case kMaskBowl:
            if (!st.maskReady) onItemClick(tool, nullptr);
            break;
        case kCompact:
            startPowder(puffTool);
            startPowder(puffTool);
            break;
        case kPuff: startPowder(puffTool); break;
        default:
            // Turns the id into the perfume number that the sounds and particles use: id 127
            // becomes 1, id 130 becomes 4.
            if (isPerfume(id)) startPerfume(tool, id - 126);
            break;
    }
}

// The wind particle is built on the first use and only restarted later. Drying runs on a timer and
// not on moves, so drops keep fading while the dryer is held still over them.
void P002::dryerOut(KzSprite* dryer) {
    if (!dryerParticle) dryerParticle = P002_page1::addChuiFengParticle(dryer);
    if (auto* p = dynamic_cast<eng::ParticleSystem*>(dryerParticle)) p->resetSystem();
    schedule([this](float dt) { updateDetection(dt); }, kDetectionTimer);
    KzUtils::stopEffect(dryerSoundId);
    dryerSoundId = KzUtils::playEffect("sfx_p002_01", true);
}

void P002::updateDetection(float) {
    // Uses the separate drying zone when there is one, otherwise the dryer's whole box.
    const eng::Node* zone = dryZoneTool ? dryZoneTool : dryerTool;
    if (!zone || !npcLayer) return;
    for (int n = 1; n <= 6; ++n) {
        KzSprite* drop = npcSprite("drop_" + std::to_string(n));
        if (!drop || drop->getOpacity() == 0 || !spageo::overlaps(drop, zone)) continue;
        if (drop->getOpacity() > kDropDryBelow) {
            drop->setOpacity2(static_cast<uint8_t>(drop->getOpacity() - kDropDryStep));
        } else {
            drop->setOpacity2(0);
            // A dry drop needs no animation any more.
            drop->stopAllActions();
        }
    }
}

// A drop that the layout does not contain counts as dry.
bool P002::dropsAllDry() const {
    for (int n = 1; n <= 6; ++n) {
        KzSprite* drop = npcSprite("drop_" + std::to_string(n));
        if (drop && drop->getOpacity() > 0) return false;
    }
    return true;
}

// ---- moves --------------------------------------------------------------------------------------------------

bool P002::autoGetToolMoveLogic(KzBase* base, KzTouchEvent* event) {
    auto* tool = dynamic_cast<KzSprite*>(base->nodeInstance());
    if (!tool) return true;
    const int id = idOf(tool);
    switch (id) {
        case kDryer:
            // The timer does the drying, but the end is noticed here, on the first move after the
            // last drop has gone. From then on the feel-good reaction repeats each second until
            // the dryer is released.
            if (dropsAllDry() && !st.dryerDone) {
                st.dryerDone = true;
                P002_Assist::addParticle(tool);
                KzUtils::playEffect("finish");
                schedule([this](float) { playIFeelGood(); }, kFeelGoodTimer, 1.0f);
            }
            return true;
        case kTowel: {
            KzSprite* head = npcSprite("headRect");
            // Once the towel is on the head, more moves change nothing until a tap on the head
            // takes it off.
            if (st.towelOn || !head) return true;
            const eng::Rect headBox = spageo::worldBox(head);
            if (!spageo::worldBox(tool).intersects(headBox)) return true;
            st.towelOn = true;
            if (!head->isVisible()) {
                // The towel in the hand disappears as the one on the head appears, so that only
                // one is seen. The release step shows the tool again.
                tool->setVisible(false);
                KzUtils::playEffect("sfx_p002_02");
                tool->loadSpriteTexture(toolPicture(kTowel, false), false);
            }
            head->loadSpriteTexture("game/P002/towel_girl.png", false);
            head->setVisible(true);
            return true;
        }
        case kToothbrush: {
            // Before the brush reaches the mouth it moves freely. Once the window has been
            // triggered, the rest of this drag is refused.
            if (st.brushTriggered || !spageo::overlaps(tool, npcSprite("zuiba"))) return !st.brushTriggered;
            st.brushTriggered = true;
            tool->stopAllActions();
            tool->restoreSavedPosition(0.3f);
            tool->moveAble = false;
            layerenbleFalse();
            P002_page1* brushing = P002_page1::sharedP002_page1();
            // The window object lives as long as the process and can outlast this page, so its
            // callback holds the page weakly and does nothing if the page has gone.
            eng::WeakRef<P002> self(this);
            brushing->registerShuaYaCallBack([self] {
                if (P002* page = self.get()) page->popShuiBei();
            });
            // The callback must be registered before this call, because a window that cannot be
            // built reports back through it at once.
            brushing->creatShuaYaDialog(this, petNo);
            brushing->showDialog();
            KzUtils::playEffect("sfx_general_03");
            return false;
        }
        case kCream:
            if (event && event->touch) canvasTouchMove(event->touch);
            return false;
        case kMaskBowl:
            if (st.maskReady) maskMove(event);
            return false;
        case kHand:
            if (st.handMode == kHandMask) maskMove(event);
            else if (st.handMode == kHandCream && event && event->touch)
                canvasTouchMove(event->touch);
            return true;
        case kCompact:
        case kPuff: {
            // The puff follows the finger on every move (the compact itself stays
            // put); only the powder steps keep their pace.
            if (id == kCompact && puffTool && event && event->touch && puffTool->getParent())
                puffTool->setPosition(puffTool->getParent()->convertToNodeSpace(event->touch->getLocation()));
            const int64_t now = KzUtils::millisecond();
            // Moves that come too soon skip the fading but still give the right answer: the puff
            // may travel, the compact may not.
            if (now - st.lastPuffTime < kPowderIntervalMs) return id == kPuff;
            st.lastPuffTime = now;
            KzSprite* freckles = npcSprite("queban");
            if (!st.frecklesGone && freckles) {
                // Computed as an int, so a result below zero can be raised to 0 before the cast;
                // in uint8_t it would wrap round to a high opacity.
                const int left = freckles->getOpacity() - kFreckleStep;
                freckles->setOpacity2(static_cast<uint8_t>(std::max(left, 0)));
                if (left <= kFrecklesGoneAt) {
                    freckles->setVisible(false);
                    st.frecklesGone = true;
                    playIFeelGood();
                    finishAni();
                }
            }
            return id == kPuff;
        }
        default: return true;
    }
}

// ---- release ------------------------------------------------------------------------------------------------

void P002::autoGetToolTouchEndedLogic(KzBase* base, KzTouchEvent*) {
    auto* tool = dynamic_cast<KzSprite*>(base->nodeInstance());
    if (!tool) return;
    const int id = idOf(tool);
    unschedule(kDragActionTimer);
    restoreToolStatus(tool, 0.3f, true);
    // The puff keeps its picture, and the hand gets its own further down.
    if (id != kPuff && id != kHand) tool->loadSpriteTexture(toolPicture(id, false), false);
    unschedule(kDetectionTimer);
    st.brushTriggered = false;
    switch (id) {
        case kDryer:
            KzUtils::stopEffect(dryerSoundId);
            if (auto* p = dynamic_cast<eng::ParticleSystem*>(dryerParticle)) p->stopSystem();
            unschedule(kFeelGoodTimer);
            break;
        case kTowel:
            // The way back takes 0.3 seconds; showing the towel after 0.4 makes it reappear
            // already in its place.
            if (st.towelOn) tool->runAction(eng::Sequence::create(eng::DelayTime::create(0.4f), eng::Show::create()));
            break;
        case kCream: canvasTouchEnd(nullptr); break;
        case kMaskBowl:
            if (st.maskReady) maskRelease();
            break;
        case kHand:
            tool->loadSpriteTexture("game/P002/hand.png", false);
            if (st.handMode == kHandMask) maskRelease();
            else if (st.handMode == kHandCream)
                canvasTouchEnd(nullptr);
            break;
        case kCompact:
        case kPuff:
            // The puff was moved along with a drag of the compact, so it has to be sent back as
            // well.
            if (id == kCompact && puffTool) restoreToolStatus(puffTool, 0.3f, true);
            if (puffTool)
                if (auto* p = dynamic_cast<eng::ParticleSystem*>(puffTool->getChildByTag(kParticleTag)))
                    p->stopSystem();
            // This is what ends the looping powder sound, half a second after the finger lifts. It
            // stops all effects and not just the one in powderSoundId.
            runAction(eng::Sequence::create(eng::DelayTime::create(0.5f),
                                            eng::CallFunc::create([] { KzUtils::stopAllEffect(); })));
            break;
        case kDropOut: tool->runAction(eng::MoveTo::create(0.4f, eng::Vec2(tool->getPositionX(), -150))); break;
        default:
            if (isPerfume(id)) stopPerfume(tool, id - 126);
            break;
    }
    if (id == kParticleTool) P002_Assist::ScrollItemTouchEnd(tool);
    if (toolShelf) toolShelf->setEnabled(true, false);
}

// ---- towel off, perfumes -----------------------------------------------------------------------------------

void P002::headRectTouchAble(eng::Node* node, void*) {
    auto* head = dynamic_cast<KzSprite*>(node);
    if (!head || !head->isVisible()) return;
    head->stopAllActions();
    head->runAction(
        eng::Sequence::create(eng::Spawn::create(eng::MoveTo::create(0.3f, eng::Vec2(head->getPositionX(), -150)),
                                                 eng::ScaleTo::create(0.3f, 0.5f)),
                              eng::CallFunc::create([this, head] {
                                  st.towelOn = false;
                                  head->setVisible(false);
                                  head->setScale(1.0f);
                                  head->setPosition(head->getSavedPosition());
                              })));
    hideHint();
}

// Starts scent, bottle animation and two looping sounds, one common to all perfumes and one per
// bottle: k = 1 plays sfx_p002_13, k = 4 plays sfx_p002_16. Old loops are stopped before their ids
// are overwritten, since they could not be stopped afterwards.
void P002::startPerfume(KzSprite* bottle, int k) {
    eng::Node* particle = bottle->getChildByTag(kParticleTag);
    if (!particle) particle = P002_page3::addPerfumeParticle(bottle, k);
    if (auto* p = dynamic_cast<eng::ParticleSystem*>(particle)) p->resetSystem();
    P002_page3::PlayAnimation(bottle, kPerfume1 + k - 1);
    KzUtils::stopEffect(perfumeSoundId);
    KzUtils::stopEffect(bottleSoundId);
    perfumeSoundId = KzUtils::playEffect("sfx_p002_12", true);
    bottleSoundId = KzUtils::playEffect(("sfx_p002_1" + std::to_string(2 + k)).c_str(), true);
    xiangshuiAni();
}

void P002::stopPerfume(KzSprite* bottle, int) {
    if (auto* p = dynamic_cast<eng::ParticleSystem*>(bottle->getChildByTag(kParticleTag))) p->stopSystem();
    KzUtils::stopEffect(bottleSoundId);
    KzUtils::stopEffect(perfumeSoundId);
    canNextEffect();
    playIFeelGood();
}

// Picks the pet's reaction at random: a result of 0 means it enjoys the scent, otherwise it
// sneezes. The voice file depends on whether the pet is a boy.
void P002::xiangshuiAni() {
    const bool boy = spapets::isBoy(petNo);
    if (KzUtils::randomInt(2) == 0) {
        changeAni("aniEnjoy", 0.1f, false);
        KzUtils::stopEffect(reactionSoundId);
        reactionSoundId = KzUtils::playEffect(
            boy ? ("voice1_happy_0" + std::to_string(1 + KzUtils::randomInt(2))).c_str() : "voice_happy_01");
        return;
    }
    reactionSoundId = KzUtils::playEffect(boy ? "voice1_sneeze_01"
                                              : ("voice_sneeze_0" + std::to_string(1 + KzUtils::randomInt(3))).c_str());
    changeAni("aniSneeze", 0.1f, false);
    if (KzSprite* freckles = npcSprite("queban")) {
        // The freckles are a separate sprite, so they are nudged down by 10 to go with the sneeze.
        // Their position is saved first because resetquebanPoint returns them to it.
        freckles->saveCurrentPosition();
        freckles->runAction(
            eng::Sequence::create(eng::DelayTime::create(0.13f), eng::MoveBy::create(0.12f, eng::Vec2(0, -10))));
    }
    // The nudge is over after 0.25 seconds, well before this reset at 0.6.
    runAction(
        eng::Sequence::create(eng::DelayTime::create(0.6f), eng::CallFunc::create([this] { resetquebanPoint(); })));
}

// Ends the sneeze: the freckles jump back almost at once, the pet giggles and looks happy, and the
// spoken line follows a second later so that it does not cover the giggle.
void P002::resetquebanPoint() {
    if (KzSprite* freckles = npcSprite("queban")) {
        freckles->stopAllActions();
        freckles->runAction(eng::MoveTo::create(0.02f, freckles->getSavedPosition()));
    }
    playGiggle();
    if (petSkeleton) {
        petSkeleton->clearAllAnimation();
        petSkeleton->playAnimation("aniHappy2", false);
    }
    delayedPalyEffect(1.0f, spapets::isBoy(petNo) ? "voice1_it_smells_so_good_01" : "voice_it_smells_so_good_01");
    changeAni("aniIdle", 1, true);
}
