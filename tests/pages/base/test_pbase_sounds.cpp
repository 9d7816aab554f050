// The effects a page preloads: "once" effects are registered a single time however
// often a page is made, button, camera and close are appended every time with
// lookups still finding the first, each play page brings its own list, and every
// listed file is really in the assets. Also the background music by page number.
#include "BasePageTestSupport.h"

#include <algorithm>
#include <set>

#include "engine/io/FileUtils.h"
#include "pages/base/PageSounds.h"

namespace pbasetest {
namespace {

using pbasetest::operator<<;  // table cases print by name

int keyCount(const std::string& key) {
    const auto& keys = KzUtils::effectKeys();
    return static_cast<int>(std::count(keys.begin(), keys.end(), key));
}

class PageSoundsTest : public BasePageFixture {};

TEST_F(PageSoundsTest, OnceEffectsAreNotRegisteredTwice) {
    for (int visit = 0; visit < 3; ++visit) eng::RefPtr<TestPage> p(TestPage::create(103));
    for (const char* key : {"sfx_general_01", "sfx_general_07", "finish", "sfx_p001_01", "sfx_p001_24",
                            "voice1_music_02", "teenie4", "Andie1"})
        EXPECT_EQ(keyCount(key), 1) << key;
    for (const char* key : {"button", "camera", "close"}) EXPECT_EQ(keyCount(key), 3) << key;
    // Lookups find the first entry: the one registered by the first visit.
    EXPECT_EQ(KzUtils::getEffectIndexByKey("button"), 8);
    EXPECT_EQ(KzUtils::getEffectIndexByKey("camera"), 9);
}

struct PageListCase {
    const char* name;
    int page;
    size_t count;
    std::vector<const char*> someKeys;
};

class PageListTest : public BasePageFixture, public ::testing::WithParamInterface<PageListCase> {};

TEST_P(PageListTest, EachPageRegistersItsOwnEffects) {
    const PageListCase& c = GetParam();
    eng::RefPtr<TestPage> p(TestPage::create(c.page));
    // 7 general + finish + button, camera, close, then the page's own.
    EXPECT_EQ(KzUtils::effectKeys().size(), 11 + c.count);
    EXPECT_EQ(PageSounds::pageOnceFiles(c.page).size(), c.count);
    for (const char* key : c.someKeys) EXPECT_GE(KzUtils::getEffectIndexByKey(key), 11) << key;
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageListTest,
    ::testing::Values(
        PageListCase{"home", 101, 23, {"sfx_title_01", "voice_wa_ao", "voice1_amazing", "mainballoon_2"}},
        PageListCase{"pet_choice", 102, 19, {"sfx_choose_01", "DUB_Andie_1", "DUB_Vickie_3"}},
        PageListCase{"care_room", 103, 52, {"sfx_p001_13", "voice_music_01", "Vickie4", "teenie1"}},
        PageListCase{"spa", 104, 29, {"sfx_p002_18", "p002_gargle", "voice1_sneeze_03", "voice1_it_smells_so_good_01"}},
        PageListCase{"dress_up", 105, 15, {"sfx_p003_03", "DUB_girl_1", "voice1_so_beautiful_01"}},
        PageListCase{"show_stage", 106, 12, {"sfx_p004_06", "voice_I_love_the_dolphins_01"}},
        PageListCase{"base_default", 107, 0, {}}, PageListCase{"loading", 108, 0, {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PageSoundsTest, EveryListedFileIsInTheAssets) {
    std::vector<std::string> all = PageSounds::generalOnceFiles();
    for (const auto& f : PageSounds::alwaysFiles()) all.push_back(f);
    for (int n = 101; n <= 106; ++n)
        for (const auto& f : PageSounds::pageOnceFiles(n)) all.push_back(f);
    std::set<std::string> unique(all.begin(), all.end());
    EXPECT_EQ(unique.size(), all.size()) << "a file is listed twice";
    for (const auto& f : all) EXPECT_TRUE(eng::FileUtils::instance().isFileExist(f)) << f;
}

struct MusicCase {
    const char* name;
    int page;
    std::vector<std::string> started;
};

class PageMusicTest : public BasePageFixture, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(PageMusicTest, MusicStartsOnceTheEnteringFadeIsOver) {
    const MusicCase& c = GetParam();
    openPage(c.page);
    std::vector<std::string> started;
    for (const auto& call : audio().calls())
        if (call.op == "playMusic") started.push_back(call.path);
    EXPECT_EQ(started, c.started);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageMusicTest,
                         ::testing::Values(MusicCase{"care_room", 103, {"sound/background2.mp3"}},
                                           MusicCase{"spa", 104, {"sound/background2.mp3"}},
                                           MusicCase{"dress_up", 105, {"sound/background3.mp3"}},
                                           MusicCase{"pet_choice", 102, {}}, MusicCase{"show_stage", 106, {}}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace pbasetest
