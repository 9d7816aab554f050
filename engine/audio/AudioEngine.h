// The audio engine the game talks to: background music and sound effects by file
// name, with one music volume and one effects volume (0..1). It keeps the volumes
// and checks its input; the sound itself is a backend's job. The backend is
// SDL2_mixer unless another one is installed (tests install the recording one).
// Bad input (an empty name, a volume that is not a number or lies outside 0..1) is
// a log line; an out-of-range volume is clamped, the rest is ignored.
// Depends on AudioBackend and its two implementations. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace eng {

class AudioEngine {
public:
    // Without a backend, SDL2_mixer is made on first use.
    explicit AudioEngine(std::unique_ptr<AudioBackend> backend = nullptr);
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    static AudioEngine& instance();

    // Replaces the backend (the old one stops and closes); null means SDL2_mixer
    // again on next use. The volumes carry over to the new backend.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend();
    // Closes the backend; the next call opens a fresh SDL2_mixer one. The host calls
    // this on the process-wide engine before SDL_Quit, so the device is not closed
    // during static destruction after SDL has gone.
    void end() { setBackend(nullptr); }

    void playBackgroundMusic(const std::string& path, bool loop = true);
    // Keeps the decoded track for a quick replay unless `releaseData`.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying();
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);

    void preloadEffect(const std::string& path);
    // The id of this play, or 0 when nothing plays.
    int playEffect(const std::string& path, bool loop = false);
    void stopEffect(int id);
    void pauseEffect(int id);
    void resumeEffect(int id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);
    void unloadEffect(const std::string& path);

private:
    bool checkPath(const std::string& path, const char* op) const;
    bool checkVolume(float& volume, const char* op) const;

    std::unique_ptr<AudioBackend> backend_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace eng
