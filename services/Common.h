// The game's sound and advert policy on top of KzUtils: which file a background
// music index means (and not restarting the one already playing), the three
// effects registered at launch, on which pages the banner may show, and when
// interstitials and reward videos are requested.
// Depends on KzUtils and the application constants; never on a page. Its state is
// process-wide and survives page switches on purpose. Game-loop thread only.
#pragma once

#include <string>

class Common {
public:
    // Clears the effect list and registers "button", "camera" and "close".
    static void loadEffect();
    // "sound/background<index>.mp3"; nothing when that index is already the current one.
    static void playBgMusic(int index);
    // The file with ".png" turned into ".mp3"; nothing when it is the one last started here.
    static void playBgMusic(const char* file);
    static void stopBgMusic();
    // Hides the banner off the play pages (103 to 106) and requests it on them.
    static void showAds(int pageNumber);
    static bool isAdsRemoved();
    // Requests an interstitial unless adverts are removed and `ignoreRemoved` is false.
    static void showChartBoost(bool force, bool ignoreRemoved);
    // On the "GDT" store: video, video, interstitial, and again; elsewhere nothing.
    static void showLevelCompleteAd();

    // Back to the launch state (tests, and a host that restarts the game).
    static void resetState();
    static int bgMusicIndex() { return s_bgMusicIndex; }
    static const std::string& playingBgMusic() { return s_playingBgMusic; }
    static int levelCompleteAdCount() { return s_levelCompleteAdCount; }

private:
    static int s_bgMusicIndex;
    static std::string s_playingBgMusic;
    static int s_levelCompleteAdCount;
};
