// The engine demo as the runners' application: launch runs the demo scene and
// starts the music; background and foreground pause and resume the director and
// the music the way the game's application object will. Depends on App, the
// director, the audio engine and the demo scene.
#pragma once

#include "host/common/App.h"

namespace eng::host {

class DemoApp : public App {
public:
    bool launch() override;
    void enterBackground() override;
    void enterForeground() override;
};

}  // namespace eng::host
