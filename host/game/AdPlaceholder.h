// What a computer shows where a phone would show an advert: a dimmed screen with
// a card naming the advert ("Interstitial advert", "Reward video", ...) for a few
// seconds, swallowing touches meanwhile as the real advert would, then gone.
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

    bool onTouchBegan(eng::Touch*) override { return true; }
    const std::string& getText() const { return text_; }

protected:
    ENG_CREATABLE
    AdPlaceholder() = default;

private:
    using eng::LayerColor::init;
    std::string text_;
};
