// Real sound through SDL2_mixer: MP3 and WAV are decoded (music streamed, effects
// decoded whole into chunks and cached by path up to a byte budget), effects share a pool of mixer
// channels that grows when all are busy. The device is opened on the first call
// that needs it; with SDL_AUDIODRIVER=dummy it runs without sound hardware. If the
// device cannot be opened, or a file is missing or cannot be decoded, the call logs
// a line and does nothing (effect id 0).
// Depends on SDL2, SDL2_mixer, FileUtils and Log. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
struct _Mix_Music;  // SDL_mixer's own name for its music handle

namespace eng {

class SdlMixerBackend : public AudioBackend {
public:
    SdlMixerBackend() = default;
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    // Opens the device now; false (logged once) when it cannot be opened.
    bool open();
    bool isOpen() const { return opened_; }

    // The decoded samples of a loaded effect, in the device's format.
    struct Samples {
        const uint8_t* data = nullptr;
        size_t bytes = 0;
        int frequency = 0;
        int channels = 0;
        int bitsPerSample = 0;
        bool signedInteger = false;  // as opposed to unsigned or float samples
        bool nativeByteOrder = false;
    };
    Samples effectSamples(const std::string& path) const;

    // Decoded effects are kept up to this many bytes, as a phone's sound pool holds a
    // bounded amount. Past it, the effects used longest ago that are not sounding are
    // let go; one played again is decoded again. A session registers every page's
    // effects and never unloads them, so without a bound they would all stay decoded.
    static constexpr size_t kDefaultEffectBudgetBytes = 6u << 20;  // the busiest page's effects, and the launch's
    void setEffectBudgetBytes(size_t bytes);
    size_t decodedEffectBytes() const { return decodedBytes_; }
    // Length of the loaded music in seconds, or a negative value when unknown.
    double musicDurationSeconds() const;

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
    struct CachedEffect {
        Mix_Chunk* chunk = nullptr;
        uint64_t lastUse = 0;
    };
    Mix_Chunk* loadChunk(const std::string& path);
    bool isSounding(const Mix_Chunk* chunk) const;
    void freeEffect(std::unordered_map<std::string, CachedEffect>::iterator it);
    void keepWithinBudget(const Mix_Chunk* keep);
    int channelOf(int id) const;
    int startOnFreeChannel(Mix_Chunk* chunk, bool loop);
    void freeMusic();

    bool opened_ = false;
    bool openFailed_ = false;
    _Mix_Music* music_ = nullptr;
    std::string musicPath_;
    std::unordered_map<std::string, CachedEffect> chunks_;
    size_t decodedBytes_ = 0;
    size_t effectBudgetBytes_ = kDefaultEffectBudgetBytes;
    uint64_t useClock_ = 0;
    std::vector<int> channelIds_;  // effect id last started on each channel
    int nextId_ = 1;
    float effectsVolume_ = 1.0f;
};

}  // namespace eng
