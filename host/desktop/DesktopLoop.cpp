// The desktop event and frame loop.
#include "host/desktop/DesktopLoop.h"

#include <SDL.h>

#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/render/GLContext.h"
#include "host/common/Runtime.h"
#include "host/desktop/MouseFingers.h"

namespace eng::host {
namespace {

// Runs the game in an SDL window until the window closes or the runtime reports that it has
// finished. runDesktop opens the GL context, starts the runtime and launches the app, then on each
// turn handles the waiting events before drawing one frame. Mouse positions become drawable
// pixels, pass through MouseFingers, and come back as finger reports that deliver hands to the
// runtime's touches. While the runtime is in the background the loop only handles events.
constexpr Uint32 kFrameMs = 1000 / 60;

struct Window {
    GLContext* context;
    SDL_Window* sdl;
    // Window coordinates to drawable pixels (they differ on high-density screens).
    Vec2 toPixels(int x, int y) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(sdl, &ww, &wh);
        FramebufferSize fb = context->framebufferSize();
        // A window reported with zero size gets a scale of 1 instead of a division by zero. A
        // 400-wide window with an 800-wide framebuffer gives 2, so x = 100 becomes pixel 200.
        float sx = ww > 0 ? static_cast<float>(fb.width) / ww : 1, sy = wh > 0 ? static_cast<float>(fb.height) / wh : 1;
        return Vec2(x * sx, y * sy);
    }
};

bool ctrlHeld() { return (SDL_GetModState() & KMOD_CTRL) != 0; }

// Reports go out in the order MouseFingers lists them, since one mouse event can yield several.
void deliver(Runtime& runtime, const std::vector<FingerReport>& reports) {
    for (const FingerReport& r : reports) {
        switch (r.kind) {
            case FingerReport::Kind::Down: runtime.touches().downPixels(r.id, r.pixels); break;
            case FingerReport::Kind::Move: runtime.touches().movePixels(r.id, r.pixels); break;
            case FingerReport::Kind::Up: runtime.touches().upPixels(r.id, r.pixels); break;
        }
    }
}

// False when the loop should end.
bool handle(const SDL_Event& e, Runtime& runtime, MouseFingers& mouse, const Window& w) {
    switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) runtime.enterBackground();
            // The background check keeps a restore that follows no minimise, such as one after
            // maximising, from entering the foreground twice.
            if (e.window.event == SDL_WINDOWEVENT_RESTORED && runtime.inBackground()) runtime.enterForeground();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT)
                deliver(runtime, mouse.press(w.toPixels(e.button.x, e.button.y), ctrlHeld()));
            break;
        case SDL_MOUSEMOTION: deliver(runtime, mouse.motion(w.toPixels(e.motion.x, e.motion.y), ctrlHeld())); break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) deliver(runtime, mouse.release(w.toPixels(e.button.x, e.button.y)));
            break;
        case SDL_KEYDOWN:
            // A held key repeats its down event; skipping repeats makes one press count as one
            // back, menu or Ctrl change.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) runtime.keyBack();
            else if (e.key.keysym.sym == SDLK_m || e.key.keysym.sym == SDLK_MENU)
                runtime.keyMenu();
            else if (e.key.keysym.sym == SDLK_LCTRL || e.key.keysym.sym == SDLK_RCTRL)
                deliver(runtime, mouse.ctrlChanged(true));
            break;
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_LCTRL || e.key.keysym.sym == SDLK_RCTRL)
                deliver(runtime, mouse.ctrlChanged(false));
            break;
        default: break;
    }
    return true;
}

}  // namespace

int runDesktop(const HostOptions& o) {
    Clock::instance().useWallTime();
    auto context = GLContext::createWindow("Pet Care", o.width, o.height);
    if (!context) {
        std::fprintf(stderr, "petcare: cannot open a GL ES 2.0 window (no display? try scripts/run.sh headless)\n");
        return 1;
    }
    SDL_Window* sdl = SDL_GL_GetCurrentWindow();
    Window window{context.get(), sdl};
    FramebufferSize fb = context->framebufferSize();
    RuntimeConfig config;
    config.screenPixels = Size(static_cast<float>(fb.width), static_cast<float>(fb.height));
    Runtime runtime;
    auto app = createApplication();
    // Must come before launch, because the app reads this setting while launching.
    if (app) app->setAdvertsShown(!o.noAdverts);
    // The order matters: the runtime starts first, and the app is launched only if that worked and
    // the app exists.
    if (!runtime.start(config) || !app || !runtime.launch(*app)) {
        std::fprintf(stderr, "petcare: the engine or the app did not start\n");
        return 1;
    }
    MouseFingers mouse(config.screenPixels);
    bool running = true;
    while (running && !runtime.finished()) {
        Uint32 frameStart = SDL_GetTicks();
        SDL_Event e;
        // In the background nothing is drawn: wait for the window to come back.
        if (runtime.inBackground() && SDL_WaitEventTimeout(&e, 250)) running = handle(e, runtime, mouse, window);
        while (running && SDL_PollEvent(&e)) running = handle(e, runtime, mouse, window);
        // Skips drawing as soon as an event ends the loop or sends the game to the background; the
        // loop condition is then checked again.
        if (!running || runtime.inBackground()) continue;
        runtime.frame();
        context->swapBuffers();
        Uint32 spent = SDL_GetTicks() - frameStart;
        // kFrameMs is 16 after integer division, so a frame that took 5 ms sleeps for 11. The test
        // also keeps the unsigned subtraction from wrapping when a frame runs long.
        if (spent < kFrameMs) SDL_Delay(kFrameMs - spent);  // when vsync is off
    }
    // The runtime was launched with a reference to the app, so it shuts down while the app still
    // exists.
    runtime.shutdown();
    app.reset();
    return 0;
}

}  // namespace eng::host
