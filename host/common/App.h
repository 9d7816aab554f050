// What a runner drives: the application object. The runner sets up the engine
// (GL context, director, design resolution, asset and writable folders) and then
// calls launch() once, enterBackground()/enterForeground() when the app leaves and
// returns, and onFrame() before every frame. The game's application object plugs
// in here; until it exists the engine demo does. Interface only; no dependencies.
// An App must never run its own loop or sleep: the runner owns time.
#pragma once

#include <memory>

namespace eng::host {

class App {
public:
    virtual ~App() = default;
    // Builds and runs the first scene. False means the app cannot start; the
    // runner then exits with an error.
    virtual bool launch() = 0;
    // The app went to the background (the phone's home key, a call, a minimised
    // window): the app pauses its director and its music.
    virtual void enterBackground() = 0;
    // The app came back.
    virtual void enterForeground() = 0;
    // Called before each frame with the time since the previous one.
    virtual void onFrame(float dt) {}
    // The number of the page on screen, for run reports; 0 when there is none
    // (the splash, or an app without numbered pages).
    virtual int pageNumber() const { return 0; }
    // While set, a quit request the app makes is turned down, as a child answering
    // "no" to "really quit?"; a runner's random play keeps the app alive this way.
    virtual void setDeclineQuit(bool) {}
    // Set before launch: false leaves adverts out entirely (recordings and tests).
    virtual void setAdvertsShown(bool) {}
};

// The application this build runs, linked in by the runner (the engine demo for now).
std::unique_ptr<App> createApplication();

}  // namespace eng::host
