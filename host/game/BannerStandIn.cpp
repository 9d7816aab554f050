// BannerStandIn: the banner advert's strip.
#include "host/game/BannerStandIn.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/TransitionScene.h"
#include "engine/touch/Touch.h"

// Puts a labelled strip along the top or bottom of the visible area. showOn picks the scene, using
// the incoming one during a transition, and adds the strip with a high z-order; init sizes, places
// and labels it and turns touches on. onTouchBegan claims only touches inside the strip, so others
// pass on to the page.
BannerStandIn* BannerStandIn::create(bool atTop) { return eng::createAutoreleased<BannerStandIn>(atTop); }

bool BannerStandIn::init(bool atTop) {
    const eng::Director& d = eng::Director::instance();
    const eng::Vec2 origin = d.getVisibleOrigin();
    const eng::Size visible = d.getVisibleSize();
    if (!initWithColor(eng::Color4B(40, 40, 70, 230), visible.width, kHeight)) return false;
    atTop_ = atTop;
    // Positions count from the bottom: with a visible height of 960 from y = 0, a top strip sits
    // at y = 860.
    setPosition(origin.x, atTop ? origin.y + visible.height - kHeight : origin.y);
    if (eng::LabelTTF* label = eng::LabelTTF::create("Banner advert", "Arial", 36)) {
        label->setColor(eng::Color3B(230, 230, 250));
        label->setPosition(visible.width / 2, kHeight / 2);
        addChild(label);
    }
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

bool BannerStandIn::onTouchBegan(eng::Touch* touch) {
    const eng::Size& s = getContentSize();
    // The touch is converted to the strip's own space, so the test holds at either edge.
    return touch && eng::Rect(0, 0, s.width, s.height).containsPoint(convertToNodeSpace(touch->getLocation()));
}

BannerStandIn* BannerStandIn::showOn(eng::Scene* running, bool atTop) {
    if (auto* fade = dynamic_cast<eng::TransitionScene*>(running)) running = fade->getInScene();
    if (!running) {
        ENG_LOGW("BannerStandIn", "no scene to show the banner on");
        return nullptr;
    }
    BannerStandIn* strip = create(atTop);
    if (strip) running->addChild(strip, 100000);
    return strip;
}
