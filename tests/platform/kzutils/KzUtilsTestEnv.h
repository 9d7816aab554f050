// Shared set-up for the KzUtils tests: one headless GL context per binary, the
// director initialised on it, virtual time, a writable folder of its own under
// /tmp (removed at exit), a recording Java side and a recording audio backend installed fresh for
// every test, KzUtils back at its launch state, and log capture.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/Scheduler.h"
#include "engine/io/FileUtils.h"
#include "engine/io/NotificationCenter.h"
#include "engine/io/Settings.h"
#include "engine/render/GLContext.h"
#include "engine/scene/Director.h"
#include "platform/bridge/RecordingJavaSide.h"
#include "platform/kzutils/KzUtils.h"
#include "tests/harness/LogCapture.h"
#include "tests/harness/TempFolder.h"
#include "tests/platform/RecordingSides.h"

namespace kztest {

constexpr int kScreen = 128;

// The writable folder for the whole binary; made before anything opens the
// settings, removed when the binary exits.
inline const std::string& writableFolder() {
    static eng::test::TempFolder folder("petcare-platform");
    static const std::string slashed = [] {
        eng::FileUtils::instance().setWritablePath(folder.slashed());
        return folder.slashed();
    }();
    return slashed;
}

inline eng::GLContext* sharedContext() {
    static std::unique_ptr<eng::GLContext> ctx = eng::GLContext::createHeadless(kScreen, kScreen);
    if (ctx) ctx->makeCurrent();
    return ctx.get();
}

class KzUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        writableFolder();
        ASSERT_NE(sharedContext(), nullptr) << "no headless GL context (EGL_PLATFORM=surfaceless?)";
        eng::Clock::instance().useVirtualTime();
        eng::Director& d = eng::Director::instance();
        if (!d.isInitialized()) {
            ASSERT_TRUE(d.init(eng::Size(kScreen, kScreen)));
        }
        d.reset();
        d.setFrameSize(eng::Size(kScreen, kScreen));
        d.setDesignResolutionSize(kScreen, kScreen, eng::ResolutionPolicy::ExactFit);
        RecordingSides sides = RecordingSides::install();
        java_ = sides.java;
        audio_ = sides.audio;
        eng::AudioEngine::instance().setBackgroundMusicVolume(1.0f);
        eng::AudioEngine::instance().setEffectsVolume(1.0f);
        eng::Settings::instance().remove("isBGMusicMute");
        eng::Settings::instance().remove("isEffectMute");
        KzUtils::resetState();
        audio_->clear();
    }
    void TearDown() override {
        KzUtils::resetState();
        KzUtils::setJavaSide(nullptr);
        eng::Director::instance().reset();
    }

    // One scheduler tick of `ms` virtual milliseconds, without drawing.
    void tick(int64_t ms = 16) {
        eng::Clock::instance().advanceMs(ms);
        eng::Director::instance().getScheduler().update(static_cast<float>(ms) / 1000.0f);
    }

    RecordingJavaSide* java_ = nullptr;
    eng::RecordingAudioBackend* audio_ = nullptr;
};

}  // namespace kztest
