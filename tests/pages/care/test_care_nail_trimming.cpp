// The nail clipper and its trimming window, through real touches: a paw opens
// the window for that paw, the tortoise's own scene, a drag over no cutting
// area cuts nothing and the clipper goes home, each nail snipped once and
// falling, the window closing 2 s after the last nail, an early close leaving
// the paw open, and the tool done with its last paw.
#include "tests/pages/care/CareTestSupport.h"
#include "tests/harness/GoldenImage.h"
#include "tests/pages/care/CareToolDrivers.h"

namespace caretest {
namespace {

// The tests follow one chain: the clipper on a paw opens a window, the blade over a cutting area
// sets that nail's tag to 1, the last nail sets the paw's tag and hides it, and the tool is cured
// once both paws are done. The window closes later than the paw is marked, so the tests check the
// two moments apart. openFor has to run before the clipper is used, and each visit takes its game
// anew from openNailWindow.
const std::string kGoldens = std::string(PETCARE_TEST_DATA) + "/";

// The parameter is the pet's tag. The cat tests derive from this fixture but run as TEST_F, where
// GoogleTest provides no parameter, so shared code here must not call GetParam.
class NailTrimmingTest : public CareToolsTest, public ::testing::WithParamInterface<int> {
protected:
    void openFor(int tag) {
        openRoomReady(tag);
        clipper = tool<P001_Finger>();
        ASSERT_NE(clipper, nullptr);
        ASSERT_EQ(clipper->getRubbish().size(), 2u) << "two paws on every pet";
    }

    P001_Finger* clipper = nullptr;
};

TEST(P001FingerGame, EveryPetButTheTortoiseHasItsOwnPawPicture) {
    // The file name is the tag padded to three digits, so 4 gives 004.png. The tortoise gets an
    // empty name, and so do 0 and 7, which lie on either side of the pet tags.
    const struct {
        short tag;
        const char* picture;
    } cases[] = {{1, "game/P001/goods/p1/nailclippers/hand/001.png"},
                 {4, "game/P001/goods/p1/nailclippers/hand/004.png"},
                 {5, ""},
                 {6, "game/P001/goods/p1/nailclippers/hand/006.png"},
                 {0, ""},
                 {7, ""}};
    for (const auto& c : cases) EXPECT_EQ(P001_Finger_Game::pawPicture(c.tag), c.picture) << "tag " << c.tag;
}

TEST_P(NailTrimmingTest, APawOpensItsWindowInThePetsOwnScene) {
    const int tag = GetParam();
    openFor(tag);
    P001_Finger_Game* game = openNailWindow(clipper->getRubbish()[0]);
    ASSERT_NE(game, nullptr) << "the clipper on a paw opens the trimming";
    EXPECT_TRUE(room()->isGameWndOpen());
    EXPECT_EQ(countHeard("sfx_general_03"), 2) << "the story card's and the window's";
    KzSprite* hands = game->getJson()->getSubSpriteByKey("hands");
    if (tag == P001_Finger_Game::kTortoiseTag) {
        EXPECT_EQ(hands, nullptr) << "the tortoise's foot is drawn into its own scene";
        EXPECT_NE(game->getJson()->getSubSpriteByKey("foot"), nullptr);
    } else {
        ASSERT_NE(hands, nullptr);
        EXPECT_EQ(hands->getSpriteFileName(), P001_Finger_Game::pawPicture(static_cast<short>(tag)));
    }
    EXPECT_FALSE(game->getNails().empty());
    for (KzSprite* nail : game->getNails()) {
        // The nail's user object is its only link to the cutting area here; the cast also gives
        // null if the object is of another type.
        auto* area = dynamic_cast<eng::Node*>(nail->getUserObject());
        ASSERT_NE(area, nullptr) << "each nail has its cutting area";
        EXPECT_FALSE(area->isVisible());
    }
    EXPECT_TRUE(clipper->getShelfSprite()->isVisible()) << "the clipper went back to the shelf";
    EXPECT_TRUE(eng::test::matchesGolden(screenshot(), kGoldens + "care_nails_" + std::to_string(tag) + ".png"));
}

// One pet with a paw picture and the tortoise together run both branches of the test above.
INSTANTIATE_TEST_SUITE_P(CarePets, NailTrimmingTest, ::testing::Values(2, 5));

class NailTrimmingCatTest : public NailTrimmingTest {
protected:
    // openFor is the last step, so a fatal failure inside it still counts against SetUp, and
    // GoogleTest then skips the test body.
    void SetUp() override {
        NailTrimmingTest::SetUp();
        if (HasFatalFailure()) return;
        openFor(2);
    }
};

TEST_F(NailTrimmingCatTest, ADragOverNoCuttingAreaCutsNothingAndTheClipperGoesHome) {
    P001_Finger_Game* game = openNailWindow(clipper->getRubbish()[0]);
    ASSERT_NE(game, nullptr);
    KzSprite* knife = game->getKnife();
    const eng::Vec2 home = knife->getPosition();
    // along the paw's palm, below every nail
    const eng::Vec2 palm = worldOf(game->getJson()->getSubSpriteByKey("hands"));
    // The finger is still down after this drag, so the knife can be seen away from home before the
    // release starts its flight.
    cutNailsAlong(game, {palm + eng::Vec2(-120, -60), palm + eng::Vec2(0, -80), palm + eng::Vec2(120, -60)}, false);
    for (KzSprite* nail : game->getNails()) EXPECT_EQ(nail->getUserTag(), 0);
    EXPECT_EQ(countHeard("sfx_p001_10"), 0);
    EXPECT_NE(knife->getPosition(), home);
    release(0, palm);
    // The two waits bracket the 0.3 s flight: at 0.2 s the knife must still be moving, at 0.35 s
    // it must be exactly home. A jump straight home would fail the first check.
    advance(0.2);
    EXPECT_NE(knife->getPosition(), home) << "on its way";
    advance(0.15);
    EXPECT_EQ(knife->getPosition(), home) << "home 0.3 s after the let-go";
}

TEST_F(NailTrimmingCatTest, EveryNailCutClosesTheWindowTwoSecondsLaterAndThePawIsDone) {
    KzSprite* paw = clipper->getRubbish()[0];
    P001_Finger_Game* game = openNailWindow(paw);
    ASSERT_NE(game, nullptr);
    const std::vector<KzSprite*> nails = game->getNails();
    KzSprite* first = nails.front();
    const float firstY = first->getPositionY();
    cutNailsAlong(game, {nailAreaOf(first)}, false);
    EXPECT_EQ(first->getUserTag(), 1);
    EXPECT_EQ(countHeard("sfx_p001_10"), 1);
    EXPECT_EQ(game->getKnife()->getSpriteFileName(), P001_Finger_Game::kCutPicture);
    advance(0.25);
    EXPECT_EQ(game->getKnife()->getSpriteFileName(), P001_Finger_Game::kOpenPicture);
    advance(0.8);
    EXPECT_LT(first->getPositionY(), firstY - 300) << "the snipped nail fell away";
    // back over the cut nail: it is not cut again
    std::vector<eng::Vec2> rest{nailAreaOf(first)};
    for (size_t i = 1; i < nails.size(); ++i) rest.push_back(nailAreaOf(nails[i]));
    for (const eng::Vec2& p : rest) {
        // The blade sits at an offset from the finger, so the finger is put back by that offset to
        // bring the blade onto p. With p at (300, 500) and a blade point of (270, 540), the offset
        // is (-30, 40) and the finger goes to (330, 460).
        move(0, p - (game->bladePoint(p) - p));
        frames(1);
    }
    // The first nail was passed twice, so a second cut of it would make the count one too high.
    EXPECT_EQ(countHeard("sfx_p001_10"), static_cast<int>(nails.size())) << "each nail once";
    ASSERT_TRUE(game->isFinished());
    EXPECT_EQ(countHeard("finish"), 1);
    EXPECT_EQ(countHeard("sfx_general_04"), 1);
    EXPECT_EQ(paw->getUserTag(), 1);
    EXPECT_FALSE(paw->isVisible()) << "the long nails on the pet are gone";
    // The close sound is compared with an earlier count because closing the story card plays it
    // too.
    const int closes = countHeard("sfx_general_01");
    advance(1.9);
    EXPECT_TRUE(room()->isGameWndOpen());
    advance(0.15);
    EXPECT_FALSE(room()->isGameWndOpen()) << "closed 2 s after the last nail";
    EXPECT_EQ(countHeard("sfx_general_01"), closes + 1) << "with the close button's sound";
    EXPECT_FALSE(clipper->getIsCure()) << "the other paw is still open";
    // The finger has been down since the first cut and must be lifted before the clipper can be
    // taken to the other paw.
    release(0, eng::Vec2(400, 400));
    advance(1.0);

    P001_Finger_Game* second = openNailWindow(clipper->getRubbish()[1]);
    ASSERT_NE(second, nullptr) << "the other paw";
    cutNailsAlong(second, everyNail(second));
    advance(2.2);
    EXPECT_TRUE(clipper->getIsCure());
    EXPECT_EQ(countHeard("voice_hehe_01"), 1) << "the room praises the pet";
}

TEST_F(NailTrimmingCatTest, ClosingEarlyLeavesThePawOpenAndTheNextVisitStartsUncut) {
    KzSprite* paw = clipper->getRubbish()[0];
    P001_Finger_Game* game = openNailWindow(paw);
    ASSERT_NE(game, nullptr);
    cutNailsAlong(game, {nailAreaOf(game->getNails()[0])});
    tapNode(game->getJson()->getSubSpriteByKey("btnClose"));
    advance(0.8);
    EXPECT_FALSE(room()->isGameWndOpen());
    EXPECT_EQ(paw->getUserTag(), 0);
    EXPECT_TRUE(paw->isVisible());
    EXPECT_FALSE(clipper->getIsCure());
    P001_Finger_Game* again = openNailWindow(paw);
    ASSERT_NE(again, nullptr) << "the same paw opens a fresh window";
    // Cuts belong to one window: the nail snipped before the early close is whole again in the new
    // one.
    for (KzSprite* nail : again->getNails()) EXPECT_EQ(nail->getUserTag(), 0);
}

}  // namespace
}  // namespace caretest
