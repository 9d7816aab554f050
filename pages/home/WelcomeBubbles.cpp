// Welcome's bubbles: one rises every 2 s from below the screen to near the top,
// drifting sideways; a finger pops it at once (the bubble claims the touch above
// everything else on the page), and one that reaches the top pops by itself. A pop
// is a burst of the balloon particles, one of two pop sounds and a quick swell
// and fade before the bubble goes.
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "pages/home/Welcome.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"

namespace {

// Rising bubbles carry this tag; a popping one loses it, so it is counted no more.
constexpr int kRisingBubbleTag = 7020;
constexpr int kPoppingBubbleTag = 7021;
constexpr float kStartY = -20;
constexpr float kTopMargin = 200;
constexpr int kDriftRange = 300;
constexpr float kPopScale = 2.8f;
constexpr float kPopSeconds = 0.2f;
constexpr const char* kBurstFile = "particles/balloon.plist";

}  // namespace

void Welcome::addPaoPao(float) {
    const int a = KzUtils::randomInt(kDriftRange);
    const int b = KzUtils::randomInt(kDriftRange);
    const int side = KzUtils::randomInt(2);
    const int k = KzUtils::randomInt(3);
    // Re-scheduling under the same key keeps the interval at 2 s.
    schedule([this](float dt) { addPaoPao(dt); }, kBubbleTimer, kBubbleIntervalSeconds);
    if (!jsonScene) return;

    char file[64];
    std::snprintf(file, sizeof file, "game/homepage/bubble_0%d.png", k + 1);
    KzSprite* bubble = KzSprite::create(file);
    if (!bubble) {
        ENG_LOGW("Welcome", "no bubble picture %s; this bubble is skipped", file);
        return;
    }
    bubble->clickAble = true;
    bubble->touchPriority = kBubbleTouchPriority;
    bubble->swallowTouches = true;
    bubble->setOnTouchAble(this, &Welcome::paopaoTouchable);
    bubble->setTag(kRisingBubbleTag);

    const float W = pageSize.width;
    const float H = pageSize.height;
    const float startX = side == 0 ? W * 0.5f + a : W * 0.5f - a;
    const float endX = static_cast<float>(static_cast<int>(side == 0 ? W * 0.5f - b : W * 0.5f + b));
    bubble->setPosition(startX, kStartY);
    jsonScene->addChild(bubble, kBubbleZOrder);
    eng::WeakRef<Welcome> page(this);
    bubble->runAction(eng::Sequence::create(
        eng::MoveTo::create(kBubbleRiseSeconds, eng::Vec2(endX, H - kTopMargin)),
        eng::CallFuncN::create([page](eng::Node* n) {
            if (Welcome* p = page.get()) p->moveEnd(n);
        })));
}

void Welcome::paopaoTouchable(eng::Node* bubble, void*) {
    if (KzBase* kz = KzBase::convertToKzBase(bubble)) kz->clickAble = false;
    popBubble(bubble);
}

void Welcome::moveEnd(eng::Node* bubble) { popBubble(bubble); }

void Welcome::popBubble(eng::Node* bubble) {
    if (!bubble || !jsonScene) return;
    bubble->setTag(kPoppingBubbleTag);
    if (eng::ParticleSystem* burst = eng::ParticleSystem::create(kBurstFile)) {
        burst->setPosition(bubble->getPosition());
        jsonScene->addChild(burst, kBurstZOrder);
        burst->setAutoRemoveOnFinish(true);
    } else {
        ENG_LOGW("Welcome", "no burst from %s; the bubble pops quietly", kBurstFile);
    }
    KzUtils::playEffect(KzUtils::randomInt(2) == 0 ? "mainballoon_1" : "mainballoon_2");
    bubble->stopAllActions();
    bubble->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(kPopSeconds, kPopScale), eng::FadeOut::create(kPopSeconds)),
        eng::RemoveSelf::create()));
}

int Welcome::countRisingBubbles() const {
    if (!jsonScene) return 0;
    int n = 0;
    for (eng::Node* child : jsonScene->getChildren())
        if (child->getTag() == kRisingBubbleTag) ++n;
    return n;
}
