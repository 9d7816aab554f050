// The browser runner's loop: the game in the page's canvas (an SDL2 window with a
// WebGL 1 context, which is GL ES 2.0), one frame per animation frame of the
// browser, the mouse and the touch screen as fingers (several touches at once),
// Escape and M as the Android back and menu keys, the page's size and pixel ratio
// as the screen (followed when the window is resized), the page going hidden as the
// app going to the background, and the writable folder kept in the browser's
// storage (WebStorage).
// With a virtual clock (the page's ?clock=virtual, for tests) every animation frame
// is exactly 1/60 s of game time, as in the headless runner, however long the
// browser took to draw it; after each frame the page's Module.petcareFrame(frame,
// page) hook runs, so a test can touch the page between two frames.
// Depends on SDL2, emscripten, Runtime, MouseFingers, FingerSlots, GameHostApp and
// BrowserJavaSide. The browser owns the loop: this returns to it after each frame.
#pragma once

#include <string>

namespace eng::host {

class Runtime;

struct WebOptions {
    bool virtualClock = false;
    std::string assetsFolder = "/assets/";
    std::string writableFolder = "/persist/";
};

// Starts the game and hands the loop to the browser. Returns only when the game
// could not start (the process exit code, 1).
int runWeb(const WebOptions& options);

// The running game, for the page's test hooks: null and 0 before it started.
Runtime* webRuntime();
int webPageNumber();

}  // namespace eng::host
