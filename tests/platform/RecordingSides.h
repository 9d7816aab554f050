// Test helper for any layer above the platform: installs a fresh recording Java
// side in KzUtils and a fresh recording audio backend in the engine's audio engine,
// and hands back both, so a test can assert what was sent and what was heard.
// Depends on RecordingJavaSide, KzUtils and RecordingAudioBackend.
#pragma once

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "platform/bridge/RecordingJavaSide.h"
#include "platform/kzutils/KzUtils.h"

namespace kztest {

struct RecordingSides {
    RecordingJavaSide* java = nullptr;
    eng::RecordingAudioBackend* audio = nullptr;

    // The objects belong to KzUtils and the audio engine; these pointers live until
    // the next install (or setJavaSide / setBackend).
    static RecordingSides install() {
        RecordingSides sides;
        auto java = std::make_unique<RecordingJavaSide>();
        sides.java = java.get();
        KzUtils::setJavaSide(std::move(java));
        auto audio = std::make_unique<eng::RecordingAudioBackend>();
        sides.audio = audio.get();
        eng::AudioEngine::instance().setBackend(std::move(audio));
        return sides;
    }

    // A fresh KzUtils talking to a new recording Java side, started; the page and
    // chrome fixtures begin with this.
    static RecordingJavaSide* restartWithRecordingJavaSide() {
        KzUtils::resetState();
        auto java = std::make_unique<RecordingJavaSide>();
        RecordingJavaSide* raw = java.get();
        KzUtils::setJavaSide(std::move(java));
        KzUtils::start();
        return raw;
    }
};

}  // namespace kztest
