// KzUtils, sound: background music with remembered mute flags (settings ints
// "isBGMusicMute" and "isEffectMute"), muting by volume 0 or by pausing, and the
// keyed list of preloaded effects ("sound/button.mp3" is the key "button").
#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "platform/kzutils/KzFormat.h"
#include "platform/kzutils/KzUtils.h"

// True mutes by setting the volume to 0 while playback goes on; false mutes by pausing.
bool KzUtils::s_volume0Mute = true;
// -1 means not read from the settings yet; after that 0 is audible and 1 is muted.
int KzUtils::s_bgMusicMute = -1;
int KzUtils::s_effectMute = -1;
// The volume asked for, kept apart from the engine's, which is 0 during a mute by volume.
float KzUtils::s_bgMusicVolume = 1.0f;
// Means that music is wanted: it stays true while muted or paused, until stopBackgroundMusic.
bool KzUtils::s_bgMusicIsPlaying = false;
// True means the current track has to be started with play, because the engine holds no paused
// copy of it to resume.
bool KzUtils::s_bgMusicChanged = true;
std::string KzUtils::s_currentBGMusic;
// This list and s_effectVector run in parallel: the key at an index belongs to the path at the
// same index, so both must change together.
std::vector<std::string> KzUtils::s_effectKeyVector;
std::vector<std::string> KzUtils::s_effectVector;

namespace {

eng::AudioEngine& audio() { return eng::AudioEngine::instance(); }

// Reads the flag once; afterwards the value in memory is the truth.
bool readMuteFlag(int& slot, const char* key) {
    // A stored 1 is the one value that means muted; a missing setting reads as 0.
    if (slot == -1) slot = eng::Settings::instance().getInt(key, 0) == 1 ? 1 : 0;
    return slot == 1;
}

// True when the flag changed (and was saved).
bool writeMuteFlag(int& slot, const char* key, bool mute) {
    int m = mute ? 1 : 0;
    // An unread slot is -1 and differs from both values, so the first write is saved and counts as
    // a change.
    if (m == slot) return false;
    slot = m;
    eng::Settings::instance().setInt(key, m);
    if (!eng::Settings::instance().flush())
        ENG_LOGW("KzUtils", "could not save '%s' now; it stays in memory and goes with the next save", key);
    return true;
}

}  // namespace

// Resets memory only. The saved flags stay in the settings and are read again when next asked for.
void KzUtils::resetSoundState() {
    s_volume0Mute = true;
    s_bgMusicMute = -1;
    s_effectMute = -1;
    s_bgMusicVolume = 1.0f;
    s_bgMusicIsPlaying = false;
    s_bgMusicChanged = true;
    s_currentBGMusic.clear();
    s_effectKeyVector.clear();
    s_effectVector.clear();
}

void KzUtils::setVolume0ToMute(bool on) { s_volume0Mute = on; }
bool KzUtils::getIsBGMusicMute() { return readMuteFlag(s_bgMusicMute, "isBGMusicMute"); }
bool KzUtils::getIsEffectMute() { return readMuteFlag(s_effectMute, "isEffectMute"); }

void KzUtils::setIsBGMusicMute(bool mute) {
    if (!writeMuteFlag(s_bgMusicMute, "isBGMusicMute", mute)) return;
    // The flag is already saved by now; playBackgroundMusic takes it into account when music
    // starts later.
    if (!s_bgMusicIsPlaying) return;
    // With volume muting the track ran on, so giving back its volume is enough. With pausing, a
    // track paused by the mute is resumed, while one chosen or stopped in the meantime is started
    // from the beginning.
    if (!mute) {
        if (s_volume0Mute) audio().setBackgroundMusicVolume(s_bgMusicVolume);
        else if (!s_bgMusicChanged)
            audio().resumeBackgroundMusic();
        else
            audio().playBackgroundMusic(s_currentBGMusic, true);
        return;
    }
    if (s_volume0Mute) audio().setBackgroundMusicVolume(0.0f);
    else
        audio().pauseBackgroundMusic();
    // The paused track is still the current one, so unmuting may resume it until another track is
    // chosen.
    s_bgMusicChanged = false;
}

void KzUtils::playBackgroundMusic(const char* path) {
    if (!path || !*path) {
        ENG_LOGW("KzUtils", "playBackgroundMusic: no file given");
        return;
    }
    // Recorded before the mute check, so that unmuting later knows which track to start.
    s_currentBGMusic = path;
    s_bgMusicChanged = true;
    s_bgMusicIsPlaying = true;
    bool muted = getIsBGMusicMute();
    if (muted && !s_volume0Mute) return;
    // Set before playing, so that the start of the track is not heard.
    if (muted) audio().setBackgroundMusicVolume(0.0f);
    audio().playBackgroundMusic(s_currentBGMusic, true);
}

void KzUtils::stopBackgroundMusic() {
    if (s_bgMusicIsPlaying) audio().stopBackgroundMusic(false);
    s_bgMusicIsPlaying = false;
}

void KzUtils::setBackgroundMusicVolume(float volume) {
    s_bgMusicVolume = volume;
    // During a mute by volume the value is only remembered; setIsBGMusicMute(false) applies it.
    if (!(getIsBGMusicMute() && s_volume0Mute)) audio().setBackgroundMusicVolume(volume);
}

float KzUtils::getBackgroundMusicVolume() { return s_bgMusicVolume; }

void KzUtils::pauseMusic() {
    // The music is stopped here and not paused, so a later unmute must play it anew.
    // s_bgMusicIsPlaying stays as it is, which is how resumeMusic knows there is a track to
    // restart.
    s_bgMusicChanged = true;
    if (getIsBGMusicMute()) return;
    if (audio().isBackgroundMusicPlaying()) audio().stopBackgroundMusic(false);
    audio().stopAllEffects();
}

void KzUtils::resumeMusic() {
    if (!getIsBGMusicMute() && s_bgMusicIsPlaying) audio().playBackgroundMusic(s_currentBGMusic, true);
}

// This pair goes straight to the engine and leaves the mute and playing flags alone.
void KzUtils::pauseBackgroundMusic() { audio().pauseBackgroundMusic(); }
void KzUtils::resumeBackgroundMusic() { audio().resumeBackgroundMusic(); }

void KzUtils::setIsEffectMute(bool mute) {
    if (!writeMuteFlag(s_effectMute, "isEffectMute", mute)) return;
    if (mute) {
        if (s_volume0Mute) audio().setEffectsVolume(0.0f);
        else
            audio().pauseAllEffects();
    } else {
        // Effects have no remembered volume, so unmuting sets full volume.
        if (s_volume0Mute) audio().setEffectsVolume(1.0f);
        else
            audio().resumeAllEffects();
    }
}

std::string KzUtils::effectKeyForPath(const std::string& path) {
    size_t slash = path.find_last_of('/');
    size_t begin = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = path.find_last_of('.');
    // A dot before the last slash is no extension: "v1.2/click" gives "click".
    size_t end = dot == std::string::npos || dot < begin ? path.size() : dot;
    return path.substr(begin, end - begin);
}

void KzUtils::addEffect(const char* path) {
    if (!path || !*path) {
        ENG_LOGW("KzUtils", "addEffect: no file given");
        return;
    }
    addEffect(effectKeyForPath(path).c_str(), path);
}

void KzUtils::addEffect(const char* key, const char* path) {
    if (!key || !path || !*path) {
        ENG_LOGW("KzUtils", "addEffect: a key and a file are both needed");
        return;
    }
    // Does not look for duplicates. A lookup by key finds the first entry, so a later one with the
    // same key can be reached by its index alone.
    s_effectKeyVector.emplace_back(key);
    s_effectVector.emplace_back(path);
    audio().preloadEffect(path);
}

void KzUtils::addEffectOnce(const char* path) {
    if (!path || !*path) {
        ENG_LOGW("KzUtils", "addEffectOnce: no file given");
        return;
    }
    // Compares keys and not paths: after "a/click.mp3", "b/click.mp3" is skipped.
    if (getEffectIndexByKey(effectKeyForPath(path).c_str()) < 0) addEffect(path);
}

int KzUtils::getEffectIndexByKey(const char* key) {
    auto it = std::find(s_effectKeyVector.begin(), s_effectKeyVector.end(), kzText(key));
    return it == s_effectKeyVector.end() ? -1 : static_cast<int>(it - s_effectKeyVector.begin());
}

// An unknown key becomes index -1, which playEffectForceByIndex answers with kNoSound.
unsigned KzUtils::playEffect(const char* key, bool loop) { return playEffectByIndex(getEffectIndexByKey(key), loop); }
unsigned KzUtils::playEffectForce(const char* key, bool loop) {
    return playEffectForceByIndex(getEffectIndexByKey(key), loop);
}

unsigned KzUtils::playEffectByIndex(int index, bool loop) {
    if (getIsEffectMute()) {
        // Muting by pausing plays nothing. Muting by volume still starts the effect, silently, so
        // the caller gets a real id it can stop.
        if (!s_volume0Mute) return kNoSound;
        audio().setEffectsVolume(0.0f);
    }
    return playEffectForceByIndex(index, loop);
}

unsigned KzUtils::playEffectForceByIndex(int index, bool loop) {
    if (index < 0 || index >= static_cast<int>(s_effectVector.size())) {
        ENG_LOGD("KzUtils", "%s: %s %d", "playEffect", "no effect at index", index);
        return kNoSound;
    }
    int id = audio().playEffect(s_effectVector[static_cast<size_t>(index)], loop);
    // The engine says "nothing played" with 0; callers test for kNoSound.
    return id > 0 ? static_cast<unsigned>(id) : kNoSound;
}

void KzUtils::stopEffect(unsigned id) {
    // Larger ids do not fit the engine's int and cannot have come from playEffect here.
    if (id != kNoSound && id <= static_cast<unsigned>(INT_MAX)) audio().stopEffect(static_cast<int>(id));
}

void KzUtils::stopAllEffect() { audio().stopAllEffects(); }

void KzUtils::releaseEffect(const char* path) {
    std::string p = kzText(path);
    audio().unloadEffect(p);
    // Runs from the back so that erasing does not move entries still to be checked, and the test
    // before the decrement also copes with an empty list. Entries behind an erased one move down,
    // so indexes kept by callers no longer fit.
    for (size_t i = s_effectVector.size(); i-- > 0;) {
        if (s_effectVector[i] != p) continue;
        s_effectVector.erase(s_effectVector.begin() + static_cast<long>(i));
        s_effectKeyVector.erase(s_effectKeyVector.begin() + static_cast<long>(i));
    }
}

void KzUtils::clearEffect() {
    // Unloading needs the paths, so it comes before the lists are cleared.
    for (const auto& path : s_effectVector) audio().unloadEffect(path);
    s_effectKeyVector.clear();
    s_effectVector.clear();
}
