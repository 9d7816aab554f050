// What the audio engine needs from a sound system: one music track and any number
// of effects, each effect play identified by an int id (0 = nothing played).
// Volumes reach a backend already clamped to 0..1. Implementations: SDL2_mixer for
// real sound, and a recording backend for tests. A backend must never throw, and
// treats an unknown id as a no-op.
#pragma once

#include <string>

namespace eng {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Music. `path` is the name the game gave; a backend resolves it itself.
    virtual bool playMusic(const std::string& path, bool loop, float volume) = 0;
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void rewindMusic() = 0;
    // Started and neither stopped nor paused (nor, for real sound, at its end).
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    // Effects.
    virtual bool preloadEffect(const std::string& path) = 0;
    virtual int playEffect(const std::string& path, bool loop, float volume) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void pauseEffect(int id) = 0;
    virtual void resumeEffect(int id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
};

}  // namespace eng
