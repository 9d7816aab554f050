// Shared set-up for the game-layer tests: one headless GL context per binary big
// enough for every phone we try, the runner's own Runtime on virtual time (so
// frames, taps and waits are exactly what the runners do), the repo's assets, a
// scratch writable folder (removed at exit), a recording Java side and a recording audio backend
// fresh for every test, and the game's process-wide state back at launch values.
// Also a page for the numbers whose real pages are not built yet.
// Not on eng::test::HeadlessTest: that fixture gives each test a fresh writable
// folder and deletes it afterwards, while the process-wide settings store stays
// bound to the first test's file, and these tests check settings on disk.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/BuiltInPages.h"
#include "app/GameApplication.h"
#include "services/Common.h"
#include "pages/loading/Loading.h"
#include "services/PageCatalog.h"
#include "services/PageFlow.h"
#include "services/ScreenScale.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/io/Settings.h"
#include "engine/render/GLContext.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "host/common/AssetPaths.h"
#include "host/common/Runtime.h"
#include "pages/base/PBase.h"
#include "platform/bridge/RecordingJavaSide.h"
#include "platform/kzutils/KzUtils.h"
#include "tests/harness/GameGlobals.h"
#include "tests/harness/LogCapture.h"
#include "tests/harness/TempFolder.h"

namespace apptest {

constexpr int kMaxScreenWidth = 1536;
constexpr int kMaxScreenHeight = 2340;

inline eng::GLContext* sharedContext() {
    static std::unique_ptr<eng::GLContext> ctx = eng::GLContext::createHeadless(kMaxScreenWidth, kMaxScreenHeight);
    if (ctx) ctx->makeCurrent();
    return ctx.get();
}

// One writable folder for the binary, removed when the binary exits.
inline const std::string& scratchFolder() {
    static eng::test::TempFolder folder("petcare-app-tests");
    static const std::string slashed = folder.empty() ? "" : folder.slashed();
    return slashed;
}

// A page that answers a given number and records its back hook; it stands in for
// the pages 102 to 106 in the navigation tests.
class NumberedPage : public PBase {
public:
    static NumberedPage* create(int number) {
        NumberedPage* page = eng::createAutoreleased<NumberedPage>();
        if (page) page->number_ = number;
        return page;
    }
    static eng::Scene* scene(int number) {
        eng::Scene* s = eng::Scene::create();
        s->addChild(create(number));
        return s;
    }
    int getPageNumber() override { return number_; }
    void onBackClick() override { ++backClicks; }
    int backClicks = 0;

protected:
    ENG_CREATABLE
    NumberedPage() = default;

private:
    int number_ = 107;
};

class AppTest : public ::testing::Test {
protected:
    void SetUp() override { startAt(540, 960); }

    // (Re)starts the engine as a runner does, on a phone of the given pixels.
    void startAt(int width, int height) {
        ASSERT_NE(sharedContext(), nullptr) << "no headless GL context (EGL_PLATFORM=surfaceless?)";
        ASSERT_FALSE(scratchFolder().empty());
        eng::Clock::instance().useVirtualTime();
        eng::host::RuntimeConfig config;
        config.screenPixels = eng::Size(static_cast<float>(width), static_cast<float>(height));
        config.assetsFolder = std::string(PETCARE_SOURCE_DIR) + "/assets";
        config.writableFolder = scratchFolder();
        ASSERT_TRUE(runtime.start(config));
        auto java = std::make_unique<RecordingJavaSide>();
        java_ = java.get();
        KzUtils::setJavaSide(std::move(java));
        auto audio = std::make_unique<eng::RecordingAudioBackend>();
        audio_ = audio.get();
        eng::AudioEngine::instance().setBackend(std::move(audio));
        steps_.clear();
        actionsNoted_ = soundsNoted_ = 0;
        eng::test::resetGameGlobals();
    }

    void TearDown() override {
        eng::Director::instance().reset();
        eng::test::resetGameGlobals();
        KzUtils::setJavaSide(nullptr);
    }

    // Stand-in pages for the game page numbers from `first` to `last` (by default
    // those with no real page yet). Each notes its build in the step log.
    void registerStandInPages(int first = 102, int last = 106) {
        for (int n = first; n <= last; ++n)
            PageCatalog::setMaker(n, [this, n] {
                noteStep("build " + std::to_string(n));
                return NumberedPage::scene(n);
            });
    }
    // Counts the spa foam resets the flow asks for, noting each in the step log.
    void countFoamResets() {
        foamResets = 0;
        PageFlow::setSpaFoamReset([this] {
            ++foamResets;
            noteStep("foam reset");
        });
    }

    // What the flow did, in order: stand-in page builds, foam resets, the flow's
    // Java actions ("action 51") and the sounds it started or stopped ("music
    // sound/....mp3", "effect ...", "stop music"). Actions and sounds are read from
    // their recorders whenever a build or a reset is noted, so each lands on the
    // right side of it. forgetSteps() with the recorders cleared starts afresh.
    std::vector<std::string> stepsSoFar() {
        catchUpSteps();
        return steps_;
    }
    void noteStep(const std::string& step) {
        catchUpSteps();
        steps_.push_back(step);
    }
    void forgetSteps() {
        java_->clear();
        audio_->clear();
        foamResets = 0;
        steps_.clear();
        actionsNoted_ = soundsNoted_ = 0;
    }

    // Runs `scene` as the first scene, as launch does.
    void runScene(eng::Scene* scene) { eng::Director::instance().runWithScene(scene); }

    // Exact waits in 60 Hz frames, as the runners do.
    void advanceMs(int64_t ms) { runtime.runVirtual(ms * 1000); }
    void frame() { runtime.runVirtual(16667); }

    void tap(const eng::Vec2& point) {
        runtime.touches().down(1, point);
        frame();
        runtime.touches().up(1, point);
        frame();
    }

    eng::Scene* running() const { return eng::Director::instance().getRunningScene(); }
    // The page of the scene on screen (the incoming one during a fade).
    PBase* currentPage() const {
        eng::Scene* s = running();
        if (auto* fade = dynamic_cast<eng::TransitionScene*>(s)) s = fade->getInScene();
        if (!s || s->getChildren().empty()) return nullptr;
        return dynamic_cast<PBase*>(s->getChildren().front());
    }
    int currentPageNumber() const {
        PBase* page = currentPage();
        return page ? page->getPageNumber() : -1;
    }

    std::vector<int> actionsSent() const {
        std::vector<int> out;
        for (const auto& c : java_->calls())
            if (c.kind != RecordingJavaSide::Kind::ReturnsString) out.push_back(c.action);
        return out;
    }
    // The actions of the flow itself: without the banner and more-games requests
    // (12, 13, 19, 20) that every page makes while it is being built.
    std::vector<int> flowActionsSent() const {
        std::vector<int> out;
        for (int a : actionsSent())
            if (a != 12 && a != 13 && a != 19 && a != 20) out.push_back(a);
        return out;
    }
    // The payload of the first call with this action ("" when there is none).
    std::string payloadOf(int action) const {
        for (const auto& c : java_->calls())
            if (c.action == action) return c.payload;
        return "";
    }
    std::vector<std::string> musicStarted() const {
        std::vector<std::string> out;
        for (const auto& c : audio_->calls())
            if (c.op == "playMusic") out.push_back(c.path);
        return out;
    }

    eng::host::Runtime runtime;
    RecordingJavaSide* java_ = nullptr;
    eng::RecordingAudioBackend* audio_ = nullptr;
    int foamResets = 0;

private:
    void catchUpSteps() {
        // A test that swaps the recording Java side out sets java_ to null.
        const std::vector<int> actions = java_ ? flowActionsSent() : std::vector<int>{};
        for (size_t i = actionsNoted_; i < actions.size(); ++i)
            steps_.push_back("action " + std::to_string(actions[i]));
        actionsNoted_ = actions.size();
        const auto& sounds = audio_->calls();
        for (size_t i = soundsNoted_; i < sounds.size(); ++i) {
            if (sounds[i].op == "playMusic") steps_.push_back("music " + sounds[i].path);
            if (sounds[i].op == "playEffect") steps_.push_back("effect " + sounds[i].path);
            if (sounds[i].op == "stopMusic") steps_.push_back("stop music");
        }
        soundsNoted_ = sounds.size();
    }

    std::vector<std::string> steps_;
    size_t actionsNoted_ = 0;
    size_t soundsNoted_ = 0;
};

}  // namespace apptest
