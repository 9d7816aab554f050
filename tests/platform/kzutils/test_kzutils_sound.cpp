// Sound by KzUtils against the recording audio backend: mute flags in volume-0
// mode and in pause mode, the settings they are saved in, background and
// foreground, and effect keys.
#include <vector>

#include "KzUtilsTestEnv.h"

namespace kztest {
namespace {

class KzUtilsSoundTest : public KzUtilsTest {
protected:
    // Shared by the tests so that the path handed to KzUtils and the path expected at the backend
    // are the same text.
    const char* kMusic = "sound/background2.mp3";
};

TEST_F(KzUtilsSoundTest, MuteInVolume0ModeKeepsTheMusicPlaying) {
    KzUtils::setVolume0ToMute(true);
    // Set before muting, because unmuting has to bring back this value and not a default.
    KzUtils::setBackgroundMusicVolume(0.7f);
    KzUtils::playBackgroundMusic(kMusic);
    // Forgets the recorded calls but not the playback state: the music still counts as playing in
    // the checks that follow.
    audio_->clear();
    KzUtils::setIsBGMusicMute(true);
    EXPECT_TRUE(audio_->isMusicPlaying());
    EXPECT_FLOAT_EQ(audio_->musicVolume(), 0.0f);
    KzUtils::setIsBGMusicMute(false);
    EXPECT_TRUE(audio_->isMusicPlaying());
    EXPECT_FLOAT_EQ(audio_->musicVolume(), 0.7f);
    // Exactly one volume change for muting and one for unmuting. A pause or stop in between would
    // show up here.
    EXPECT_EQ(audio_->ops(), (std::vector<std::string>{"setMusicVolume", "setMusicVolume"}));
}

TEST_F(KzUtilsSoundTest, MuteInPauseModePausesAndResumesWhereItWas) {
    KzUtils::setVolume0ToMute(false);
    KzUtils::playBackgroundMusic(kMusic);
    audio_->clear();
    KzUtils::setIsBGMusicMute(true);
    EXPECT_TRUE(audio_->musicPaused());
    KzUtils::setIsBGMusicMute(false);
    EXPECT_FALSE(audio_->musicPaused());
    // Resuming keeps the position. A playMusic call here would mean that the track had started
    // over.
    EXPECT_EQ(audio_->ops(), (std::vector<std::string>{"pauseMusic", "resumeMusic"}));
}

TEST_F(KzUtilsSoundTest, UnmuteAfterABackgroundStayPlaysTheMusicAgain) {
    KzUtils::setVolume0ToMute(false);
    KzUtils::playBackgroundMusic(kMusic);
    // Pauses the track at the backend. The pauseMusic call that follows stops it outright, so
    // there is nothing left to resume.
    KzUtils::setIsBGMusicMute(true);
    KzUtils::pauseMusic();  // the engine no longer holds a paused copy
    audio_->clear();
    KzUtils::setIsBGMusicMute(false);
    // A single call: unmuting must notice that the paused track is gone and play it anew, without
    // trying resumeMusic first.
    ASSERT_EQ(audio_->calls().size(), 1u);
    EXPECT_EQ(audio_->calls()[0].op, "playMusic");
    EXPECT_EQ(audio_->calls()[0].path, kMusic);
    // The restarted track has to loop again as background music does.
    EXPECT_TRUE(audio_->calls()[0].loop);
}

TEST_F(KzUtilsSoundTest, MutedMusicInPauseModeIsNotStarted) {
    KzUtils::setVolume0ToMute(false);
    KzUtils::setIsBGMusicMute(true);
    KzUtils::playBackgroundMusic(kMusic);
    // The backend still has no path, so the play request was held back before reaching it.
    EXPECT_TRUE(audio_->musicPath().empty());
    // In volume-0 mode it starts silent.
    KzUtils::setVolume0ToMute(true);
    // The mute flag is still set from above. Only the mode changed, and the same request now
    // reaches the backend.
    KzUtils::playBackgroundMusic(kMusic);
    EXPECT_EQ(audio_->musicPath(), kMusic);
    EXPECT_FLOAT_EQ(audio_->musicVolume(), 0.0f);
}

TEST_F(KzUtilsSoundTest, MuteFlagsAreSavedAndReadOnce) {
    // Written straight to the settings before the first getter call, because that call is the one
    // that loads the value.
    eng::Settings::instance().setInt("isEffectMute", 1);
    EXPECT_TRUE(KzUtils::getIsEffectMute());
    EXPECT_FALSE(KzUtils::getIsBGMusicMute()) << "absent reads 0";
    // Changes the stored value behind KzUtils' back. The getter still answers true because it
    // doesn't read the settings again.
    eng::Settings::instance().setInt("isEffectMute", 0);
    EXPECT_TRUE(KzUtils::getIsEffectMute()) << "the value in memory is kept";
    KzUtils::setIsBGMusicMute(true);
    // The default of -5 tells a stored 1 from a missing entry.
    EXPECT_EQ(eng::Settings::instance().getInt("isBGMusicMute", -5), 1);
    EXPECT_FALSE(eng::Settings::instance().hasUnsavedChanges()) << "flushed at once";
}

TEST_F(KzUtilsSoundTest, ComingBackRestartsTheMusicFromItsStart) {
    KzUtils::playBackgroundMusic(kMusic);
    audio_->clear();
    KzUtils::pauseMusic();
    // Going to the background stops the music and the effects instead of pausing them, which is
    // why coming back needs a full play.
    EXPECT_EQ(audio_->ops(), (std::vector<std::string>{"stopMusic", "stopAllEffects"}));
    audio_->clear();
    KzUtils::resumeMusic();
    ASSERT_EQ(audio_->ops(), std::vector<std::string>{"playMusic"});
    EXPECT_EQ(audio_->musicPath(), kMusic);
    // Stopped music stays stopped after the foreground.
    KzUtils::stopBackgroundMusic();
    // Clears the stop just recorded, so any call seen below comes from resumeMusic.
    audio_->clear();
    KzUtils::resumeMusic();
    EXPECT_TRUE(audio_->ops().empty());
}

TEST_F(KzUtilsSoundTest, MutedEffectsInTheTwoModes) {
    KzUtils::addEffect("sound/button.mp3");
    KzUtils::setIsEffectMute(true);
    // No mode was chosen in this test, so muting by volume is the starting mode.
    EXPECT_FLOAT_EQ(audio_->effectsVolume(), 0.0f);
    unsigned id = KzUtils::playEffect("button");
    EXPECT_NE(id, KzUtils::kNoSound) << "volume-0 mode plays silently";
    KzUtils::setVolume0ToMute(false);
    // After the switch to pause mode the mute that is already set refuses the effect. No second
    // mute call is needed.
    EXPECT_EQ(KzUtils::playEffect("button"), KzUtils::kNoSound);
    // The forced variant plays in spite of the mute.
    EXPECT_NE(KzUtils::playEffectForce("button"), KzUtils::kNoSound);
    KzUtils::setIsEffectMute(false);
    EXPECT_EQ(audio_->ops().back(), "resumeAllEffects");
}

struct KeyCase {
    const char* path;
    const char* key;
};

TEST_F(KzUtilsSoundTest, EffectKeysComeFromFileNames) {
    // The key starts after the last slash and ends before the last dot of the name: "a/b/c.d.mp3"
    // gives "c.d". A dot in a folder is no extension, so "dir.v2/name" gives "name", and a path
    // ending in a slash gives an empty key.
    const std::vector<KeyCase> table = {
        {"sound/button.mp3", "button"},
        {"sound/camera.wav", "camera"},
        {"voice_dog_01.mp3", "voice_dog_01"},
        {"plain", "plain"},
        {"a/b/c.d.mp3", "c.d"},
        {"dir.v2/name", "name"},
        {"sound/", ""},
    };
    for (const auto& row : table) EXPECT_EQ(KzUtils::effectKeyForPath(row.path), row.key) << row.path;
}

TEST_F(KzUtilsSoundTest, EffectListLookupsUseTheFirstKey) {
    KzUtils::addEffect("sound/button.mp3");
    // An explicit key may repeat one already in the list. The entry is added but stays behind the
    // first one in lookups.
    KzUtils::addEffect("button", "sound/other.mp3");
    // Its key is "button" as well, so nothing is added even though the extension differs. "close"
    // in the next call is new and goes in.
    KzUtils::addEffectOnce("sound/button.wav");
    KzUtils::addEffectOnce("sound/close.mp3");
    EXPECT_EQ(KzUtils::effectKeys(), (std::vector<std::string>{"button", "button", "close"}));
    EXPECT_TRUE(audio_->isPreloaded("sound/button.mp3"));
    unsigned id = KzUtils::playEffect("button", true);
    ASSERT_NE(id, KzUtils::kNoSound);
    // Two entries share the key, and the one added first is played. The cast is needed because the
    // backend counts ids as int while KzUtils returns unsigned.
    EXPECT_EQ(audio_->effectPath(static_cast<int>(id)), "sound/button.mp3");
    EXPECT_TRUE(audio_->calls().back().loop);
    EXPECT_EQ(KzUtils::playEffect("missing"), KzUtils::kNoSound);
    // The list has three entries, so 3 is the first index past its end.
    EXPECT_EQ(KzUtils::playEffectByIndex(3), KzUtils::kNoSound);
    KzUtils::stopEffect(id);
    EXPECT_EQ(audio_->effectState(static_cast<int>(id)), eng::RecordingAudioBackend::EffectState::Stopped);
    KzUtils::clearEffect();
    EXPECT_TRUE(KzUtils::effectKeys().empty());
    // Clearing the list also unloads the files from the backend.
    EXPECT_FALSE(audio_->isPreloaded("sound/button.mp3"));
}

TEST_F(KzUtilsSoundTest, EffectTheEngineRefusesIsNoSound) {
    // Makes the backend refuse files that don't exist. That refusal has to come out of playEffect
    // as kNoSound.
    audio_->setFailMissingFiles(true);
    KzUtils::addEffect("sound/not-there.mp3");
    EXPECT_EQ(KzUtils::playEffect("not-there"), KzUtils::kNoSound);
}

TEST_F(KzUtilsSoundTest, VolumeIsRememberedWhileMutedInVolume0Mode) {
    // No music has been started, so the mute itself makes no backend call, and the empty call list
    // checked below covers it too.
    KzUtils::setIsBGMusicMute(true);
    KzUtils::setBackgroundMusicVolume(0.4f);
    EXPECT_FLOAT_EQ(KzUtils::getBackgroundMusicVolume(), 0.4f);
    EXPECT_TRUE(audio_->ops().empty()) << "muted music stays at 0";
    eng::test::LogCapture log;
    // A null path and an empty path each log one message and return.
    KzUtils::addEffect(nullptr);
    KzUtils::playBackgroundMusic("");
    EXPECT_EQ(log.count("KzUtils", {"addEffect"}), 1);
    EXPECT_EQ(log.count("KzUtils", {"playBackgroundMusic"}), 1);
}

}  // namespace
}  // namespace kztest
