// P001_Wash: rubbing bubbles on, letting go, and finishing, for every washing tool.
#include "pages/care/P001_Wash.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/touch/Touch.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/base/KzTouchEvent.h"
#include "toolkit/nodes/KzLayer.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"

namespace {

constexpr const char* kArrowFile = "game/P001/arrowhead.png";
constexpr const char* kSpotPrefix = "blot";
constexpr int kBubbleAreaZOrder = 20;
constexpr float kGrowSeconds = 0.3f;

}  // namespace

bool P001_Wash::markGeometry(eng::Vec2& pos, eng::Size& size) const {
    // On false, pos and size are left as they were, so callers must test the result before using
    // them.
    eng::Node* mark = roomPart(&P001::getModel);
    if (!mark) return false;
    pos = mark->getPosition();
    size = mark->getContentSize();
    return true;
}

void P001_Wash::initTool(KzSprite* sprite, P001* r, short tag, P001::PLOT storyPlot) {
    P001_Base::initTool(sprite, r, tag, storyPlot);
    if (!room() || !shelfSprite) return;
    if (style_.seedsRandom) KzUtils::randomize();
    // The plot number fills the placeholder in the style's scene name: plot 2 turns "a_%d.json"
    // into "a_2.json".
    initWithJson(KzUtils::replace(style_.scene, "%d", std::to_string(static_cast<int>(plot)).c_str()).c_str());
    if (toolJson && roomScene()) roomScene()->addChild(toolJson, style_.sceneZOrder);
    initRubbish();
    // The bubble layer must exist before initPointer, which places the arrow relative to it and
    // makes none without it.
    initBubbleLayer();
    initUsedTool();
    initPointer();
}

void P001_Wash::initRubbish() {
    if (!toolJson) return;
    for (int i = 0; i < toolJson->getSubNodeCount(); ++i) {
        const std::string key = toolJson->getSubKeyByIndex(i);
        if (key.empty()) break;  // the walk ends at a node without a name
        if (!KzUtils::startWith(key, kSpotPrefix)) continue;
        auto* spot = dynamic_cast<KzSprite*>(toolJson->getSubNodeByIndex(i));
        if (!spot) continue;
        spot->setUserTag(0);
        if (style_.spotsCallBack) spot->setUserData2(this);
        // Each spot goes into both lists; checkRubbishIsClean reads this one.
        rubbish.push_back(spot);
        mg_vecRubbish.emplace_back(spot);
    }
}

void P001_Wash::initBubbleLayer() {
    eng::Vec2 mark;
    eng::Size size;
    KzLayerJson* host = roomPart(&P001::getPublicBubbleJson);
    if (!host || !markGeometry(mark, size)) return;  // no area: this tool never makes bubbles
    bubbleLayer = KzLayer::create();
    bubbleLayer->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // With the anchor in the middle and respected, the position set below is the centre of the
    // area, not its corner.
    bubbleLayer->ignoreAnchorPointForPosition(false);
    // Scale first, then the fixed extra: a mark 400 wide with scale 0.5 and extra 20 gives an area
    // 220 wide.
    bubbleLayer->setContentSize(eng::Size(size.width * style_.areaScale.x + style_.areaExtra.x,
                                          size.height * style_.areaScale.y + style_.areaExtra.y));
    bubbleLayer->setPosition(mark + style_.areaCentre + eng::Vec2(0, size.height * style_.areaCentreHeight));
    host->addChild(bubbleLayer, kBubbleAreaZOrder);
}

void P001_Wash::initUsedTool() { makeInHandSprite(style_.inHandPicture); }

void P001_Wash::initPointer() {
    KzLayerJson* host = roomPart(&P001::getPublicJson);
    if (!bubbleLayer || !host) return;
    washPointer = KzSprite::create(kArrowFile);
    if (!washPointer) return;
    // The anchor is the middle of the right edge, so whatever the random rotation, that end stays
    // on the chosen point and the rest swings round it.
    washPointer->setAnchorPoint(eng::Vec2(1, 0.5f));
    washPointer->setRotation(static_cast<float>(KzUtils::randomInt(360)));
    washPointer->setScale(2);
    washPointer->setVisible(false);
    washPointer->setPosition(bubbleLayer->getPosition() + style_.arrowOffset);
    host->addChild(washPointer, 5);
}

bool P001_Wash::fingerInArea(const eng::Vec2& world) const {
    if (!bubbleLayer || !bubbleLayer->getParent()) return false;
    // The box is in the space of the layer's parent, so the finger is converted into that space,
    // not into the layer's own.
    return bubbleLayer->getBoundingBox().containsPoint(bubbleLayer->getParent()->convertToNodeSpace(world));
}

void P001_Wash::onTouchAble(eng::Node* node, void* data) {
    P001_Base::onTouchAble(node, data);
    touchInScrollWnd(node, data);
    eng::Touch* touch = touchOf(data);
    if (!touchInShelf || inUse || !touch || !shelfSprite || !roomScene()) return;
    inUse = true;
    shelfSprite->stopAllActions();
    // afterTouchEnd undoes this by the same style flag, so both places must be changed together.
    if (style_.shelfWobbles) {
        wobbleShelfSprite();
    } else {
        shelfSprite->loadSpriteTexture(style_.busyPicture, false);
    }
    takeInHand(touch, style_.grip, kFlyBackSeconds);
    if (inHandSprite) inHandSprite->setRotation(style_.inHandRotation);
    // Without arrowEveryPickUp the arrow shows on the first pick-up only; firstPickUp is cleared
    // below even if no arrow could be shown.
    const bool due = style_.arrowEveryPickUp || firstPickUp;
    if (washPointer && due && !isCure) {
        // The old pulse is stopped first, or two endless scalings would run on the arrow at once.
        washPointer->stopAllActions();
        washPointer->setVisible(true);
        washPointer->setOpacity(255);
        washPointer->setRotation(static_cast<float>(KzUtils::randomInt(360)));
        washPointer->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::ScaleTo::create(0.3f, 1.5f), eng::ScaleTo::create(0.3f, 1.8f))));
    }
    firstPickUp = false;
}

void P001_Wash::onMoving(eng::Node*, void* data) {
    if (!touchInShelf || !roomScene() || !data) return;
    const eng::Touch* touch = eventTouchOf(data);
    const eng::Vec2 finger = touch ? touch->getLocation() : eng::Vec2();
    holdInHandAt(finger, style_.grip);
    if (!fingerInArea(finger)) return;
    // Set for any rub inside the area, even when the time gap or the bubble limit lets no bubble
    // through; onTouchEnd needs it to finish.
    washed = true;
    addBubbleToLayer(static_cast<short>(style_.batch), finger);
    onRubbed();
    const int64_t now = KzUtils::millisecond();
    // Moves come far more often than the sound should, so sound and enjoyment share one time gap.
    if (now - lastSoundTime > kSoundGapMs) {
        KzUtils::playEffect("sfx_p001_11");
        playEnjoySK();
        lastSoundTime = now;
    }
    if (washPointer) {
        washPointer->stopAllActions();
        washPointer->setVisible(false);
    }
}

void P001_Wash::addBubbleToLayer(short count, const eng::Vec2& finger) {
    if (!bubbleLayer) return;
    const int children = static_cast<int>(bubbleLayer->getChildren().size());
    ENG_LOGD("KzUtils", "%s", KzUtils::replace(style_.debugLine, "%d", std::to_string(children).c_str()).c_str());
    const int64_t now = KzUtils::millisecond();
    // The limit is tested once per batch, not per bubble: with a batch of 3, a layer one short of
    // kMaxBubbles can end two above it.
    if (now - lastBubbleTime <= kBatchGapMs || children >= kMaxBubbles) return;
    lastBubbleTime = now;
    for (short i = 0; i < count; ++i) addBubble(finger);
}

void P001_Wash::addBubble(const eng::Vec2& finger) {
    KzSprite* bubble = bubbleLayer ? KzSprite::create(style_.bubblePicture) : nullptr;
    if (!bubble) return;
    // The difference of two draws lies between -49 and 49 and favours small values, so bubbles
    // gather near the finger and thin out outwards.
    const float sx = static_cast<float>(KzUtils::randomInt(50) - KzUtils::randomInt(50));
    const float sy = static_cast<float>(KzUtils::randomInt(style_.scatterY) - KzUtils::randomInt(style_.scatterY));
    bubble->setPosition(bubbleLayer->convertToNodeSpace(finger) + eng::Vec2(sx, sy));
    bubble->setVisible(false);
    bubbleLayer->addChild(bubble, KzUtils::randomInt(20) - KzUtils::randomInt(20));
    // The bubble is asked about when it already has its place and parent. A refused one leaves the
    // layer again and never enters mg_vecBubbles.
    if (!acceptBubble(bubble)) {
        bubble->removeFromParentAndCleanup(true);
        return;
    }
    bubble->setRotation(static_cast<float>(KzUtils::randomInt(360)));
    bubble->setScale(0.2f);
    bubble->setOpacity(0);
    bubble->saveCurrentPosition();
    // The bubble starts hidden, small and clear; Show must come before the fade, or the fade would
    // run unseen. Growing and fading in run side by side.
    bubble->runAction(
        eng::Spawn::create(eng::ScaleTo::create(kGrowSeconds, 1.0f),
                           eng::Sequence::create(eng::Show::create(), eng::FadeIn::create(kGrowSeconds))));
    mg_vecBubbles.emplace_back(bubble);
}

void P001_Wash::onTouchEnd(eng::Node*, void*) {
    inUse = false;
    touchInShelf = false;
    if (inHandSprite && shelfSprite && roomScene()) {
        // A wobbling shelf tool hides the held picture at once and passes a delay for the
        // restoring step; the others stay visible while they fly back.
        if (style_.shelfWobbles) inHandSprite->setVisible(false);
        flyInHandHome(
            kFlyBackSeconds, [this] { afterTouchEnd(); }, style_.shelfWobbles ? kAfterLetGoSeconds : 0);
    }
    if (washPointer) {
        washPointer->stopAllActions();
        washPointer->setVisible(false);
    }
    // Picking the tool up and dropping it without a rub in the area leaves washed false, so it
    // does not finish.
    if (style_.doneAtLetGo && !isCure && washed) finish();
}

void P001_Wash::afterTouchEnd() {
    if (inHandSprite) {
        inHandSprite->setRotation(inHandSprite->getSavedRotate());
        inHandSprite->setVisible(false);
    }
    if (!shelfSprite) return;
    if (style_.shelfWobbles) {
        // The wobble is stopped before the saved rotation is set, or the running action would turn
        // the sprite away again.
        shelfSprite->stopAllActions();
        shelfSprite->setRotation(shelfSprite->getSavedRotate());
    } else {
        shelfSprite->loadSpriteTexture(style_.idlePicture, false);
    }
}

void P001_Wash::checkRubbishIsClean() {
    // Tools that finish at the let-go never finish through their spots.
    if (isCure || style_.doneAtLetGo) return;
    // A spot counts as clean only when it is hidden and tagged 1. With no spots the loop finds
    // nothing open, and the first check finishes the tool.
    for (KzSprite* spot : rubbish)
        if (spot->isVisible() || spot->getUserTag() != 1) return;
    finish();
}

void P001_Wash::finish() {
    // Set first, since both ways into this method test it; that keeps the finish from running
    // twice.
    isCure = true;
    eng::Vec2 mark;
    eng::Size size;
    // Without the room's mark only the particles are dropped; the finishing call and the report
    // still happen.
    if (markGeometry(mark, size)) addParticle(mark + style_.burst, 0);
    playFinishM();
    tellCureOK();
}
