// What a computer shows where a phone would show a full-screen advert: a dimmed
// screen with a card naming the advert ("Interstitial advert", "Reward video") for
// a few seconds, swallowing every touch meanwhile as the real advert would, then
// gone; its own close button in the top corner ends it early, as a phone's does.
// (A banner is a strip of its own: BannerStandIn.)
// Depends on the engine's colour layer, label and actions. Desktop and headless
// runs only; never part of the game's pages.
#pragma once

#include <string>

#include "engine/scene/LayerColor.h"

namespace eng {
class Scene;
}

class AdPlaceholder : public eng::LayerColor {
public:
    // Touches go to it before any page, menu or dialog.
    static constexpr int kTouchPriority = -100000;

    static AdPlaceholder* create(const std::string& text, float seconds);
    bool init(const std::string& text, float seconds);
    // Shows one over the scene on screen (the incoming one during a fade); null
    // (with a log line) when there is no scene.
    static AdPlaceholder* showOver(eng::Scene* running, const std::string& text, float seconds);

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    const std::string& getText() const { return text_; }
    // The close button's area, in world points.
    eng::Rect closeArea() const;

protected:
    ENG_CREATABLE
    AdPlaceholder() = default;

private:
    using eng::LayerColor::init;
    std::string text_;
    bool closePressed_ = false;
};
