// What a computer shows where a phone shows a banner advert: a labelled strip
// across the visible area at the edge the game asked for. Like a phone's banner it
// takes the touches that begin on it and no others, so the page around it stays
// playable. Depends on the engine's colour layer and label. Desktop and headless
// runs only; never part of the game's pages.
#pragma once

#include "engine/scene/LayerColor.h"

namespace eng {
class Scene;
}

class BannerStandIn : public eng::LayerColor {
public:
    // Before any page, menu or dialog, as a banner's own window is.
    static constexpr int kTouchPriority = -100000;
    // A phone's banner is about 50 dp high: some 100 design points on today's phones.
    static constexpr float kHeight = 100.0f;

    static BannerStandIn* create(bool atTop);
    bool init(bool atTop);
    // Shows one on `running` (the incoming scene during a fade); null (with a log
    // line) when there is no scene.
    static BannerStandIn* showOn(eng::Scene* running, bool atTop);

    bool isAtTop() const { return atTop_; }
    bool onTouchBegan(eng::Touch* touch) override;

protected:
    ENG_CREATABLE
    BannerStandIn() = default;

private:
    using eng::LayerColor::init;
    bool atTop_ = true;
};
