// The spa's shelf tools through real touches: every tool keeping its place
// under the finger from the press on, the dryer drying the drops, the towel on
// and off, the powder's 29 steps with the puff following the finger, the
// perfumes' own sounds.
#include "tests/pages/spa/SpaTestSupport.h"

#include <algorithm>
#include <fstream>

#include "engine/io/FileUtils.h"
#include "engine/particles/ParticleSystem.h"

namespace spatest {
namespace {

using SpaTools = SpaTest;

// Moves before the take-out count as well: a tool keeps its place under the
// finger from the press on (lifted by the press's little rise at most).
struct ShelfToolCase {
    const char* name;
    int id;
    int shelfPage;
};

class SpaShelfTool : public SpaTest, public ::testing::WithParamInterface<ShelfToolCase> {};

TEST_P(SpaShelfTool, KeepsItsPlaceUnderTheFinger) {
    P002* spa = openSpa(2);
    showShelfPage(GetParam().shelfPage);
    KzSprite* tool = spa->getTool(GetParam().id);
    ASSERT_NE(tool, nullptr);
    const eng::Vec2 from = centreOf(tool);
    const eng::Vec2 to = from + eng::Vec2(-40, 260);
    takeOut(tool, {from + eng::Vec2(-20, 150), to});
    ASSERT_TRUE(spa->getToolShelf()->isScrollPaused()) << "taken out";
    const eng::Vec2 moved = centreOf(tool) - from;
    const float rise = tool->getContentSize().height / 11;
    EXPECT_NEAR(moved.x, to.x - from.x, 1.0f);
    EXPECT_GE(moved.y, to.y - from.y - 1.0f) << "the tool trails the finger";
    EXPECT_LE(moved.y, to.y - from.y + rise + 1.0f);
    release(0, to);
    advance(0.5);
}

INSTANTIATE_TEST_SUITE_P(Tools, SpaShelfTool,
                         ::testing::Values(ShelfToolCase{"dryer", P002::kDryer, 0},
                                           ShelfToolCase{"towel", P002::kTowel, 0}, ShelfToolCase{"perfume", 127, 2}),
                         [](const auto& p) { return std::string(p.param.name); });

// Takes the dryer out once and holds it over the six drops in turn, then reads the audio log to
// tie the stop to the very sound that the take-out started.
TEST_F(SpaTools, TheDryerDriesEveryDropOnceAndFallsSilentOnRelease) {
    P002* spa = openSpa(1);
    KzSprite* dryer = spa->getTool(P002::kDryer);
    ASSERT_NE(dryer, nullptr);
    takeOut(dryer, {});
    ASSERT_TRUE(spa->getToolShelf()->isScrollPaused()) << "the upward drag took the dryer out";
    EXPECT_EQ(countEffect("sound/sfx_p002_01.mp3"), 1);
    // Each drop gets 60 frames, about one second, with a move sent on each frame even though the
    // finger stays on the same spot.
    for (int n = 1; n <= 6; ++n)
        for (int f = 0; f < 60; ++f) {
            move(0, centreOf(npc("drop_" + std::to_string(n))));
            frames(1);
        }
    saveScreenshot("/tmp/spa_dryer.png");
    EXPECT_TRUE(spa->dropsAllDry());
    EXPECT_TRUE(spa->state().dryerDone);
    // The dryer is still held when this is counted, so the reward comes from the last drop drying
    // and not from the release.
    EXPECT_EQ(countEffect("sound/finish.mp3"), 1) << "the reward plays once";
    release(0, centreOf(dryer));
    frames(1);
    // The log is read in order and dryerId starts at 0, so a stop is counted only once the dryer
    // has been played and only if it carries the same id.
    int dryerId = 0, stopped = 0;
    for (const auto& c : audio().calls()) {
        if (c.op == "playEffect" && c.path == "sound/sfx_p002_01.mp3") dryerId = c.id;
        if (c.op == "stopEffect" && c.id == dryerId && dryerId) ++stopped;
    }
    EXPECT_GT(stopped, 0) << "the dryer's hum stops with the release";
}

// Follows the towel through two sprites: the one on the shelf is hidden when the head's own sprite
// appears, and is shown again after the release. The tap then concerns the head's sprite alone.
TEST_F(SpaTools, TheTowelGoesOnTheHeadAndATapTakesItOff) {
    P002* spa = openSpa(2);
    KzSprite* towel = spa->getTool(P002::kTowel);
    KzSprite* head = npc("headRect");
    ASSERT_NE(towel, nullptr);
    ASSERT_FALSE(head->isVisible());
    // The second point, 4 points to the side, gives one more move over the head. The towel must be
    // on before the finger is lifted, which is why the checks come ahead of the release.
    takeOut(towel, {centreOf(head), centreOf(head) + eng::Vec2(4, 0)});
    EXPECT_TRUE(spa->state().towelOn);
    EXPECT_TRUE(head->isVisible()) << "the turban sits on the head";
    EXPECT_FALSE(towel->isVisible()) << "the towel left the shelf for the head";
    EXPECT_EQ(countEffect("sound/sfx_p002_02.mp3"), 1);
    release(0, centreOf(head));
    advance(0.5);
    EXPECT_TRUE(towel->isVisible()) << "the shelf shows the towel again";
    tap(centreOf(head));
    advance(0.4);
    EXPECT_FALSE(spa->state().towelOn);
    EXPECT_FALSE(head->isVisible());
    // The head's sprite must be back at its saved position as well as hidden, or the next towel
    // would appear out of place.
    EXPECT_EQ(head->getPosition(), head->getSavedPosition()) << "ready for the next towel";
}

// One powder step per move at least 80 ms after the last: 29 steps take the
// freckles away; quicker moves do not count.
TEST_F(SpaTools, TheFrecklesGoAfter29PowderStepsOfAtLeast80Ms) {
    P002* spa = openSpa(3);
    showShelfPage(1);
    KzSprite* compact = spa->getTool(P002::kCompact);
    KzSprite* freckles = npc("queban");
    ASSERT_NE(compact, nullptr);
    // The step count below is worked out from the loss of opacity, so it only holds if the
    // freckles start fully opaque.
    ASSERT_EQ(freckles->getOpacity(), 255);
    // Below the puff that rests on it; the take-out move is the first step.
    takeOutAt(centreOf(compact) - eng::Vec2(0, 45), {});
    ASSERT_TRUE(spa->getToolShelf()->isScrollPaused());
    // Takes 8 points of opacity as one step: after 28 steps the opacity is 255 - 224 = 31, and
    // (255 - 31) / 8 gives 28 again.
    auto steps = [freckles] { return (255 - freckles->getOpacity()) / 8; };
    const eng::Vec2 cheek = centreOf(freckles);
    // The take-out may already have powdered once, so the next check counts from here and not from
    // zero.
    const int afterTakeOut = steps();
    // Five frames last 83.3 ms and four only 66.7 ms, so 20 moves give 20 / 5 = 4 steps. The x
    // alternates by 20 points so that successive moves differ.
    for (int i = 0; i < 20; ++i) {  // a move every frame: only every fifth is 80 ms after the last step
        move(0, cheek + eng::Vec2(float(i % 2) * 20, 0));
        frames(1);
    }
    EXPECT_EQ(steps() - afterTakeOut, 4) << "moves closer than 80 ms apart do not powder";
    // Each wait of 84 ms is just over the 80 ms limit, so each move should count. The bound of 40
    // ends the loop if powdering stalls, and the checks after it then report the failure.
    for (int i = 0; steps() < 28 && i < 40; ++i) {
        advanceMs(84);
        move(0, cheek + eng::Vec2(float(i % 2) * 20, 10));
    }
    frames(1);
    EXPECT_TRUE(freckles->isVisible()) << "28 steps leave a little";
    EXPECT_FALSE(spa->state().frecklesGone);
    // One more wait and move make step 29. Visibility is checked instead of steps(), since the
    // sprite is hidden at that point although 29 * 8 = 232 would still leave some opacity.
    advanceMs(84);
    move(0, cheek);
    frames(1);
    EXPECT_FALSE(freckles->isVisible()) << "the 29th step takes them away";
    EXPECT_TRUE(spa->state().frecklesGone);
    release(0, cheek);
    frames(1);
}

// The puff follows the finger on every move, whether it was grabbed where it
// lies on the compact or the compact brought it under the finger; the powder
// steps still come at most every 80 ms.
struct PuffCase {
    const char* name;
    eng::Vec2 pressFromCompact;  // where the finger goes down, from the compact's centre
    bool puffUnderFinger;        // the compact puts the puff right under the finger
};

class SpaPuff : public SpaTest, public ::testing::WithParamInterface<PuffCase> {};

TEST_P(SpaPuff, ThePuffFollowsTheFingerWhileThePowderKeepsItsPace) {
    P002* spa = openSpa(3);
    showShelfPage(1);
    KzSprite* compact = spa->getTool(P002::kCompact);
    KzSprite* puff = spa->getTool(P002::kPuff);
    KzSprite* freckles = npc("queban");
    ASSERT_NE(compact, nullptr);
    ASSERT_NE(puff, nullptr);
    eng::Vec2 finger = centreOf(compact) + GetParam().pressFromCompact;
    takeOutAt(finger, {});
    finger += eng::Vec2(0, 40);
    ASSERT_TRUE(spa->getToolShelf()->isScrollPaused());
    const auto puffAt = [puff] { return puff->worldPosition(); };
    const eng::Vec2 grip = puffAt() - finger;
    const int before = freckles->getOpacity();
    for (int f = 0; f < 60; ++f) {  // a second, a move every frame
        finger += eng::Vec2(f < 30 ? 3.0f : -2.0f, 6.0f);
        move(0, finger);
        frames(1);
    }
    if (GetParam().puffUnderFinger) EXPECT_LT(puffAt().distance(finger), 1.0f);
    else
        EXPECT_LT((puffAt() - finger).distance(grip), 1.0f) << "the puff fell behind the finger";
    const int steps = (before - freckles->getOpacity()) / 8;
    EXPECT_GE(steps, 11);
    EXPECT_LE(steps, 13) << "one powder step per 80 ms";
    release(0, finger);
    advance(0.5);
}

INSTANTIATE_TEST_SUITE_P(Grips, SpaPuff,
                         ::testing::Values(PuffCase{"compactBelowThePuff", eng::Vec2(0, -45), true},
                                           PuffCase{"puffOnTheCompact", eng::Vec2(0, 0), false}),
                         [](const auto& p) { return std::string(p.param.name); });

struct PerfumeCase {
    const char* name;
    int bottle;
    const char* ownSound;
    eng::Color4B mist;  // the bottle's own colour, from its first particle to its last
};

class SpaPerfume : public SpaTest, public ::testing::WithParamInterface<PerfumeCase> {
protected:
    // Copies of the four mist files in front of the real ones, told apart by
    // their particle counts (40 + the bottle's number).
    void markTheMistFiles() {
        const std::string folder = writableFolder() + "/mists";
        ASSERT_TRUE(eng::FileUtils::createDirectories(folder + "/particles"));
        for (int k = 1; k <= 4; ++k) {
            const std::string file = "particles/Perfume_" + std::to_string(k) + ".plist";
            std::string plist = eng::FileUtils::instance().getStringFromFile(file);
            const std::string key = "<key>maxParticles</key>";
            const size_t at = plist.find("<integer>", plist.find(key));
            ASSERT_NE(at, std::string::npos) << file;
            plist.replace(at, plist.find("</integer>", at) - at, "<integer>" + std::to_string(40 + k));
            std::ofstream(folder + "/" + file) << plist;
        }
        eng::FileUtils::instance().addSearchPath(folder, true);
    }
};

TEST_P(SpaPerfume, EachBottleSpraysItsOwnMistInItsOwnColour) {
    const PerfumeCase& c = GetParam();
    markTheMistFiles();
    P002* spa = openSpa(4);
    showShelfPage(2);
    KzSprite* bottle = spa->getTool(126 + c.bottle);
    ASSERT_NE(bottle, nullptr);
    takeOut(bottle, {centreOf(npc("faceRect"))});
    auto* mist = dynamic_cast<eng::ParticleSystem*>(bottle->getChildByTag(P002::kParticleTag));
    ASSERT_NE(mist, nullptr);
    EXPECT_EQ(mist->getConfig().maxParticles, 40 + c.bottle) << "the mist of Perfume_" << c.bottle << ".plist";
    const eng::Color4F want(c.mist.r / 255.0f, c.mist.g / 255.0f, c.mist.b / 255.0f, c.mist.a / 255.0f);
    for (const eng::Color4F& got : {mist->getConfig().startColor, mist->getConfig().finishColor}) {
        EXPECT_NEAR(got.r, want.r, 1e-3);
        EXPECT_NEAR(got.g, want.g, 1e-3);
        EXPECT_NEAR(got.b, want.b, 1e-3);
        EXPECT_NEAR(got.a, want.a, 1e-3);
    }
    release(0, centreOf(npc("faceRect")));
    frames(1);
}

TEST_P(SpaPerfume, ReleasingTheBottleSilencesItsOwnSound) {
    const PerfumeCase& c = GetParam();
    P002* spa = openSpa(4);
    showShelfPage(2);
    // The four bottles have the tool ids 127 to 130, so bottle 1 is 126 + 1.
    KzSprite* bottle = spa->getTool(126 + c.bottle);
    ASSERT_NE(bottle, nullptr);
    takeOut(bottle, {centreOf(npc("faceRect"))});
    advance(0.7);
    // Two sounds belong to a held bottle: its own and the mist's, which is sfx_p002_12 for all
    // four. Their ids are kept apart because the release has to stop both.
    int ownId = 0, mistId = 0;
    for (const auto& call : audio().calls()) {
        if (call.op != "playEffect") continue;
        if (call.path == std::string("sound/") + c.ownSound + ".mp3") ownId = call.id;
        if (call.path == "sound/sfx_p002_12.mp3") mistId = call.id;
    }
    ASSERT_NE(ownId, 0) << "the bottle plays its own sound";
    ASSERT_NE(mistId, 0);
    ASSERT_NE(bottle->getChildByTag(P002::kParticleTag), nullptr) << "the mist sprays";
    release(0, centreOf(npc("faceRect")));
    frames(1);
    std::vector<int> stopped;
    for (const auto& call : audio().calls())
        if (call.op == "stopEffect") stopped.push_back(call.id);
    EXPECT_NE(std::find(stopped.begin(), stopped.end(), ownId), stopped.end()) << c.ownSound << " goes quiet";
    EXPECT_NE(std::find(stopped.begin(), stopped.end(), mistId), stopped.end());
    // The mist's node is expected to remain on the bottle after the release, no longer active but
    // not removed; the cast relies on the node under this tag being a particle system.
    EXPECT_FALSE(static_cast<eng::ParticleSystem*>(bottle->getChildByTag(P002::kParticleTag))->isActive());
}

INSTANTIATE_TEST_SUITE_P(FourBottles, SpaPerfume,
                         ::testing::Values(PerfumeCase{"bottle1", 1, "sfx_p002_13", {0, 255, 0, 255}},
                                           PerfumeCase{"bottle2", 2, "sfx_p002_14", {50, 255, 0, 255}},
                                           PerfumeCase{"bottle3", 3, "sfx_p002_15", {255, 0, 0, 255}},
                                           PerfumeCase{"bottle4", 4, "sfx_p002_16", {0, 0, 255, 255}}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace spatest
