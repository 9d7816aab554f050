// Every sound and tune of the manifest decodes through the SDL2_mixer backend and
// is loud enough to be heard; every tune closes its loop without a click; and
// every effect key the pages preload maps to such a sound.
#include <string>
#include <vector>

#include "engine/audio/SdlMixerBackend.h"
#include "tests/assets/SoundLevels.h"
#include "tests/assets/ValidatorTest.h"

namespace assetcheck {
namespace {

// Below these a sound is as good as silent on a phone speaker.
constexpr double kPeakFloor = 0.05;
constexpr double kRmsFloor = 0.005;

class AssetValidatorSounds : public ValidatorTest {
protected:
    static void SetUpTestSuite() {
        ValidatorTest::SetUpTestSuite();
        backend() = new eng::SdlMixerBackend();
    }
    static void TearDownTestSuite() {
        delete backend();
        backend() = nullptr;
    }
    void SetUp() override {
        ValidatorTest::SetUp();
        ASSERT_TRUE(backend()->open()) << "no audio device (SDL_AUDIODRIVER=dummy?)";
    }
    static eng::SdlMixerBackend*& backend() {
        static eng::SdlMixerBackend* b = nullptr;
        return b;
    }
    // Decodes `path` (found through the search paths); false when it does not.
    static bool decode(const std::string& path, Levels& levels) {
        if (!backend()->preloadEffect(path)) return false;
        auto samples = backend()->effectSamples(path);
        std::vector<float> mono = monoSamples(samples);
        levels = measure(mono, samples.frequency);
        backend()->unloadEffect(path);
        return !mono.empty();
    }
    // Decodes and checks the level; true when it is a real sound.
    static bool audible(const std::string& path, FaultList& faults, Levels* out = nullptr) {
        Levels l;
        if (!decode(path, l)) {
            faults.add(path, "does not decode");
            return false;
        }
        if (l.peak < kPeakFloor || l.rms < kRmsFloor) {
            faults.add(path, "is silent (peak " + std::to_string(l.peak) + ", RMS " + std::to_string(l.rms) + ")");
            return false;
        }
        if (out) *out = l;
        return true;
    }
};

TEST_F(AssetValidatorSounds, EverySoundDecodesAndIsHeard) {
    FaultList faults;
    for (const ManifestEntry* e : entriesOf("sound")) audible(e->path, faults);
    EXPECT_TRUE(faults.empty()) << faults.report();
}

TEST_F(AssetValidatorSounds, TunesAreHeardAndLoopWithoutAClick) {
    FaultList faults;
    for (const ManifestEntry* e : entriesOf("music")) {
        Levels l;
        if (!audible(e->path, faults, &l)) continue;
        if (seamClicks(l))
            faults.add(e->path, "clicks at the loop seam: jump " + std::to_string(l.seamJump) +
                                    ", largest step near the ends " + std::to_string(l.edgeStep));
    }
    EXPECT_TRUE(faults.empty()) << faults.report();
}

// "prefix" + from..to, with the numbers two digits wide when `twoDigits`.
void addRange(std::vector<std::string>& keys, const std::string& prefix, int from, int to, bool twoDigits) {
    for (int i = from; i <= to; ++i) {
        std::string n = std::to_string(i);
        if (twoDigits && i < 10) n = "0" + n;
        keys.push_back(prefix + n);
    }
}

// Every effect key the pages preload (common ones and each page's own list).
std::vector<std::string> preloadedKeys() {
    std::vector<std::string> k;
    addRange(k, "sfx_general_", 1, 7, true);
    k.insert(k.end(), {"finish", "button", "close"});
    // home page
    addRange(k, "sfx_title_", 1, 1, true);
    for (const char* v : {"voice_", "voice1_"}) {
        for (const char* line : {"xixi_01", "xixi_02", "hehe_01", "unhappy_01", "happy_01", "happy_02",
                                 "so_comfortable_01", "I_feel_good_01"})
            k.push_back(std::string(v) + line);
    }
    k.insert(k.end(), {"voice_wa_ao", "voice_ya", "mainballoon_1", "mainballoon_2", "voice1_nice", "voice1_amazing"});
    // pet choice
    addRange(k, "sfx_choose_", 1, 1, true);
    const char* names[] = {"Andie", "Jackie", "Jeffie", "Robbie", "Teenie", "Vickie"};
    for (const char* n : names) addRange(k, std::string("DUB_") + n + "_", 1, 3, false);
    // care room
    addRange(k, "sfx_p001_", 1, 24, true);
    k.insert(k.end(), {"voice1_music_01", "voice1_music_02", "voice_music_01", "voice_music_02"});
    for (const char* n : {"Andie", "Jackie", "Jeffie", "Robbie", "Vickie", "teenie"}) addRange(k, n, 1, 4, false);
    // spa
    addRange(k, "sfx_p002_", 1, 18, true);
    k.insert(k.end(), {"p002_gargle", "p002_guttation", "p002_drinking"});
    addRange(k, "voice_sneeze_", 1, 3, true);
    addRange(k, "voice1_sneeze_", 1, 3, true);
    k.insert(k.end(), {"voice_it_smells_so_good_01", "voice1_it_smells_so_good_01"});
    // dress-up
    addRange(k, "sfx_p003_", 1, 3, true);
    addRange(k, "DUB_boy_", 1, 3, false);
    addRange(k, "DUB_girl_", 1, 3, false);
    for (const char* v : {"voice_", "voice1_"})
        for (const char* line : {"I_like_it_01", "cool_01", "so_beautiful_01"}) k.push_back(std::string(v) + line);
    // show stage
    addRange(k, "sfx_p004_", 1, 6, true);
    for (const char* v : {"voice_", "voice1_"})
        for (const char* line : {"what_a_nice_day_01", "I_love_the_dolphins_01", "wow_it_is_so_crowded_here_01"})
            k.push_back(std::string(v) + line);
    return k;
}

TEST_F(AssetValidatorSounds, EveryPreloadedKeyIsARealSound) {
    std::vector<std::string> keys = preloadedKeys();
    ASSERT_EQ(keys.size(), 160u) << "the key table itself changed";
    FaultList faults;
    for (const auto& key : keys) {
        std::string path = "sound/" + key + ".mp3";
        if (!manifest().find(path)) faults.add(path, "is not in the manifest");
        audible(path, faults);
    }
    // The camera shutter is the one WAV.
    if (!manifest().find("sound/camera.wav")) faults.add("sound/camera.wav", "is not in the manifest");
    audible("sound/camera.wav", faults);
    EXPECT_TRUE(faults.empty()) << faults.report();
}

}  // namespace
}  // namespace assetcheck
