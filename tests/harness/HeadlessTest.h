// The fixture every page test builds on: a headless director at a chosen phone
// screen (one off-screen GL context shared by the whole test binary), on the
// virtual clock (particle seeds restarted, as in a fresh process), with the design
// area fitted as the runners fit it, the assets on the search path, a fresh
// writable folder under /tmp (removed after the test), the recording audio
// backend installed and the director reset after every test. Frames run without
// rasterizing the screen; a screenshot draws the scene as it stands.
// Fingers are given in design points and time moves in 60 Hz frames; advance(1.0)
// is exactly 60 frames and exactly 1000 ms. Depends on host_common and GoogleTest.
// Never sleeps, never opens a window, never touches the player's real saved data.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "host/common/Runtime.h"
#include "tests/harness/LogCapture.h"
#include "tests/harness/PixelChecks.h"
#include "tests/harness/TempFolder.h"

namespace eng::test {

class HeadlessTest : public ::testing::Test {
public:
    // The largest screen a test may ask for (the shared context's size).
    static constexpr int kMaxScreenWidth = 1600;
    static constexpr int kMaxScreenHeight = 2560;

protected:
    // The phone's screen in pixels; override for another size.
    virtual Size screenSize() const { return Size(540, 960); }

    void SetUp() override;
    void TearDown() override;

    host::Runtime& runtime() { return runtime_; }
    // Runs `scene` as the first scene and draws one frame.
    void runScene(Scene* scene);

    // ---- fingers (design points) --------------------------------------------------
    // Press, one frame, release, one frame.
    void tap(const Vec2& point, int finger = 0);
    bool press(int finger, const Vec2& point);
    bool move(int finger, const Vec2& point);
    bool release(int finger, const Vec2& point);
    // A move on every frame of `seconds`; see host::dragAlong. Returns the moves.
    int drag(const std::vector<Vec2>& path, double seconds, int finger = 0);

    // ---- time ---------------------------------------------------------------------
    // Each returns the number of frames run.
    int advance(double seconds);
    int advanceMs(int64_t ms);
    int frames(int count);

    // ---- what is on screen and heard ------------------------------------------------
    // The screen as the last frame drew it (see Runtime::screenshot for an undrawn one).
    Image screenshot() { return runtime_.screenshot(); }
    // Writes the screen to `path` (relative paths go to the writable folder).
    bool saveScreenshot(const std::string& path);
    ::testing::AssertionResult expectPixelNear(const Image& image, const Vec2& designPoint, Color4B want,
                                               int tolerance = 8) {
        return pixelNear(image, designPoint, want, tolerance);
    }
    ::testing::AssertionResult expectRegionNear(const Image& image, const Rect& designRect, Color4B want,
                                                int tolerance = 8, float fraction = 1.0f) {
        return regionNear(image, designRect, want, tolerance, fraction);
    }
    // Frames leave the screen unrasterized (render targets still draw) unless this
    // is turned on: rasterizing on the software driver is most of a page test's time,
    // and a screenshot draws the scene as it stands anyway. On for a test that wants
    // every frame on the screen; off again for the next test.
    void drawScreen(bool on);

    RecordingAudioBackend& audio() { return *audio_; }
    const std::string& writableFolder() const { return writable_; }

    // ---- log lines --------------------------------------------------------------------
    // Keeps every line at Warn and above from now until the end of the test, as
    // "tag: message"; the sink before it comes back when the test ends.
    void captureWarnings();
    bool warned(const std::string& fragment) const { return capture_ && capture_->contains(fragment); }
    std::vector<std::string> warnings() const { return capture_ ? capture_->texts() : std::vector<std::string>{}; }

private:
    host::Runtime runtime_;
    RecordingAudioBackend* audio_ = nullptr;
    std::unique_ptr<TempFolder> scratch_;  // the writable folder, gone with the test
    std::string writable_;
    std::unique_ptr<LogCapture> capture_;  // from captureWarnings() to the end of the test
};

}  // namespace eng::test
