// Welcome's bubbles: one rises every 2 s from the grass bar to near the top of what
// the screen shows, drifting sideways; a finger pops it at once (the bubble claims
// the touch above everything else on the page), and one that reaches the top pops
// by itself. Because a bubble wins every touch, it must never lie where the child
// cannot see it: so it starts above the grass bar, whose information and music
// buttons it would otherwise take over unseen, it stops short of the visible top on
// a tablet that cuts the scene, and it takes no touch while the information window
// covers it. A pop
// is a burst of the balloon particles, one of two pop sounds and a quick swell
// and fade before the bubble goes.
#include <algorithm>
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "chrome/QmModalDialog.h"
#include "chrome/QmToolbar.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "pages/home/Welcome.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"

namespace {

// Rising bubbles carry this tag; a popping one loses it, so it is counted no more.
constexpr int kRisingBubbleTag = 7020;
constexpr int kPoppingBubbleTag = 7021;
constexpr float kStartY = -20;  // the lowest a bubble starts: just under a phone's bottom edge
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
    bubble->clickAble = !(infoDialog && infoDialog->isShowing());
    bubble->touchPriority = kBubbleTouchPriority;
    bubble->swallowTouches = true;
    bubble->setOnTouchAble(this, &Welcome::paopaoTouchable);
    bubble->setTag(kRisingBubbleTag);

    const float W = pageSize.width;
    const float H = pageSize.height;
    const float startX = side == 0 ? W * 0.5f + a : W * 0.5f - a;
    const float endX = static_cast<float>(static_cast<int>(side == 0 ? W * 0.5f - b : W * 0.5f + b));
    // The visible bottom (over the grass bar) and top, in the scene's points.
    const eng::Director& d = eng::Director::instance();
    const float low = jsonScene->convertToNodeSpace(eng::Vec2(0, grassTop())).y;
    const float high =
        jsonScene->convertToNodeSpace(eng::Vec2(0, d.getVisibleOrigin().y + d.getVisibleSize().height)).y;
    const float radius = bubble->getContentSize().height * 0.5f;
    const float startY = std::max(kStartY, low + radius);
    const float endY = std::min(H, high) - kTopMargin;
    bubble->setPosition(startX, startY);
    jsonScene->addChild(bubble, kBubbleZOrder);
    eng::WeakRef<Welcome> page(this);
    bubble->runAction(eng::Sequence::create(eng::MoveTo::create(kBubbleRiseSeconds, eng::Vec2(endX, endY)),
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

float Welcome::grassTop() const {
    float top = eng::Director::instance().getVisibleOrigin().y;
    auto reach = [&top](const eng::Node* node) {
        if (!node || !node->getParent()) return;
        const eng::Rect box = node->getBoundingBox();
        top = std::max(top, node->getParent()->convertToWorldSpace(eng::Vec2(box.minX(), box.maxY())).y);
    };
    reach(bottomBar);
    if (toolbar) {
        reach(toolbar->getItemByTag(kTagInfo));
        reach(toolbar->getItemByTag(kTagMusicSwitch));
    }
    return top;
}

void Welcome::setBubblesTouchable(bool on) {
    if (!jsonScene) return;
    for (eng::Node* child : jsonScene->getChildren())
        if (child->getTag() == kRisingBubbleTag)
            if (KzBase* kz = KzBase::convertToKzBase(child)) kz->clickAble = on;
}

int Welcome::countRisingBubbles() const {
    if (!jsonScene) return 0;
    int n = 0;
    for (eng::Node* child : jsonScene->getChildren())
        if (child->getTag() == kRisingBubbleTag) ++n;
    return n;
}
