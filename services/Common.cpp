// Common: the sound and advert policy.
#include "services/Common.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "platform/AppConstants.h"
#include "platform/kzutils/KzUtils.h"

// -1 differs from any index of 0 or above, so the first numbered request after launch or
// resetState gets past the check in playBgMusic.
int Common::s_bgMusicIndex = -1;
std::string Common::s_playingBgMusic;
// Level-complete turns since the last interstitial turn; between calls it stays within 0 to 2.
int Common::s_levelCompleteAdCount = 0;

namespace {

constexpr int kFirstPlayPage = 103;
constexpr int kLastPlayPage = 106;
// Every third level-complete advert is an interstitial; the others are reward videos.
constexpr int kVideosBeforeInterstitial = 2;

}  // namespace

void Common::loadEffect() {
    KzUtils::clearEffect();
    KzUtils::addEffect("sound/button.mp3");
    KzUtils::addEffect("sound/camera.wav");
    KzUtils::addEffect("sound/close.mp3");
}

void Common::playBgMusic(int index) {
    if (index == s_bgMusicIndex) return;
    s_bgMusicIndex = index;
    // Room enough for any 32-bit index: 16 characters of path, up to 11 for the number, 4 for the
    // extension and the final null make 32.
    char file[48];
    std::snprintf(file, sizeof file, "sound/background%d.mp3", index);
    KzUtils::playBackgroundMusic(file);
}

void Common::playBgMusic(const char* file) {
    if (!file || !*file) {
        ENG_LOGW("Common", "playBgMusic: no file name; the music is left as it is");
        return;
    }
    // Themes are named after their backdrop pictures; the music shares the name.
    std::string music = KzUtils::replace(file, ".png", ".mp3");
    // Compared after the conversion, so a picture name and its ".mp3" twin count as the same
    // music. A name without ".png" passes through replace unchanged.
    if (music == s_playingBgMusic) return;
    KzUtils::playBackgroundMusic(music.c_str());
    s_playingBgMusic = music;
}

void Common::stopBgMusic() { KzUtils::stopBackgroundMusic(); }

void Common::showAds(int pageNumber) {
    if (pageNumber < kFirstPlayPage || pageNumber > kLastPlayPage) {
        KzUtils::hideAds();
        return;
    }
    // Checked only after the page range, so leaving the play pages hides the banner even when
    // adverts are removed.
    if (isAdsRemoved()) return;
    KzUtils::showAds(AppConstants::adUnitId, '5', -2, -1, 0, 0, 0, eng::Vec2(0, 0));
}

bool Common::isAdsRemoved() { return KzUtils::isAdsRemoved(); }

void Common::showChartBoost(bool force, bool ignoreRemoved) {
    if (isAdsRemoved() && !ignoreRemoved) return;
    ENG_LOGD("KzUtils", "%s: %s", "showChartBoost", "show chart boost integration.");
    KzUtils::callaction_void(31, "");
}

// The count is raised before the test: calls one and two reach 1 and 2 and ask for a video, call
// three reaches 3, takes the interstitial branch and starts over at 0. With adverts removed,
// showChartBoost returns early on that third turn, but the count still restarts.
void Common::showLevelCompleteAd() {
    if (KzUtils::getPlatformStoreName() != "GDT") return;
    ++s_levelCompleteAdCount;
    if (s_levelCompleteAdCount > kVideosBeforeInterstitial) {
        showChartBoost(false, false);
        s_levelCompleteAdCount = 0;
    } else {
        KzUtils::playGetFreeRewardVideo("level_complete");
    }
}

void Common::resetState() {
    s_bgMusicIndex = -1;
    s_playingBgMusic.clear();
    s_levelCompleteAdCount = 0;
}
