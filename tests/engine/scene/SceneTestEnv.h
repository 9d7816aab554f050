// Shared set-up for the scene tests: one headless GL context for the whole test
// binary, the director initialised on it, virtual time, a clean director for
// every test, and helpers to run frames, read the screen and capture log lines.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/harness/LogCapture.h"

namespace eng::test {

constexpr int kScreen = 256;

inline GLContext* sharedContext() {
    static std::unique_ptr<GLContext> ctx = [] {
        auto c = GLContext::createHeadless(kScreen, kScreen);
        if (c) c->makeCurrent();
        return c;
    }();
    return ctx.get();
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(sharedContext(), nullptr) << "no headless GL context";
        Clock::instance().useVirtualTime();
        Director& d = Director::instance();
        if (!d.isInitialized()) {
            ASSERT_TRUE(d.init(Size(kScreen, kScreen)));
        }
        d.reset();
        d.setFrameSize(Size(kScreen, kScreen));
        d.setDesignResolutionSize(kScreen, kScreen, ResolutionPolicy::ExactFit);
    }
    void TearDown() override {
        capture_.reset();
        Director::instance().reset();
    }

    Director& director() { return Director::instance(); }
    // A fresh empty scene, running.
    Scene* runEmptyScene() {
        Scene* s = Scene::create();
        director().runWithScene(s);
        return s;
    }
    // Advances the virtual clock by `ms`, then runs one frame.
    void frame(int64_t ms = 16) {
        Clock::instance().advanceMs(ms);
        director().mainLoop();
    }
    void frames(int count, int64_t ms) {
        for (int i = 0; i < count; ++i) frame(ms);
    }
    // Screen pixels after the last frame; (x, y) from the top-left corner.
    Image screen() { return director().getRenderer()->readPixels(0, 0, kScreen, kScreen); }
    // The pixel showing design point (x, y) (bottom-left origin, exact fit).
    static const uint8_t* at(const Image& img, int x, int y) { return img.pixel(x, kScreen - 1 - y); }

    // Keeps every line at Warn and above until the end of the test.
    void captureWarnings() {
        if (!capture_) capture_ = std::make_unique<LogCapture>(LogLevel::Warn);
    }
    bool warned(const std::string& fragment) const { return capture_ && capture_->contains(fragment); }

    std::unique_ptr<LogCapture> capture_;
};

// Any node class with its lifecycle calls written to a shared log as "name.call".
template <typename Base>
class Logged : public Base {
public:
    static Logged* create(std::string name, std::vector<std::string>* log) {
        auto* n = createAutoreleased<Logged>();
        n->name_ = std::move(name);
        n->log_ = log;
        return n;
    }
    void onEnter() override {
        note("enter");
        Base::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("didFinish");
        Base::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        note("willExit");
        Base::onExitTransitionDidStart();
    }
    void onExit() override {
        note("exit");
        Base::onExit();
    }
    void cleanup() override {
        note("cleanup");
        Base::cleanup();
    }

protected:
    ENG_CREATABLE
    Logged() = default;

private:
    void note(const char* what) {
        if (log_) log_->push_back(name_ + "." + what);
    }
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

// A picture of solid colours, `cols` x `rows` cells of `cell` pixels, row-major from the top-left.
inline Texture2D* makeCheckerTexture(const std::vector<Color4B>& cells, int cols, int rows, int cell = 1) {
    Image img(cols * cell, rows * cell);
    for (int y = 0; y < rows * cell; ++y)
        for (int x = 0; x < cols * cell; ++x) {
            const Color4B& c = cells[static_cast<size_t>((y / cell) * cols + x / cell)];
            uint8_t* p = &img.data()[(static_cast<size_t>(y) * img.width() + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    Texture2D* t = Texture2D::createWithImage(img);
    if (t) t->setAntiAlias(false);
    return t;
}

// Channel-wise comparison with a tolerance, printable on failure.
inline ::testing::AssertionResult pixelNear(const uint8_t* p, Color4B want, int tol = 3) {
    auto off = [tol](int a, int b) { return a - b > tol || b - a > tol; };
    if (off(p[0], want.r) || off(p[1], want.g) || off(p[2], want.b) || off(p[3], want.a))
        return ::testing::AssertionFailure()
               << "pixel (" << int(p[0]) << "," << int(p[1]) << "," << int(p[2]) << "," << int(p[3]) << ") want ("
               << int(want.r) << "," << int(want.g) << "," << int(want.b) << "," << int(want.a) << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace eng::test
