// AudioEngine facade: what it forwards to the backend, the volumes it keeps across
// a backend change, and its refusal of bad input.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "tests/harness/LogCapture.h"

namespace eng {
namespace {

// Puts a recording backend behind the AudioEngine, then compares what the engine reports with what
// reached the backend. The engine owns the backend; the fixture keeps a plain pointer to look
// inside it, valid only while that backend stays installed. The table of bad volumes reuses the
// fixture, while the test of the default backend does without it, since the fixture has already
// replaced that default.
class AudioEngineTest : public testing::Test {
protected:
    AudioEngineTest() {
        auto r = std::make_unique<RecordingAudioBackend>();
        rec = r.get();
        audio.setBackend(std::move(r));
        // Installing a backend hands it the current volumes, so the record is emptied to let tests
        // count only their own calls.
        rec->clear();
    }
    AudioEngine audio;
    RecordingAudioBackend* rec = nullptr;
};

TEST_F(AudioEngineTest, ForwardsMusicAndEffectsWithTheCurrentVolumes) {
    audio.setBackgroundMusicVolume(0.5f);
    audio.playBackgroundMusic("sound/bg_spa.mp3");
    audio.setEffectsVolume(0.25f);
    int id = audio.playEffect("sound/spray.mp3", true);
    audio.pauseEffect(id);
    audio.stopBackgroundMusic();

    // One record per call above, in order: 0 music volume, 1 playMusic, 2 effects volume, 3
    // playEffect, 4 pause, 5 stop. The checks below index into that order, so a wrong count must
    // end the test.
    ASSERT_EQ(rec->calls().size(), 6u);
    EXPECT_EQ(rec->calls()[1].op, "playMusic");
    EXPECT_TRUE(rec->calls()[1].loop);  // music loops unless told otherwise
    EXPECT_FLOAT_EQ(rec->calls()[1].volume, 0.5f);
    EXPECT_EQ(rec->calls()[3].op, "playEffect");
    EXPECT_FLOAT_EQ(rec->calls()[3].volume, 0.25f);
    EXPECT_TRUE(rec->calls()[3].loop);
    EXPECT_EQ(rec->effectState(id), RecordingAudioBackend::EffectState::Paused);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

struct BadVolume {
    const char* name;
    float given;
    // The volume expected afterwards, starting from 0.5: a clamped value moves to the limit, an
    // ignored one leaves 0.5.
    float kept;
    const char* logged;
};

class AudioEngineBadVolume : public AudioEngineTest, public testing::WithParamInterface<BadVolume> {};

TEST_P(AudioEngineBadVolume, IsClampedOrIgnoredWithALogLine) {
    const BadVolume& p = GetParam();
    audio.setEffectsVolume(0.5f);
    audio.setBackgroundMusicVolume(0.5f);
    // Capture starts after the valid volumes are set, so only the bad values can add to the counts
    // below.
    test::LogCapture log;
    audio.setEffectsVolume(p.given);
    audio.setBackgroundMusicVolume(p.given);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), p.kept);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), p.kept);
    // The engine and the backend each hold a volume; checking both catches a value corrected in
    // one but passed on raw to the other.
    EXPECT_FLOAT_EQ(rec->effectsVolume(), p.kept);
    EXPECT_FLOAT_EQ(rec->musicVolume(), p.kept);
    EXPECT_EQ(log.count("Audio", {"setEffectsVolume", p.logged}), 1);
    EXPECT_EQ(log.count("Audio", {"setBackgroundMusicVolume", p.logged}), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, AudioEngineBadVolume,
                         testing::Values(BadVolume{"Above", 1.5f, 1.0f, "clamped"},
                                         BadVolume{"Below", -0.2f, 0.0f, "clamped"},
                                         BadVolume{"NotANumber", std::nanf(""), 0.5f, "not a number"}),
                         [](const testing::TestParamInfo<BadVolume>& p) { return std::string(p.param.name); });

TEST_F(AudioEngineTest, EmptyNamesAndIdZeroDoNothing) {
    test::LogCapture log;
    EXPECT_EQ(audio.playEffect(""), 0);
    audio.playBackgroundMusic("");
    audio.preloadEffect("");
    audio.stopEffect(0);
    audio.resumeEffect(-1);
    // Neither the empty names nor the ids 0 and -1 may reach the backend.
    EXPECT_TRUE(rec->calls().empty());
    EXPECT_EQ(log.count("Audio", {"playEffect", "empty file name"}), 1);
    EXPECT_EQ(log.count("Audio", {"playBackgroundMusic", "empty file name"}), 1);
    EXPECT_EQ(log.count("Audio", {"preloadEffect", "empty file name"}), 1);
}

TEST_F(AudioEngineTest, VolumesCarryOverToANewBackend) {
    // Zero is a real setting: treating it as "not set" would bring the sound back at full volume
    // after the change.
    audio.setEffectsVolume(0.0f);
    audio.setBackgroundMusicVolume(0.3f);
    auto fresh = std::make_unique<RecordingAudioBackend>();
    // Taken before the move, which leaves the unique_ptr empty.
    RecordingAudioBackend* next = fresh.get();
    audio.setBackend(std::move(fresh));
    EXPECT_FLOAT_EQ(next->effectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(next->musicVolume(), 0.3f);
    audio.playEffect("a.wav");
    EXPECT_FLOAT_EQ(next->calls().back().volume, 0.0f);
}

TEST(AudioEngineDefault, UsesSdlMixerUnlessToldOtherwise) {
    AudioEngine audio;
    EXPECT_NE(dynamic_cast<SdlMixerBackend*>(&audio.backend()), nullptr);
    audio.setBackend(std::make_unique<RecordingAudioBackend>());
    EXPECT_NE(dynamic_cast<RecordingAudioBackend*>(&audio.backend()), nullptr);
    // Ending the engine also drops the installed backend: afterwards an SDL mixer one is in place
    // again.
    audio.end();
    EXPECT_NE(dynamic_cast<SdlMixerBackend*>(&audio.backend()), nullptr);
}

}  // namespace
}  // namespace eng
