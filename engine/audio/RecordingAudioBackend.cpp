// The recording backend's bookkeeping.
#include "engine/audio/RecordingAudioBackend.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

namespace eng {

// Calls are appended to a log and also applied to a small model of the music and the effects, so a
// test can check either the sequence or the resulting state. Ids come from a rising counter and
// their entries are not removed, which keeps a stopped effect distinct from an unknown id. No time
// passes in the model: an effect that does not loop still counts as playing until something pauses
// or stops it. Clearing the log leaves the model as it was.
void RecordingAudioBackend::record(const char* op, const std::string& path, float volume, int id, bool loop) {
    calls_.push_back(Call{op, path, volume, id, loop});
}

std::vector<std::string> RecordingAudioBackend::ops() const {
    std::vector<std::string> out;
    for (auto& c : calls_) out.push_back(c.op);
    return out;
}

// With the check switched off, every path counts as present, so tests can use names that have no
// file behind them.
bool RecordingAudioBackend::fileMissing(const std::string& path) const {
    if (!failMissingFiles_ || FileUtils::instance().isFileExist(path)) return false;
    ENG_LOGW("Audio", "cannot load %s: no such file", path.c_str());
    return true;
}

RecordingAudioBackend::EffectState RecordingAudioBackend::effectState(int id) const {
    auto it = effects_.find(id);
    return it == effects_.end() ? EffectState::Unknown : it->second.state;
}

std::string RecordingAudioBackend::effectPath(int id) const {
    auto it = effects_.find(id);
    return it == effects_.end() ? "" : it->second.path;
}

std::vector<int> RecordingAudioBackend::playingEffects() const {
    std::vector<int> ids;
    // The map is ordered by id and ids only count up, so walking it gives start order.
    for (auto& [id, e] : effects_)
        if (e.state == EffectState::Playing) ids.push_back(id);
    return ids;
}

bool RecordingAudioBackend::isPreloaded(const std::string& path) const {
    return std::find(preloaded_.begin(), preloaded_.end(), path) != preloaded_.end();
}

bool RecordingAudioBackend::playMusic(const std::string& path, bool loop, float volume) {
    // Logged before the file check, so a refused call still shows in the sequence. A refusal
    // leaves the earlier track and its state as they were.
    record("playMusic", path, volume, 0, loop);
    if (fileMissing(path)) return false;
    musicPath_ = path;
    musicStarted_ = true;
    musicPaused_ = false;
    musicVolume_ = volume;
    return true;
}

void RecordingAudioBackend::stopMusic(bool releaseData) {
    record("stopMusic");
    musicStarted_ = false;
    musicPaused_ = false;
    // Without a release the path stays readable after the stop, standing for the track that is
    // kept loaded.
    if (releaseData) musicPath_.clear();
}

void RecordingAudioBackend::pauseMusic() {
    record("pauseMusic", musicPath_);
    // A pause with no track started is logged but leaves the flag alone.
    if (musicStarted_) musicPaused_ = true;
}

void RecordingAudioBackend::resumeMusic() {
    record("resumeMusic", musicPath_);
    musicPaused_ = false;
}

// There is no playing position to reset, so the log entry is the whole effect.
void RecordingAudioBackend::rewindMusic() { record("rewindMusic", musicPath_); }

bool RecordingAudioBackend::isMusicPlaying() const { return musicStarted_ && !musicPaused_; }

void RecordingAudioBackend::setMusicVolume(float volume) {
    record("setMusicVolume", "", volume);
    musicVolume_ = volume;
}

bool RecordingAudioBackend::preloadEffect(const std::string& path) {
    record("preloadEffect", path);
    if (fileMissing(path)) return false;
    // A path is held once however often it is preloaded.
    if (!isPreloaded(path)) preloaded_.push_back(path);
    return true;
}

int RecordingAudioBackend::playEffect(const std::string& path, bool loop, float volume) {
    if (fileMissing(path)) {
        record("playEffect", path, volume, 0, loop);
        return 0;
    }
    // The id is taken before recording so that the log entry can carry it. A refused play uses up
    // no id: a good play, a refused one and another good one give 1, 0 and 2.
    int id = nextId_++;
    effects_[id] = Effect{path, EffectState::Playing};
    record("playEffect", path, volume, id, loop);
    return id;
}

// Logs the call even for an unknown id, with an empty path, and then changes nothing. Resuming a
// stopped effect leaves it stopped, because its state is not the Paused that resumeEffect names as
// `from`.
void RecordingAudioBackend::moveEffect(int id, EffectState from, EffectState to, const char* op) {
    auto it = effects_.find(id);
    record(op, it == effects_.end() ? "" : it->second.path, 0, id);
    if (it == effects_.end()) return;
    // Stopping ends any state; pausing and resuming only act on the state they undo.
    if (to == EffectState::Stopped || it->second.state == from) it->second.state = to;
}

void RecordingAudioBackend::stopEffect(int id) {
    moveEffect(id, EffectState::Playing, EffectState::Stopped, "stopEffect");
}
void RecordingAudioBackend::pauseEffect(int id) {
    moveEffect(id, EffectState::Playing, EffectState::Paused, "pauseEffect");
}
void RecordingAudioBackend::resumeEffect(int id) {
    moveEffect(id, EffectState::Paused, EffectState::Playing, "resumeEffect");
}

void RecordingAudioBackend::pauseAllEffects() {
    record("pauseAllEffects");
    for (auto& [id, e] : effects_)
        if (e.state == EffectState::Playing) e.state = EffectState::Paused;
}

void RecordingAudioBackend::resumeAllEffects() {
    record("resumeAllEffects");
    for (auto& [id, e] : effects_)
        if (e.state == EffectState::Paused) e.state = EffectState::Playing;
}

void RecordingAudioBackend::stopAllEffects() {
    record("stopAllEffects");
    // Paused effects are stopped too, so a later resumeAllEffects does not bring them back.
    for (auto& [id, e] : effects_) e.state = EffectState::Stopped;
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    record("setEffectsVolume", "", volume);
    effectsVolume_ = volume;
}

void RecordingAudioBackend::unloadEffect(const std::string& path) {
    record("unloadEffect", path);
    // Dropping the path from the preloaded list and stopping its plays are separate steps, as an
    // effect can play without having been preloaded.
    preloaded_.erase(std::remove(preloaded_.begin(), preloaded_.end(), path), preloaded_.end());
    // A real mixer halts the channels that play freed samples.
    for (auto& [id, e] : effects_)
        if (e.path == path) e.state = EffectState::Stopped;
}

}  // namespace eng
