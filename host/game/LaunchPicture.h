// What a phone shows over the game while the app starts, drawn on a computer: the
// app icon (appIcon.png) and the title on the game's sky, sun and meadow, covering
// the whole screen until the desktop Java side hears that the native splash is over
// (bridge action 14). Without it a desktop player would stare at the empty native
// splash, a black screen, for three seconds.
// Depends on the engine's layers, sprites, labels and draw node. Desktop and
// headless runs only; never part of the game's pages; takes no touches.
#pragma once

#include "engine/scene/LayerGradient.h"

namespace eng {
class Scene;
}

class LaunchPicture : public eng::LayerGradient {
public:
    // Over everything the scene holds, adverts' stand-ins included.
    static constexpr int kZOrder = 200000;
    static constexpr const char* kTitle = "Pet Care";

    static LaunchPicture* create();
    bool init() override;
    // Shows one over the scene on screen (the incoming one during a fade); null
    // (with a log line) when there is no scene.
    static LaunchPicture* showOver(eng::Scene* running);

protected:
    ENG_CREATABLE
    LaunchPicture() = default;

private:
    void addMeadow(const eng::Size& area);
    void addTitle(const eng::Size& area, float baseline);
};
