// An audio backend that plays nothing and remembers everything: every call in
// order with its path, volume and id, the music state (playing from a play until
// a stop or pause; a track never ends by itself) and each effect's state. Page
// tests install it to assert what a child would hear.
// With setFailMissingFiles(true) a path not found through FileUtils is refused
// like the real backend would (id 0), so a mistyped sound name fails a test.
// Depends on AudioBackend and FileUtils; never touches a sound device.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

class RecordingAudioBackend : public AudioBackend {
public:
    struct Call {
        std::string op;    // "playMusic", "stopMusic", "playEffect", "setEffectsVolume", ...
        std::string path;  // empty for calls without one
        float volume = 0;  // the volume that call carried or set (0 when none)
        int id = 0;        // the effect id the call returned or addressed
        bool loop = false;
    };
    enum class EffectState { Unknown, Playing, Paused, Stopped };

    void setFailMissingFiles(bool fail) { failMissingFiles_ = fail; }

    const std::vector<Call>& calls() const { return calls_; }
    // Just the op names, for compact sequence checks.
    std::vector<std::string> ops() const;
    void clear() { calls_.clear(); }

    const std::string& musicPath() const { return musicPath_; }
    bool musicPaused() const { return musicPaused_; }
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    EffectState effectState(int id) const;
    std::string effectPath(int id) const;
    // Ids of effects now playing, in start order.
    std::vector<int> playingEffects() const;
    bool isPreloaded(const std::string& path) const;

    bool playMusic(const std::string& path, bool loop, float volume) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void rewindMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    bool preloadEffect(const std::string& path) override;
    int playEffect(const std::string& path, bool loop, float volume) override;
    void stopEffect(int id) override;
    void pauseEffect(int id) override;
    void resumeEffect(int id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    void unloadEffect(const std::string& path) override;

private:
    struct Effect {
        std::string path;
        EffectState state;
    };
    void record(const char* op, const std::string& path = "", float volume = 0, int id = 0, bool loop = false);
    bool fileMissing(const std::string& path) const;
    void moveEffect(int id, EffectState from, EffectState to, const char* op);

    std::vector<Call> calls_;
    bool failMissingFiles_ = false;
    std::string musicPath_;
    bool musicStarted_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::map<int, Effect> effects_;
    std::vector<std::string> preloaded_;
    int nextId_ = 1;
};

}  // namespace eng
