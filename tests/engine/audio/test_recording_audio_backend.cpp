// Recording backend: the record of a sequence of calls and the states it reports,
// which page tests rely on to assert what was heard.
#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/io/FileUtils.h"
#include "tests/harness/LogCapture.h"

namespace eng {
namespace {

using State = RecordingAudioBackend::EffectState;

// Drives the recording backend directly, with no engine in front of it. It keeps two views of the
// same calls: an ordered list of what was asked, and the current state of the music and of each
// effect by id. By default paths are recorded without needing a file behind them. The last test
// turns on strict mode, where paths are looked up through the shared FileUtils search paths, so it
// sets those first and clears them when done.
TEST(RecordingAudioBackend, RecordsASequenceInOrderWithPathsAndVolumes) {
    RecordingAudioBackend rec;
    rec.playMusic("sound/bg_home.mp3", true, 0.6f);
    rec.preloadEffect("sound/button.mp3");
    int id = rec.playEffect("sound/button.mp3", false, 0.5f);
    rec.setEffectsVolume(0.0f);
    rec.stopEffect(id);
    rec.stopMusic(false);

    ASSERT_EQ(rec.calls().size(), 6u);
    EXPECT_EQ(rec.ops(), (std::vector<std::string>{"playMusic", "preloadEffect", "playEffect", "setEffectsVolume",
                                                   "stopEffect", "stopMusic"}));
    const auto& c = rec.calls();
    EXPECT_EQ(c[0].path, "sound/bg_home.mp3");
    EXPECT_FLOAT_EQ(c[0].volume, 0.6f);
    EXPECT_TRUE(c[0].loop);
    EXPECT_EQ(c[2].path, "sound/button.mp3");
    EXPECT_FLOAT_EQ(c[2].volume, 0.5f);
    EXPECT_EQ(c[2].id, id);
    EXPECT_FLOAT_EQ(c[3].volume, 0.0f);
    EXPECT_EQ(c[4].id, id);
    // The stop was given only an id; the path on its record comes from the play that issued that
    // id.
    EXPECT_EQ(c[4].path, "sound/button.mp3");
}

TEST(RecordingAudioBackend, MusicPlaysUntilStoppedOrPaused) {
    RecordingAudioBackend rec;
    EXPECT_FALSE(rec.isMusicPlaying());
    rec.playMusic("sound/bg.mp3", false, 1.0f);
    // Looping is off in this call, and the track still counts as playing until something stops or
    // pauses it.
    EXPECT_TRUE(rec.isMusicPlaying());  // a track never ends by itself here
    rec.pauseMusic();
    EXPECT_FALSE(rec.isMusicPlaying());
    EXPECT_TRUE(rec.musicPaused());
    rec.resumeMusic();
    EXPECT_TRUE(rec.isMusicPlaying());
    rec.stopMusic(false);
    EXPECT_FALSE(rec.isMusicPlaying());
    // Stopping with false keeps the path of the last track, stopping with true clears it, as the
    // end of this test shows.
    EXPECT_EQ(rec.musicPath(), "sound/bg.mp3");
    rec.resumeMusic();  // nothing to resume after a stop
    EXPECT_FALSE(rec.isMusicPlaying());
    rec.stopMusic(true);
    EXPECT_EQ(rec.musicPath(), "");
}

TEST(RecordingAudioBackend, EffectStatesFollowTheirIds) {
    RecordingAudioBackend rec;
    int a = rec.playEffect("a.wav", false, 1);
    int b = rec.playEffect("b.wav", true, 1);
    // The same file as the first play but a separate id, so the two can be paused and stopped on
    // their own.
    int c = rec.playEffect("a.wav", false, 1);
    EXPECT_NE(a, 0);
    EXPECT_EQ(rec.playingEffects(), (std::vector<int>{a, b, c}));

    rec.pauseEffect(b);
    EXPECT_EQ(rec.effectState(b), State::Paused);
    rec.pauseAllEffects();
    EXPECT_EQ(rec.effectState(a), State::Paused);
    rec.resumeEffect(a);
    EXPECT_EQ(rec.effectState(a), State::Playing);
    rec.resumeAllEffects();
    // Resuming all also wakes b, which had been paused by itself before the pause of all. The list
    // comes back in the order the effects were started.
    EXPECT_EQ(rec.playingEffects(), (std::vector<int>{a, b, c}));

    rec.stopEffect(b);
    rec.resumeEffect(b);  // a stopped effect stays stopped
    EXPECT_EQ(rec.effectState(b), State::Stopped);
    rec.unloadEffect("a.wav");  // stops every play of the unloaded file
    EXPECT_EQ(rec.effectState(a), State::Stopped);
    EXPECT_EQ(rec.effectState(c), State::Stopped);
    // An id that was never issued is told apart from one that has stopped.
    EXPECT_EQ(rec.effectState(999), State::Unknown);
    // The path can still be asked for after the effect is stopped and its file unloaded.
    EXPECT_EQ(rec.effectPath(c), "a.wav");
}

TEST(RecordingAudioBackend, StrictModeRefusesFilesThatDoNotExist) {
    FileUtils::instance().setSearchPaths({PETCARE_TEST_DATA});
    RecordingAudioBackend rec;
    rec.setFailMissingFiles(true);
    test::LogCapture log;
    EXPECT_GT(rec.playEffect("tone.wav", false, 1), 0);
    EXPECT_EQ(rec.playEffect("sound/typo.wav", false, 1), 0);
    EXPECT_FALSE(rec.playMusic("sound/typo.mp3", true, 1));
    EXPECT_FALSE(rec.isMusicPlaying());
    EXPECT_EQ(log.count("Audio", {"cannot load sound/typo.wav", "no such file"}), 1);
    // The failed calls are still on the record, with id 0.
    EXPECT_EQ(rec.calls()[1].op, "playEffect");
    // Index 1 because the successful play of tone.wav is record 0.
    EXPECT_EQ(rec.calls()[1].id, 0);
    // The search paths belong to a singleton and would leak into later tests in the same process.
    // The checks above are EXPECTs, so a failing one still lets this line run.
    FileUtils::instance().setSearchPaths({});
}

}  // namespace
}  // namespace eng
