// Engine start-up, the frame step, background and foreground.
#include "host/common/Runtime.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/touch/KeypadDispatcher.h"
#include "host/common/AssetPaths.h"
#include "host/common/FrameSchedule.h"

namespace eng::host {

// Drives the director, clock, files and touches for a runner. start prepares them and clears the
// app, the flags and the last frame time, so it has to come before launch, which attaches the app.
// frame does one step, and runVirtual and runPaced repeat it along the grid from frameEnds until
// the director has ended. app_ is borrowed: launch sets it, and shutdown drops it after stopping
// the director.
bool Runtime::start(const RuntimeConfig& config) {
    if (config.screenPixels.isEmpty()) {
        ENG_LOGE("Host", "start: the screen %gx%g has no area", config.screenPixels.width, config.screenPixels.height);
        return false;
    }
    Director& d = Director::instance();
    if (d.isInitialized()) {
        d.reset();
    } else if (!d.init(config.screenPixels)) {
        return false;
    }
    // Fingers held before the reset mean nothing to the director now, so they are dropped without
    // a cancel report.
    touches_.forget();
    d.setFrameSize(config.screenPixels);
    d.setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::NoBorder);
    d.setAnimationInterval(1.0 / kFramesPerSecond);

    assets_ = config.assetsFolder.empty() ? findAssetsFolder(executableFolder()) : config.assetsFolder;
    if (!assets_.empty() && assets_.back() != '/') assets_ += '/';
    FileUtils& files = FileUtils::instance();
    files.setSearchPaths(assets_.empty() ? std::vector<std::string>{} : std::vector<std::string>{assets_});
    if (!config.writableFolder.empty()) files.setWritablePath(config.writableFolder);
    FileUtils::createDirectories(files.getWritablePath());

    app_ = nullptr;
    background_ = false;
    framed_ = false;
    // -1 means no frame yet, which makes the first dt 0 instead of the clock's whole reading.
    lastFrameUs_ = -1;
    return true;
}

bool Runtime::launch(App& app) {
    // Set before the call so that app() already answers while the app launches; taken back if it
    // refuses.
    app_ = &app;
    if (!app.launch()) {
        ENG_LOGE("Host", "the app refused to launch");
        app_ = nullptr;
        return false;
    }
    return true;
}

void Runtime::frame() {
    int64_t now = Clock::instance().nowUs();
    // Seconds since the previous frame, 0 for the first one or when the clock has gone backwards,
    // so the app never sees a negative step.
    float dt = lastFrameUs_ < 0 || now < lastFrameUs_ ? 0.0f : static_cast<float>((now - lastFrameUs_) / 1e6);
    // Updated in the background as well, so if frames keep running there, the first one after the
    // return gets a normal dt and not the whole pause.
    lastFrameUs_ = now;
    if (app_ && !background_) app_->onFrame(dt);
    Director& d = Director::instance();
    // Read before mainLoop, since the loop may itself end or stop the director.
    bool drew = d.isAnimating() && !d.isEnded();
    d.mainLoop();
    framed_ = framed_ || drew;
    if (observer_) observer_();
}

int Runtime::runVirtual(int64_t totalUs, const std::function<void(int, int)>& beforeFrame) {
    Clock& clock = Clock::instance();
    if (clock.mode() != Clock::Mode::Virtual) {
        ENG_LOGW("Host", "runVirtual: the clock runs on wall time; no frames run");
        return 0;
    }
    std::vector<int64_t> ends = frameEnds(totalUs);
    int64_t done = 0;
    int count = static_cast<int>(ends.size());
    for (int i = 0; i < count; ++i) {
        // After a quit the frames would only pretend to run.
        if (finished()) return i;
        // The ends count from the start of the stretch, so the clock moves by differences: ends
        // 16666, 33333, 50000 give steps of 16666, 16667 and 16667.
        clock.advanceUs(ends[static_cast<size_t>(i)] - done);
        done = ends[static_cast<size_t>(i)];
        if (beforeFrame) beforeFrame(i, count);
        frame();
    }
    return count;
}

int Runtime::run(int64_t totalUs, const std::function<void(int, int)>& beforeFrame) {
    if (Clock::instance().mode() == Clock::Mode::Virtual) return runVirtual(totalUs, beforeFrame);
    return runPaced(totalUs, beforeFrame);
}

int Runtime::runPaced(int64_t totalUs, const std::function<void(int, int)>& beforeFrame) {
    if (!pacer_) {
        ENG_LOGW("Host", "run: wall time without a pacer; no frames run");
        return 0;
    }
    Clock& clock = Clock::instance();
    std::vector<int64_t> ends = frameEnds(totalUs);
    int count = static_cast<int>(ends.size());
    // Every slot is measured from this one reading, so a late frame does not push back the ones
    // after it.
    int64_t start = clock.nowUs();
    int ran = 0;
    for (int i = 0; i < count && !finished(); ++i) {
        int64_t now = clock.nowUs();
        // With ends 16666, 33333 and 50000 and the clock 40000 past the start, slot 0 is dropped
        // because 33333 has passed, and slot 1 runs at once because 50000 has not. beforeFrame is
        // not called for a dropped slot, so its index can jump.
        if (i + 1 < count && now >= start + ends[static_cast<size_t>(i) + 1]) continue;  // this slot is gone
        int64_t due = start + ends[static_cast<size_t>(i)];
        if (now < due) pacer_(due);
        if (beforeFrame) beforeFrame(i, count);
        frame();
        ++ran;
    }
    return ran;
}

void Runtime::enterBackground() {
    if (background_) {
        ENG_LOGW("Host", "enterBackground: already in the background");
        return;
    }
    background_ = true;
    // A phone cancels the fingers that were down when the app leaves.
    touches_.cancelAll();
    if (app_) app_->enterBackground();
}

void Runtime::enterForeground() {
    if (!background_) {
        ENG_LOGW("Host", "enterForeground: not in the background");
        return;
    }
    background_ = false;
    if (app_) app_->enterForeground();
}

void Runtime::keyBack() { Director::instance().getKeypadDispatcher().dispatchBack(); }
void Runtime::keyMenu() { Director::instance().getKeypadDispatcher().dispatchMenu(); }

bool Runtime::finished() const { return Director::instance().isEnded(); }

Image Runtime::screenshot() const {
    Director& d = Director::instance();
    if (!framed_ || !d.getRenderer()) {
        ENG_LOGW("Host", "screenshot: no frame has been drawn yet");
        return Image();
    }
    Rect vp = d.designResolution().clippedViewport();
    Renderer& r = *d.getRenderer();
    const bool undrawn = !r.screenDrawn();
    if (undrawn) {
        // The scene as it stands is what the last frame would have put on the screen.
        r.setScreenDrawn(true);
        d.redrawScreen();
    }
    Image shot = r.readPixels(0, 0, static_cast<int>(vp.size.width), static_cast<int>(vp.size.height));
    // Put back only after the pixels are read, so later frames stay undrawn as the runner chose.
    if (undrawn) r.setScreenDrawn(false);
    return shot;
}

bool Runtime::saveScreenshot(const std::string& path) const {
    Image shot = screenshot();
    // The case of no drawn frame has already been logged by screenshot().
    if (shot.empty()) return false;
    if (!shot.saveToFile(path)) {
        ENG_LOGW("Host", "cannot write the screenshot to %s", path.c_str());
        return false;
    }
    return true;
}

void Runtime::shutdown() {
    Director& d = Director::instance();
    // The app may have ended the director itself by quitting.
    if (!d.isEnded()) d.end();
    // A run that stopped before its first frame never drained what launch made.
    AutoreleasePool::current().drain();
    AudioEngine::instance().end();
    app_ = nullptr;
}

}  // namespace eng::host
