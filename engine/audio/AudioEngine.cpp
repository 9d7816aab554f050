// Input checks and volume bookkeeping in front of the audio backend.
#include "engine/audio/AudioEngine.h"

#include <cmath>

#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Log.h"

namespace eng {

// Calls from the game pass through here to a backend that is created on first need. Names and
// volumes are checked before the backend is asked for, so rejected input does not open one. Both
// volumes live in this object and therefore outlast any backend; they are handed on with each play
// and again when a backend is installed.
AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

// The assignment destroys the old backend, so a reference obtained earlier from backend() must not
// be used afterwards. With null there is nothing to configure, and the stored volumes wait for the
// next backend.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
    if (!backend_) return;
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

AudioBackend& AudioEngine::backend() {
    if (!backend_) {
        backend_ = std::make_unique<SdlMixerBackend>();
        // Only the effects volume is pushed here, as playMusic carries the music volume with each
        // call.
        backend_->setEffectsVolume(effectsVolume_);
    }
    return *backend_;
}

bool AudioEngine::checkPath(const std::string& path, const char* op) const {
    if (!path.empty()) return true;
    ENG_LOGW("Audio", "%s: empty file name ignored", op);
    return false;
}

bool AudioEngine::checkVolume(float& volume, const char* op) const {
    // NaN has to be tested first, because it compares false with both limits and would otherwise
    // pass as valid.
    if (std::isnan(volume)) {
        ENG_LOGW("Audio", "%s: volume is not a number; ignored", op);
        return false;
    }
    if (volume < 0.0f || volume > 1.0f) {
        ENG_LOGW("Audio", "%s: volume %g outside 0..1; clamped", op, static_cast<double>(volume));
        volume = volume < 0.0f ? 0.0f : 1.0f;
    }
    return true;
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    if (checkPath(path, "playBackgroundMusic")) backend().playMusic(path, loop, musicVolume_);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) { backend().stopMusic(releaseData); }
void AudioEngine::pauseBackgroundMusic() { backend().pauseMusic(); }
void AudioEngine::resumeBackgroundMusic() { backend().resumeMusic(); }
void AudioEngine::rewindBackgroundMusic() { backend().rewindMusic(); }
bool AudioEngine::isBackgroundMusicPlaying() { return backend().isMusicPlaying(); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    if (!checkVolume(volume, "setBackgroundMusicVolume")) return;
    // Stored before it is forwarded, so the level is kept for later plays even if the backend has
    // no open device yet.
    musicVolume_ = volume;
    backend().setMusicVolume(volume);
}

void AudioEngine::preloadEffect(const std::string& path) {
    if (checkPath(path, "preloadEffect")) backend().preloadEffect(path);
}

int AudioEngine::playEffect(const std::string& path, bool loop) {
    if (!checkPath(path, "playEffect")) return 0;
    return backend().playEffect(path, loop, effectsVolume_);
}

void AudioEngine::stopEffect(int id) {
    // An id of 0 is what playEffect returns when nothing plays, so callers may pass its result
    // back unchecked.
    if (id > 0) backend().stopEffect(id);
}
void AudioEngine::pauseEffect(int id) {
    if (id > 0) backend().pauseEffect(id);
}
void AudioEngine::resumeEffect(int id) {
    if (id > 0) backend().resumeEffect(id);
}
void AudioEngine::pauseAllEffects() { backend().pauseAllEffects(); }
void AudioEngine::resumeAllEffects() { backend().resumeAllEffects(); }
void AudioEngine::stopAllEffects() { backend().stopAllEffects(); }

void AudioEngine::setEffectsVolume(float volume) {
    if (!checkVolume(volume, "setEffectsVolume")) return;
    effectsVolume_ = volume;
    backend().setEffectsVolume(volume);
}

void AudioEngine::unloadEffect(const std::string& path) {
    if (checkPath(path, "unloadEffect")) backend().unloadEffect(path);
}

}  // namespace eng
