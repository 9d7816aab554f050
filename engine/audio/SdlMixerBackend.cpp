// SDL2_mixer calls behind the audio backend interface.
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cctype>
#include <climits>
#include <cmath>

#include "engine/audio/Mp3Length.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

namespace eng {
namespace {

// Effects and music take separate paths here. An effect goes through loadChunk, which opens the
// device if needed and decodes into a cache keyed by path, then onto a mixer channel whose slot in
// channelIds_ remembers the id handed out. Later calls turn an id back into a channel through
// channelOf. Music is a single handle, reused while the path stays the same. Calls that only
// control sound do nothing until a play or preload, or open itself, has opened the device.
constexpr const char* kTag = "Audio";
constexpr int kMixFrequency = 22050;  // Hz
constexpr int kMixChannels = 1;
constexpr int kMixChunkFrames = 512;  // about 23 ms a mixing step, as 1024 frames at 44.1 kHz
constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 256;

// Scales 0..1 to the mixer's 0..128 and rounds to the nearest step, so 0.3 gives 38.4 and then 38.
int toMixVolume(float v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }

std::string resolve(const std::string& path) {
    std::string full = FileUtils::instance().fullPathForFilename(path);
    if (full.empty()) ENG_LOGW(kTag, "cannot load %s: no such file", path.c_str());
    return full;
}

bool isMp3Name(const std::string& path) {
    // Without this check the unsigned subtraction below would wrap on a name shorter than four
    // characters.
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".mp3";
}

// The decoder takes an MP3 whose first frames are whole and stops, without an
// error, where the damage begins. An effect (decoded whole) far shorter than the
// file's size and bit rate imply is logged as a damaged file; what decodes still
// plays. Music is streamed, and its length is the decoder's own estimate from the
// size, so this cannot be seen before it plays.
void reportIfCutShort(const std::string& full, double decodedSeconds, const char* what) {
    if (!isMp3Name(full) || decodedSeconds < 0) return;
    const double expected = mp3ExpectedSecondsOfFile(full);
    // Both margins must be passed. With 2.0 s expected, 0.9 s is reported and 1.0 s is not; with
    // 0.15 s expected, 0.06 s stays silent because only 0.09 s is missing.
    if (expected <= 0 || decodedSeconds >= expected * 0.5 || expected - decodedSeconds < 0.1) return;
    ENG_LOGW(kTag,
             "%s %s is damaged: it decodes to %.2f s of the %.2f s its size and bit rate imply; playing what decodes",
             what, full.c_str(), decodedSeconds, expected);
}

// Divides bytes by frame size and rate as the device reports them: 44100 bytes of 16-bit mono at
// 22050 Hz make 1 s. The negative result for an unknown format makes reportIfCutShort skip its
// check.
double chunkSeconds(const Mix_Chunk* chunk) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return -1.0;
    const double bytesPerFrame = static_cast<double>(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
    return chunk->alen / bytesPerFrame / frequency;
}

}  // namespace

SdlMixerBackend::~SdlMixerBackend() {
    if (!opened_) return;
    // Channels stop before their chunks are freed, and chunks and music go before the mixer that
    // plays them is closed.
    Mix_HaltChannel(-1);
    for (auto& [path, cached] : chunks_) Mix_FreeChunk(cached.chunk);
    chunks_.clear();
    freeMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerBackend::open() {
    if (opened_) return true;
    // A failure is remembered, so later plays neither retry the device nor repeat the log line.
    if (openFailed_) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ENG_LOGW(kTag, "no sound: SDL audio cannot start (%s)", SDL_GetError());
        openFailed_ = true;
        return false;
    }
    // Only a warning, since formats other than MP3 can still play.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        ENG_LOGW(kTag, "MP3 decoding is not available (%s)", Mix_GetError());
    // The mixer converts every preloaded effect to its own format, and a session keeps
    // every page's effects: mixing in the game's sound format (22.05 kHz mono, what
    // the generator writes; nothing pans) holds them at a quarter of the size that
    // 44.1 kHz stereo would, with nothing lost.
    if (Mix_OpenAudio(kMixFrequency, AUDIO_S16SYS, kMixChannels, kMixChunkFrames) != 0) {
        ENG_LOGW(kTag, "no sound: the audio device cannot be opened (%s)", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        openFailed_ = true;
        return false;
    }
    // One slot per mixer channel, indexed by channel number. 0 marks a channel that has had no
    // effect, which is why real ids start at 1.
    channelIds_.assign(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
    // setEffectsVolume may have been called before the device existed; the volume it stored takes
    // effect here.
    Mix_Volume(-1, toMixVolume(effectsVolume_));
    opened_ = true;
    return true;
}

void SdlMixerBackend::freeMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
    musicPath_.clear();
}

bool SdlMixerBackend::playMusic(const std::string& path, bool loop, float volume) {
    if (!open()) return false;
    // The same path starts again from the loaded handle, as after stopMusic(false). Any other path
    // frees the old music first, so a failed load leaves none loaded.
    if (!music_ || musicPath_ != path) {
        freeMusic();
        std::string full = resolve(path);
        if (full.empty()) return false;
        music_ = Mix_LoadMUS(full.c_str());
        if (!music_) {
            ENG_LOGW(kTag, "cannot decode music %s: %s", full.c_str(), Mix_GetError());
            return false;
        }
        musicPath_ = path;
    }
    Mix_VolumeMusic(toMixVolume(volume));
    // Once is 1 here, as 0 would mean "not at all" to some mixer versions.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        ENG_LOGW(kTag, "cannot play music %s: %s", path.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void SdlMixerBackend::stopMusic(bool releaseData) {
    if (!opened_) return;
    Mix_HaltMusic();
    if (releaseData) freeMusic();
}

void SdlMixerBackend::pauseMusic() {
    if (opened_) Mix_PauseMusic();
}

void SdlMixerBackend::resumeMusic() {
    if (opened_) Mix_ResumeMusic();
}

void SdlMixerBackend::rewindMusic() {
    if (opened_ && music_) Mix_RewindMusic();
}

bool SdlMixerBackend::isMusicPlaying() const { return opened_ && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0; }

void SdlMixerBackend::setMusicVolume(float volume) {
    if (opened_) Mix_VolumeMusic(toMixVolume(volume));
}

double SdlMixerBackend::musicDurationSeconds() const { return music_ ? Mix_MusicDuration(music_) : -1.0; }

// The device has to be open before decoding, because the mixer converts samples to the device's
// format as it loads them.
Mix_Chunk* SdlMixerBackend::loadChunk(const std::string& path) {
    if (!open()) return nullptr;
    auto it = chunks_.find(path);
    if (it != chunks_.end()) {
        it->second.lastUse = ++useClock_;
        return it->second.chunk;
    }
    std::string full = resolve(path);
    if (full.empty()) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(full.c_str());
    if (!chunk) {
        ENG_LOGW(kTag, "cannot decode effect %s: %s", full.c_str(), Mix_GetError());
        return nullptr;
    }
    reportIfCutShort(full, chunkSeconds(chunk), "effect");
    chunks_.emplace(path, CachedEffect{chunk, ++useClock_});
    decodedBytes_ += chunk->alen;
    // The new chunk is not sounding yet, so it is named here to keep it from being freed before
    // the caller gets it.
    keepWithinBudget(chunk);
    return chunk;
}

bool SdlMixerBackend::isSounding(const Mix_Chunk* chunk) const {
    for (size_t ch = 0; ch < channelIds_.size(); ++ch) {
        int c = static_cast<int>(ch);
        // Mix_GetChunk still names the last chunk after a channel finishes, so Mix_Playing must
        // agree. A paused channel counts as playing, which keeps its samples in memory.
        if (Mix_Playing(c) && Mix_GetChunk(c) == chunk) return true;
    }
    return false;
}

// No channel may be playing the chunk: keepWithinBudget skips those that sound and unloadEffect
// halts them first. The size is subtracted while the chunk can still be read.
void SdlMixerBackend::freeEffect(std::unordered_map<std::string, CachedEffect>::iterator it) {
    decodedBytes_ -= it->second.chunk->alen;
    Mix_FreeChunk(it->second.chunk);
    chunks_.erase(it);
}

// Each pass frees the idle effect with the lowest lastUse until the total fits. The total can stay
// above the budget: with a budget of 100 bytes, 80 sounding and 40 just loaded, nothing may go and
// 120 remain until a later call.
void SdlMixerBackend::keepWithinBudget(const Mix_Chunk* keep) {
    while (decodedBytes_ > effectBudgetBytes_) {
        auto oldest = chunks_.end();
        for (auto it = chunks_.begin(); it != chunks_.end(); ++it) {
            if (it->second.chunk == keep || isSounding(it->second.chunk)) continue;
            if (oldest == chunks_.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
        }
        if (oldest == chunks_.end()) return;  // all that is left is sounding
        ENG_LOGD(kTag, "effect %s let go to stay within %zu bytes", oldest->first.c_str(), effectBudgetBytes_);
        freeEffect(oldest);
    }
}

void SdlMixerBackend::setEffectBudgetBytes(size_t bytes) {
    effectBudgetBytes_ = bytes;
    keepWithinBudget(nullptr);
}

bool SdlMixerBackend::preloadEffect(const std::string& path) { return loadChunk(path) != nullptr; }

// Channel -1 asks for the first free one. When none is free the pool doubles, 16 to 32 and on up
// to 256, and the play is tried once more; at 256 a busy pool gives a negative result.
int SdlMixerBackend::startOnFreeChannel(Mix_Chunk* chunk, bool loop) {
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 && static_cast<int>(channelIds_.size()) < kMaxChannels) {
        int count = Mix_AllocateChannels(static_cast<int>(channelIds_.size()) * 2);
        channelIds_.resize(static_cast<size_t>(count), 0);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    return channel;
}

int SdlMixerBackend::playEffect(const std::string& path, bool loop, float volume) {
    Mix_Chunk* chunk = loadChunk(path);
    if (!chunk) return 0;
    int channel = startOnFreeChannel(chunk, loop);
    if (channel < 0 || channel >= static_cast<int>(channelIds_.size())) {
        ENG_LOGW(kTag, "cannot play %s: %s", path.c_str(), Mix_GetError());
        return 0;
    }
    // The channel is known only once playing has begun, and it may still carry the volume of its
    // previous effect.
    Mix_Volume(channel, toMixVolume(volume));
    int id = nextId_;
    // Wraps to 1 rather than overflowing, and so never hands out 0, which means failure.
    nextId_ = nextId_ == INT_MAX ? 1 : nextId_ + 1;
    channelIds_[static_cast<size_t>(channel)] = id;
    return id;
}

// Finds the channel still playing this id, or -1. If id 7 ended on channel 3, Mix_Playing rules it
// out; once id 20 starts there, the slot no longer holds 7.
int SdlMixerBackend::channelOf(int id) const {
    if (!opened_ || id <= 0) return -1;
    for (size_t ch = 0; ch < channelIds_.size(); ++ch) {
        // A finished channel may since have been reused by a newer id.
        if (channelIds_[ch] == id && Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
    }
    return -1;
}

void SdlMixerBackend::stopEffect(int id) {
    int ch = channelOf(id);
    if (ch >= 0) Mix_HaltChannel(ch);
}

void SdlMixerBackend::pauseEffect(int id) {
    int ch = channelOf(id);
    if (ch >= 0) Mix_Pause(ch);
}

void SdlMixerBackend::resumeEffect(int id) {
    int ch = channelOf(id);
    if (ch >= 0) Mix_Resume(ch);
}

void SdlMixerBackend::pauseAllEffects() {
    if (opened_) Mix_Pause(-1);
}

void SdlMixerBackend::resumeAllEffects() {
    if (opened_) Mix_Resume(-1);
}

void SdlMixerBackend::stopAllEffects() {
    // The slots keep their old ids, which channelOf ignores because the channels no longer play.
    if (opened_) Mix_HaltChannel(-1);
}

void SdlMixerBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    // Changes every channel now allocated; an effect started afterwards takes the volume given to
    // playEffect.
    if (opened_) Mix_Volume(-1, toMixVolume(volume));
}

void SdlMixerBackend::unloadEffect(const std::string& path) {
    auto it = chunks_.find(path);
    if (it == chunks_.end()) return;
    // Freeing samples a channel still reads would crash the mixer thread.
    for (size_t ch = 0; ch < channelIds_.size(); ++ch) {
        int c = static_cast<int>(ch);
        if (Mix_Playing(c) && Mix_GetChunk(c) == it->second.chunk) Mix_HaltChannel(c);
    }
    freeEffect(it);
}

// The data pointer refers to the cached chunk itself, so it holds only until that effect is
// unloaded or let go for the budget. An effect that is not loaded gives null data and zero sizes.
SdlMixerBackend::Samples SdlMixerBackend::effectSamples(const std::string& path) const {
    Samples s;
    auto it = chunks_.find(path);
    if (it == chunks_.end()) return s;
    s.data = it->second.chunk->abuf;
    s.bytes = it->second.chunk->alen;
    uint16_t format = 0;
    Mix_QuerySpec(&s.frequency, &format, &s.channels);
    s.bitsPerSample = SDL_AUDIO_BITSIZE(format);
    s.signedInteger = SDL_AUDIO_ISSIGNED(format) && !SDL_AUDIO_ISFLOAT(format);
    s.nativeByteOrder =
        s.bitsPerSample == 8 || (SDL_AUDIO_ISBIGENDIAN(format) != 0) == (SDL_BYTEORDER == SDL_BIG_ENDIAN);
    return s;
}

}  // namespace eng
