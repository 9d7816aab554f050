// The headless page-test fixture.
#include "tests/harness/HeadlessTest.h"

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/GLContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "host/common/AssetPaths.h"
#include "host/common/FrameSchedule.h"
#include "host/common/Gestures.h"

namespace eng::test {
namespace {

// One context for the binary: GL objects of the director's renderer belong to it,
// so it must outlive every test. Screens smaller than it draw into its corner.
GLContext* sharedContext() {
    // The initialiser runs once, on the first call. If creation fails, the null pointer is kept,
    // so every later SetUp fails at its first check too.
    static std::unique_ptr<GLContext> ctx = [] {
        auto c = GLContext::createHeadless(HeadlessTest::kMaxScreenWidth, HeadlessTest::kMaxScreenHeight);
        if (c) c->makeCurrent();
        return c;
    }();
    return ctx.get();
}

}  // namespace

void HeadlessTest::SetUp() {
    ASSERT_NE(sharedContext(), nullptr) << "no headless GL context (EGL_PLATFORM=surfaceless?)";
    Size screen = screenSize();
    ASSERT_TRUE(screen.width >= 1 && screen.height >= 1 && screen.width <= kMaxScreenWidth &&
                screen.height <= kMaxScreenHeight)
        << "screen " << screen.width << "x" << screen.height << " is outside 1x1.." << kMaxScreenWidth << "x"
        << kMaxScreenHeight;
    Clock::instance().useVirtualTime();
    ParticleSystem::restartDefaultSeeds();  // the same particles whichever tests ran before
    scratch_ = std::make_unique<TempFolder>("petcare-test");
    ASSERT_FALSE(scratch_->empty());
    writable_ = scratch_->slashed();
    auto backend = std::make_unique<RecordingAudioBackend>();
    audio_ = backend.get();
    AudioEngine::instance().setBackend(std::move(backend));
    host::RuntimeConfig config;
    config.screenPixels = screen;
    config.assetsFolder = host::findAssetsFolder(PETCARE_SOURCE_DIR);
    config.writableFolder = writable_;
    ASSERT_TRUE(runtime_.start(config));
    drawScreen(false);  // a screenshot draws what it needs
}

void HeadlessTest::TearDown() {
    capture_.reset();
    drawScreen(true);  // as a runner draws, for whatever uses the context next
    Director::instance().reset();
    // The next test's backend replaces this one; until then nothing may play into a
    // backend the test has stopped looking at.
    AudioEngine::instance().setBackend(std::make_unique<RecordingAudioBackend>());
    audio_ = nullptr;
    scratch_.reset();
    writable_.clear();
}

void HeadlessTest::drawScreen(bool on) {
    if (Renderer* r = Director::instance().getRenderer()) r->setScreenDrawn(on);
}

void HeadlessTest::runScene(Scene* scene) {
    Director::instance().runWithScene(scene);
    frames(1);
}

void HeadlessTest::tap(const Vec2& point, int finger) { host::tapAt(runtime_, finger, point); }
bool HeadlessTest::press(int finger, const Vec2& point) { return runtime_.touches().down(finger, point); }
bool HeadlessTest::move(int finger, const Vec2& point) { return runtime_.touches().move(finger, point); }
bool HeadlessTest::release(int finger, const Vec2& point) { return runtime_.touches().up(finger, point); }

int HeadlessTest::drag(const std::vector<Vec2>& path, double seconds, int finger) {
    return host::dragAlong(runtime_, finger, path, seconds);
}

int HeadlessTest::advance(double seconds) { return runtime_.runVirtual(host::secondsToMicros(seconds)); }
// The runtime counts in microseconds: advanceMs(3100) runs 3,100,000 of them.
int HeadlessTest::advanceMs(int64_t ms) { return runtime_.runVirtual(ms * 1000); }
int HeadlessTest::frames(int count) { return runtime_.runVirtual(host::framesToMicros(count)); }

bool HeadlessTest::saveScreenshot(const std::string& path) {
    // The folder and the path are joined without a separator, so writable_ has to end in '/'. A
    // path starting with '/' is used as it is.
    return runtime_.saveScreenshot(!path.empty() && path[0] == '/' ? path : writable_ + path);
}

void HeadlessTest::captureWarnings() {
    if (!capture_) capture_ = std::make_unique<LogCapture>(LogLevel::Warn);
}

}  // namespace eng::test
