// The browser frame and event loop.
#include "host/web/WebLoop.h"

#include <SDL.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/render/GLContext.h"
#include "engine/scene/Director.h"
#include "host/common/Runtime.h"
#include "host/desktop/MouseFingers.h"
#include "host/game/GameHostApp.h"
#include "host/web/FingerSlots.h"
#include "host/web/WebScreen.h"
#include "host/web/WebStorage.h"
#include "platform/bridge/BrowserJavaSide.h"
#include "platform/kzutils/KzUtils.h"

namespace eng::host {
namespace {

// Runs the game from the browser's callbacks, which all reach one static host object through a
// pointer. runWeb picks the clock, makes the context, the storage watcher and the app, starts the
// runtime and then hands frame to the browser. Each frame drains SDL's events first, so input
// reaches the runtime before it steps, then runs the game, polls the storage and tells the page.
// Mouse and touches share one set of finger numbers, which deliver keeps in step after each mouse
// report.
constexpr int64_t kVirtualStartMs = 1'000'000;

struct WebHost {
    std::unique_ptr<GLContext> context;
    SDL_Window* window = nullptr;
    Runtime runtime;
    std::unique_ptr<GameHostApp> app;
    MouseFingers mouse;
    FingerSlots touches;
    std::unique_ptr<WebStorage> storage;
    bool virtualClock = false;
    int64_t frames = 0;
    bool ended = false;
};

// Set at the top of runWeb, before the app exists, which is why webPageNumber tests app as well as
// host.
WebHost* host = nullptr;

EM_JS(void, page_frame_done, (int frame, int page), {
    if (Module.petcareFrame) Module.petcareFrame(frame, page);
});
EM_JS(void, page_game_ended, (), {
    if (Module.petcareEnded) Module.petcareEnded();
});

Size drawablePixels() {
    FramebufferSize fb = host->context->framebufferSize();
    return Size(static_cast<float>(fb.width), static_cast<float>(fb.height));
}

// Window (CSS) coordinates to canvas pixels.
Vec2 windowToPixels(int x, int y) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(host->window, &ww, &wh);
    Size px = drawablePixels();
    // In a window 400 wide over a canvas of 800 pixels, x = 100 becomes 100 * 800 / 400 = 200. A
    // window size of zero leaves the coordinate unscaled instead of dividing by zero.
    return Vec2(ww > 0 ? x * px.width / ww : x, wh > 0 ? y * px.height / wh : y);
}

void deliver(const std::vector<FingerReport>& reports) {
    TouchInput& t = host->runtime.touches();
    for (const FingerReport& r : reports) {
        switch (r.kind) {
            case FingerReport::Kind::Down: t.downPixels(r.id, r.pixels); break;
            case FingerReport::Kind::Move: t.movePixels(r.id, r.pixels); break;
            case FingerReport::Kind::Up: t.upPixels(r.id, r.pixels); break;
        }
    }
    // Done even when there are no reports. The mouse has already changed its state by now, so a
    // finger it let go is free for the next touch and one it holds is passed over.
    host->touches.holdForMouse(MouseFingers::kMouseFinger, host->mouse.pressed());
    host->touches.holdForMouse(MouseFingers::kMirrorFinger, host->mouse.mirrorDown());
}

bool ctrlHeld() { return (SDL_GetModState() & KMOD_CTRL) != 0; }

void handleFinger(const SDL_TouchFingerEvent& f, Uint32 type) {
    // SDL gives touch places as fractions of the canvas.
    Size px = drawablePixels();
    Vec2 at(f.x * px.width, f.y * px.height);
    TouchInput& t = host->runtime.touches();
    if (type == SDL_FINGERDOWN) {
        int id = host->touches.press(f.fingerId);
        // A touch refused here is unknown to find and release as well, so its moves and its lift
        // are dropped too.
        if (id >= 0) t.downPixels(id, at);
    } else if (type == SDL_FINGERMOTION) {
        int id = host->touches.find(f.fingerId);
        if (id >= 0) t.movePixels(id, at);
    } else {
        int id = host->touches.release(f.fingerId);
        if (id >= 0) t.upPixels(id, at);
    }
}

void handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: handleFinger(e.tfinger, e.type); break;
        // A touch also arrives as a mouse event from SDL; the finger above has it.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                deliver(host->mouse.press(windowToPixels(e.button.x, e.button.y), ctrlHeld()));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                deliver(host->mouse.motion(windowToPixels(e.motion.x, e.motion.y), ctrlHeld()));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                deliver(host->mouse.release(windowToPixels(e.button.x, e.button.y)));
            break;
        case SDL_KEYDOWN:
            // A held key sends further down events; without this a held Escape would call keyBack
            // again and again.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) host->runtime.keyBack();
            else if (e.key.keysym.sym == SDLK_m || e.key.keysym.sym == SDLK_MENU)
                host->runtime.keyMenu();
            else if (e.key.keysym.sym == SDLK_LCTRL || e.key.keysym.sym == SDLK_RCTRL)
                deliver(host->mouse.ctrlChanged(true));
            break;
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_LCTRL || e.key.keysym.sym == SDLK_RCTRL)
                deliver(host->mouse.ctrlChanged(false));
            break;
        default: break;
    }
}

void fitToPage() {
    PageSize page = currentPageSize();
    // The window is resized first because drawablePixels then reads the new canvas. The director
    // and the mouse both get that size in pixels, the unit windowToPixels answers in.
    SDL_SetWindowSize(host->window, page.cssWidth, page.cssHeight);
    Size px = drawablePixels();
    // A canvas without area leaves the last frame size in place.
    if (px.isEmpty()) return;
    Director::instance().setFrameSize(px);
    host->mouse.setWindowSize(px);
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    fitToPage();
    return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (e->hidden) {
        host->runtime.enterBackground();
        // Saved after enterBackground, so a settings change made on the way there is included. In
        // the background frame returns before its poll, so this is the save that counts.
        host->storage->saveIfChanged();
    } else if (host->runtime.inBackground()) {
        host->runtime.enterForeground();
    }
    return EM_FALSE;
}

void frame() {
    if (host->ended) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    // Events are drained above even in the background, so they do not pile up. The frame count
    // stands still, and with it the virtual clock.
    if (host->runtime.inBackground()) return;
    ++host->frames;
    if (host->virtualClock) {
        // On the 60 Hz grid, as the headless runner's frames are.
        Clock& clock = Clock::instance();
        // Worked out from the frame count rather than by adding a rounded step, so rounding does
        // not build up: frame 1 is 16666 us after the start, frame 2 is 33333 and frame 60 exactly
        // 1000000.
        int64_t target = kVirtualStartMs * 1000 + host->frames * 1'000'000 / 60;
        clock.advanceUs(target - clock.nowUs());
    }
    host->runtime.frame();
    host->storage->poll(host->frames);
    page_frame_done(static_cast<int>(host->frames), host->app->pageNumber());
    if (host->runtime.finished()) {
        host->ended = true;
        // The poll looks only every so many frames, so a late change is saved here, before the
        // page hears that the game has ended.
        host->storage->saveIfChanged();
        emscripten_cancel_main_loop();
        page_game_ended();
    }
}

}  // namespace

int runWeb(const WebOptions& o) {
    // Static because the callbacks go on using it after runWeb's stack is gone: the last argument
    // of emscripten_set_main_loop makes that call leave by a JavaScript exception.
    static WebHost instance;
    host = &instance;
    host->virtualClock = o.virtualClock;
    if (o.virtualClock) Clock::instance().useVirtualTime(kVirtualStartMs);
    else
        Clock::instance().useWallTime();

    PageSize page = currentPageSize();
    host->context = GLContext::createWindow("Pet Care", page.cssWidth, page.cssHeight);
    if (!host->context) {
        std::fprintf(stderr, "petcare: no WebGL context in this browser\n");
        return 1;
    }
    // Asks SDL for the window of the current context, so it must follow createWindow.
    host->window = SDL_GL_GetCurrentWindow();
    RuntimeConfig config;
    config.screenPixels = drawablePixels();
    config.assetsFolder = o.assetsFolder;
    config.writableFolder = o.writableFolder;
    // Made before the runtime starts, so its first stamp is the file as the page loaded it and a
    // rewrite during the start counts as a change.
    host->storage = std::make_unique<WebStorage>(o.writableFolder);
    host->app = std::make_unique<GameHostApp>(std::make_unique<BrowserJavaSide>(&KzUtils::nativeSide()));
    if (!host->runtime.start(config) || !host->runtime.launch(*host->app)) {
        std::fprintf(stderr, "petcare: the engine or the game did not start\n");
        return 1;
    }
    host->mouse.setWindowSize(config.screenPixels);
    ENG_LOGI("Web", "screen %gx%g pixels (%dx%d CSS pixels at %.2f), %s clock", config.screenPixels.width,
             config.screenPixels.height, page.cssWidth, page.cssHeight, page.pixelRatio,
             o.virtualClock ? "virtual" : "wall");
    // Registered only once the start has succeeded, since the callbacks use the window, the
    // runtime and the storage without checking them.
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onResize);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    // 0 frames a second: the browser's animation frames pace the loop.
    emscripten_set_main_loop(frame, 0, 1);
    return 0;
}

Runtime* webRuntime() { return host ? &host->runtime : nullptr; }
int webPageNumber() { return host && host->app ? host->app->pageNumber() : 0; }

}  // namespace eng::host
