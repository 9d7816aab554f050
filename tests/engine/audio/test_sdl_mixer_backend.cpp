// SDL2_mixer backend on the dummy audio driver: real MP3 and WAV fixtures (0.3 s
// tones made with sox and lame) decode to samples that are not silence, and a
// missing or undecodable file is a log line and id 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "engine/audio/SdlMixerBackend.h"
#include "engine/io/FileUtils.h"
#include "tests/harness/LogCapture.h"
#include "tests/harness/TempFolder.h"

namespace eng {
namespace {

class SdlMixerBackendTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ::setenv("SDL_AUDIODRIVER", "dummy", 0); }
    void SetUp() override {
        FileUtils::instance().setSearchPaths({PETCARE_TEST_DATA});
        ASSERT_TRUE(mixer.open());
    }
    void TearDown() override { FileUtils::instance().setSearchPaths({}); }
    SdlMixerBackend mixer;
};

struct Decoded {
    const char* name;
    const char* file;
};

class SdlMixerDecoding : public SdlMixerBackendTest, public testing::WithParamInterface<Decoded> {};

TEST_P(SdlMixerDecoding, EffectDecodesToAudibleSamplesOfTheRightLength) {
    ASSERT_TRUE(mixer.preloadEffect(GetParam().file));
    SdlMixerBackend::Samples s = mixer.effectSamples(GetParam().file);
    ASSERT_NE(s.data, nullptr);
    ASSERT_EQ(s.bitsPerSample, 16);
    ASSERT_TRUE(s.signedInteger);
    ASSERT_TRUE(s.nativeByteOrder);
    ASSERT_GT(s.channels, 0);
    const size_t frames = s.bytes / (2 * static_cast<size_t>(s.channels));
    const double seconds = static_cast<double>(frames) / s.frequency;
    // MP3 decodes in whole frames (576 samples at 22.05 kHz) with the encoder's padding.
    EXPECT_NEAR(seconds, 0.3, 0.07);

    const int16_t* pcm = reinterpret_cast<const int16_t*>(s.data);
    const size_t count = s.bytes / 2;
    int peak = 0;
    double energy = 0;
    for (size_t i = 0; i < count; ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(pcm[i])));
        energy += static_cast<double>(pcm[i]) * pcm[i];
    }
    // The tones were made at half of full scale.
    EXPECT_GT(peak, 8000);
    EXPECT_GT(std::sqrt(energy / static_cast<double>(count)), 3000.0);

    int id = mixer.playEffect(GetParam().file, false, 1.0f);
    EXPECT_GT(id, 0);
    int second = mixer.playEffect(GetParam().file, true, 0.5f);
    EXPECT_GT(second, id);
    mixer.stopAllEffects();
}

// Preloaded effects may stay for the whole session, so each costs what its own format
// needs (22.05 kHz mono 16 bit), not the four times a 44.1 kHz stereo mix would.
TEST_P(SdlMixerDecoding, PreloadedEffectKeepsTheGameSoundFormat) {
    ASSERT_TRUE(mixer.preloadEffect(GetParam().file));
    SdlMixerBackend::Samples s = mixer.effectSamples(GetParam().file);
    EXPECT_EQ(s.frequency, 22050);
    EXPECT_EQ(s.channels, 1);
    EXPECT_LE(s.bytes, static_cast<size_t>(0.37 * 22050) * 2);  // a 0.3 s tone and its decoder's tail
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SdlMixerDecoding,
                         testing::Values(Decoded{"Wav", "tone.wav"}, Decoded{"Mp3", "tone.mp3"}),
                         [](const testing::TestParamInfo<Decoded>& p) { return std::string(p.param.name); });

TEST_F(SdlMixerBackendTest, MusicPlaysPausesAndStops) {
    ASSERT_TRUE(mixer.playMusic("tone.mp3", true, 0.8f));
    EXPECT_NEAR(mixer.musicDurationSeconds(), 0.34, 0.06);
    EXPECT_TRUE(mixer.isMusicPlaying());
    mixer.pauseMusic();
    EXPECT_FALSE(mixer.isMusicPlaying());
    mixer.resumeMusic();
    mixer.rewindMusic();
    EXPECT_TRUE(mixer.isMusicPlaying());
    mixer.stopMusic(false);
    EXPECT_FALSE(mixer.isMusicPlaying());
    // The decoded track was kept: playing it again needs no reload.
    EXPECT_TRUE(mixer.playMusic("tone.mp3", true, 0.8f));
    mixer.stopMusic(true);
    EXPECT_LT(mixer.musicDurationSeconds(), 0.0);
}

TEST_F(SdlMixerBackendTest, MissingFileIsLoggedAndGivesIdZero) {
    test::LogCapture log;
    EXPECT_EQ(mixer.playEffect("sound/no_such.mp3", false, 1.0f), 0);
    EXPECT_FALSE(mixer.playMusic("sound/no_such_tune.mp3", true, 1.0f));
    EXPECT_EQ(log.count("Audio", {"cannot load sound/no_such.mp3", "no such file"}), 1);
    EXPECT_EQ(log.count("Audio", {"cannot load sound/no_such_tune.mp3", "no such file"}), 1);
    EXPECT_FALSE(mixer.isMusicPlaying());
}

TEST_F(SdlMixerBackendTest, UndecodableFileIsLoggedAndGivesIdZero) {
    test::TempFolder dir;
    const std::string broken = dir.file("broken.mp3");
    test::TempFolder::write(broken, std::string(2048, '\x5a'));
    test::LogCapture log;
    EXPECT_EQ(mixer.playEffect(broken, false, 1.0f), 0);
    EXPECT_EQ(log.count("Audio", {"cannot decode effect", "broken.mp3"}), 1);
    EXPECT_FALSE(mixer.playMusic(broken, false, 1.0f));
    EXPECT_EQ(log.count("Audio", {"cannot decode music", "broken.mp3"}), 1);
}

// A file whose first frames are whole and the rest noise: the decoder takes it
// without an error and stops at the noise, so only its length tells that it is
// damaged. It is logged, and what decodes still plays.
TEST_F(SdlMixerBackendTest, AnMp3DamagedAfterItsFirstFramesIsLoggedAndStillPlays) {
    test::TempFolder dir;
    const std::string damaged = dir.file("damaged.mp3");
    std::string bytes = test::TempFolder::read(std::string(PETCARE_TEST_DATA) + "/tone.mp3");
    std::mt19937 noise(4);
    for (int i = 0; i < 16 * 1024; ++i) bytes += static_cast<char>(noise() & 0xff);  // 4 s more at 32 kbit/s
    test::TempFolder::write(damaged, bytes);
    test::LogCapture log;
    EXPECT_GT(mixer.playEffect(damaged, false, 1.0f), 0);
    EXPECT_EQ(log.count("Audio", {"effect", "damaged.mp3 is damaged", "its size and bit rate imply"}), 1);
    EXPECT_GT(mixer.effectSamples(damaged).bytes, 0u);
}

// Whole files, the fixture and every sound of the game, give no such line.
TEST_F(SdlMixerBackendTest, WholeMp3FilesAreNotTakenForDamaged) {
    test::LogCapture log;
    ASSERT_TRUE(mixer.preloadEffect("tone.mp3"));
    int checked = 1;
    for (auto& entry : std::filesystem::directory_iterator(std::string(PETCARE_SOURCE_DIR) + "/assets/sound")) {
        if (entry.path().extension() != ".mp3") continue;
        mixer.setEffectBudgetBytes(0);  // keep only the one being looked at
        EXPECT_TRUE(mixer.preloadEffect(entry.path().string())) << entry.path();
        ++checked;
    }
    EXPECT_TRUE(mixer.playMusic(std::string(PETCARE_SOURCE_DIR) + "/assets/sound/background1.mp3", false, 1.0f));
    EXPECT_GT(checked, 100);
    EXPECT_EQ(log.count("Audio", {"damaged"}), 0);
}

TEST_F(SdlMixerBackendTest, IdsAddressTheirOwnPlayOnly) {
    int looping = mixer.playEffect("tone.wav", true, 1.0f);
    ASSERT_GT(looping, 0);
    mixer.pauseEffect(looping);
    mixer.resumeEffect(looping);
    mixer.stopEffect(looping);
    // A stopped id, an id never issued and id 0 are all quiet no-ops.
    mixer.stopEffect(looping);
    mixer.stopEffect(looping + 1000);
    mixer.pauseEffect(0);
    // More plays than the initial channel pool: the pool grows.
    for (int i = 0; i < 40; ++i) EXPECT_GT(mixer.playEffect("tone.wav", true, 1.0f), 0) << i;
    mixer.unloadEffect("tone.wav");  // halts its channels before freeing the samples
    EXPECT_EQ(mixer.effectSamples("tone.wav").data, nullptr);
}

// Four copies of the 0.3 s tone under their own names, and a budget of a little
// more than two of them.
class SdlMixerBudget : public SdlMixerBackendTest {
protected:
    void SetUp() override {
        SdlMixerBackendTest::SetUp();
        ASSERT_FALSE(folder.empty());
        const std::string tone = std::string(PETCARE_TEST_DATA) + "/tone.wav";
        for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav"})
            std::filesystem::copy_file(tone, folder.path() + "/" + name);
        FileUtils::instance().setSearchPaths({folder.path()});
        ASSERT_TRUE(mixer.preloadEffect("a.wav"));
        toneBytes = mixer.effectSamples("a.wav").bytes;
        ASSERT_GT(toneBytes, 0u);
        mixer.setEffectBudgetBytes(toneBytes * 5 / 2);
    }
    bool decoded(const char* name) const { return mixer.effectSamples(name).data != nullptr; }

    test::TempFolder folder{"petcare-mixer"};
    size_t toneBytes = 0;
};

TEST_F(SdlMixerBudget, PastTheBudgetTheEffectUsedLongestAgoIsLetGoAndDecodedAgainWhenPlayed) {
    ASSERT_TRUE(mixer.preloadEffect("b.wav"));
    mixer.stopEffect(mixer.playEffect("a.wav", false, 1.0f));  // a is now newer than b
    ASSERT_TRUE(mixer.preloadEffect("c.wav"));
    EXPECT_TRUE(decoded("a.wav"));
    EXPECT_FALSE(decoded("b.wav"));
    EXPECT_TRUE(decoded("c.wav"));
    EXPECT_EQ(mixer.decodedEffectBytes(), 2 * toneBytes);

    int id = mixer.playEffect("b.wav", false, 1.0f);  // let go, not forgotten
    EXPECT_GT(id, 0);
    EXPECT_TRUE(decoded("b.wav"));
    EXPECT_FALSE(decoded("a.wav"));
    EXPECT_LE(mixer.decodedEffectBytes(), toneBytes * 5 / 2);
}

TEST_F(SdlMixerBudget, ASoundingEffectIsKeptPastTheBudget) {
    int looping = mixer.playEffect("a.wav", true, 1.0f);
    ASSERT_GT(looping, 0);
    mixer.pauseEffect(looping);  // paused is still sounding: it can be resumed
    for (const char* name : {"b.wav", "c.wav", "d.wav"}) ASSERT_TRUE(mixer.preloadEffect(name));
    mixer.setEffectBudgetBytes(0);
    EXPECT_TRUE(decoded("a.wav"));
    EXPECT_EQ(mixer.decodedEffectBytes(), toneBytes);
    mixer.stopEffect(looping);
    mixer.setEffectBudgetBytes(0);
    EXPECT_EQ(mixer.decodedEffectBytes(), 0u);
}

}  // namespace
}  // namespace eng
