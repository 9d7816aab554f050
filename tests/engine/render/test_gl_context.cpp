// GLContext: every headless surface draws and reads back real pixels; bad sizes are
// refused; the window context draws in a real window when a display exists (skipped
// in CI, which has none) and fails with a log line when SDL has no video driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/GLContext.h"
#include "engine/render/Renderer.h"
#include "tests/engine/render/GLTestSupport.h"
#include "tests/harness/LogCapture.h"

namespace eng {
namespace {

// Draws a green box over red in a 40x30 target and checks two pixels.
void expectDrawsOnItsOwn(GLContext& ctx) {
    FramebufferSize size = ctx.framebufferSize();
    ASSERT_GT(size.width, 0);
    Renderer r;
    ASSERT_TRUE(r.init());
    Rect all(0, 0, static_cast<float>(size.width), static_cast<float>(size.height));
    r.beginFrame(all, all);
    r.clear(Color4F(1, 0, 0, 1));
    Quad q = test::quadFor(Rect(0, 0, 10, 10), Color4B(0, 255, 0, 255));
    r.drawQuads(&q, 1, nullptr, BlendFunc::disabled(), ShaderProgram::Color);
    r.endFrame();
    Image img = r.readPixels(0, 0, size.width, size.height);
    ASSERT_EQ(img.width(), size.width);
    const uint8_t* bottomLeft = img.pixel(2, size.height - 3);
    const uint8_t* topRight = img.pixel(size.width - 3, 2);
    EXPECT_EQ(bottomLeft[1], 255);
    EXPECT_EQ(bottomLeft[0], 0);
    EXPECT_EQ(topRight[0], 255);
    EXPECT_EQ(topRight[1], 0);
    ctx.swapBuffers();
}

class GLContextHeadless : public ::testing::TestWithParam<HeadlessSurface> {
protected:
    void TearDown() override {
        if (GLContext* shared = test::sharedGLContext()) shared->makeCurrent();
    }
};

TEST_P(GLContextHeadless, DrawsAndReadsBack) {
    auto ctx = GLContext::createHeadless(40, 30, GetParam());
    ASSERT_NE(ctx, nullptr);
    EXPECT_EQ(ctx->framebufferSize().width, 40);
    EXPECT_EQ(ctx->framebufferSize().height, 30);
    if (GetParam() != HeadlessSurface::Auto) {
        EXPECT_EQ(ctx->drawsIntoFramebufferObject(), GetParam() == HeadlessSurface::FramebufferObject);
    }
    ASSERT_TRUE(ctx->makeCurrent());
    expectDrawsOnItsOwn(*ctx);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, GLContextHeadless,
                         ::testing::Values(HeadlessSurface::Auto, HeadlessSurface::Pbuffer,
                                           HeadlessSurface::FramebufferObject),
                         [](const auto& p) {
                             return std::string(p.param == HeadlessSurface::Auto      ? "auto"
                                                : p.param == HeadlessSurface::Pbuffer ? "pbuffer"
                                                                                      : "fbo");
                         });

TEST(GLContext, BadSizesAreRefusedWithALogLine) {
    test::LogCapture log;
    EXPECT_EQ(GLContext::createHeadless(0, 5), nullptr);
    EXPECT_EQ(GLContext::createWindow("x", 5, -1), nullptr);
    EXPECT_EQ(log.count("GLContext", {"bad headless size 0x5"}), 1);
    EXPECT_EQ(log.count("GLContext", {"bad window size 5x-1"}), 1);
}

TEST(GLContext, WindowContextDrawsOnADisplay) {
    // Without a display SDL would fall back to its off-screen driver, which shares and
    // then terminates the process's EGL display; the headless context covers that case.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "no display (run under xvfb-run to open a real window)";
    test::LogCapture log;
    auto win = GLContext::createWindow("render test", 64, 48);
    ASSERT_NE(win, nullptr) << (log.lines().empty() ? "" : log.lines().back().message);
    expectDrawsOnItsOwn(*win);
    win.reset();
    if (GLContext* shared = test::sharedGLContext()) shared->makeCurrent();
}

TEST(GLContext, WindowWithoutAVideoDriverIsNullWithALogLine) {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    test::LogCapture log;
    auto win = GLContext::createWindow("render test", 64, 48);
    if (old) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(win, nullptr);
    EXPECT_EQ(log.count("GLContext", {"SDL video unavailable"}), 1);
    if (GLContext* shared = test::sharedGLContext()) shared->makeCurrent();
}

}  // namespace
}  // namespace eng
