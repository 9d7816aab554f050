// The three washing tools and the shower: the spray cone, bubble batches and
// their cap, the eye guards, when each tool is done, rinsing spots, the pet's
// reactions, the cure flow and the music bubbles.
#include <algorithm>

#include "tests/pages/care/CareTestSupport.h"

namespace caretest {
namespace {

TEST(P001SprayCone, BandEdges) {
    struct Case {
        float below, left;
        bool rinsed;
    };
    const Case cases[] = {
        {-50, 0, true},   {-51, 10, false},  {0, 160, true},   {0, 161, false},  {1, 39, false},   {1, 40, true},
        {50, 40, true},   {50, 160, true},   {51, 79, false},  {51, 80, true},   {100, 180, true}, {101, 120, true},
        {150, 220, true}, {151, 129, false}, {200, 240, true}, {201, 150, true}, {250, 260, true}, {251, 280, true},
        {300, 160, true}, {301, 200, false}, {20, -1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(P001_Base::inSprayCone(c.below, c.left), c.rinsed) << c.below << " below, " << c.left << " left";
}

class CareWashingTest : public CareRoomTest {
protected:
    void SetUp() override {
        CareRoomTest::SetUp();
        // A fatal assertion only leaves the function it fails in, so without this check the room
        // would be opened on a base that was never fully set up.
        if (HasFatalFailure()) return;
        openRoomReady(2);
    }
    // A rubbing path inside the area: side to side around its centre.
    static std::vector<eng::Vec2> zigzag(P001_Wash* t, float half = 60, int turns = 6) {
        std::vector<eng::Vec2> out;
        const eng::Vec2 c = areaCentre(t);
        // Even steps go left and odd ones right, so the defaults give six points, -60, +60, -60
        // and so on, ending at +60.
        for (int i = 0; i < turns; ++i) out.push_back(c + eng::Vec2(i % 2 ? half : -half, 0));
        return out;
    }
    // Rinses the area of `t` with the nozzle up and right of it.
    void rinse(P001_Wash* t, double seconds) { shower(areaCentre(t) + eng::Vec2(120, 60), seconds); }
};

TEST_F(CareWashingTest, RubbingAddsABatchEvery100MsUpTo200) {
    P001_BodyWash* soap = tool<P001_BodyWash>();
    // The touch stays down after this rub, so the moves below carry on the same stroke until the
    // release at the end.
    rub(soap, zigzag(soap), 0.05, true);  // into the area
    int before = bubblesIn(soap);
    EXPECT_EQ(before % 8, 0);
    EXPECT_GT(before, 0);
    for (int i = 0; i < 12; ++i) {
        move(0, areaCentre(soap) + eng::Vec2(i % 2 ? 30 : -30, 10));
        frames(1);
    }
    // 12 frames are 200 ms: two more batches of 8 at most, one at least
    const int after = bubblesIn(soap);
    EXPECT_GE(after - before, 8);
    EXPECT_LE(after - before, 16);
    // At 8 bubbles per 100 ms, 200 bubbles take 25 batches, about 150 frames. The limit of 400
    // lets a soap that stops too early fail at the check below instead of looping for ever.
    for (int i = 0; i < 400 && bubblesIn(soap) < 200; ++i) {
        move(0, areaCentre(soap) + eng::Vec2(i % 2 ? 40 : -40, 0));
        frames(1);
    }
    EXPECT_GE(bubblesIn(soap), 200);
    const int capped = bubblesIn(soap);
    for (int i = 0; i < 30; ++i) {
        move(0, areaCentre(soap) + eng::Vec2(i % 2 ? 40 : -40, 0));
        frames(1);
    }
    EXPECT_EQ(bubblesIn(soap), capped) << "no batch once the area holds 200";
    // The bound leaves room for a last batch begun just under the cap: from 199, a batch of 8 ends
    // at 207 and passes, while 208 would mean a batch begun at 200.
    EXPECT_LT(capped, 200 + 8);
    release(0, areaCentre(soap));
}

TEST_F(CareWashingTest, NoFaceBubbleTouchesAnEye) {
    P001_FaceWash* face = tool<P001_FaceWash>();
    ASSERT_NE(face->getLeftEyeGuard(), nullptr);
    const eng::Vec2 eye = worldOf(face->getLeftEyeGuard()) + eng::Vec2(7, 7);
    rub(face, {eye, eye + eng::Vec2(2, 0), eye, eye + eng::Vec2(0, 2), eye}, 1.0);
    ASSERT_GT(bubblesIn(face), 0) << "rubbing near the eye still soaps the rest of the face";
    for (eng::Node* n : face->getBubbleLayer()->getChildren()) {
        auto* bubble = dynamic_cast<KzSprite*>(n);
        ASSERT_NE(bubble, nullptr);
        // the bubble upright at its full size, as it was laid (it turns afterwards)
        const eng::Vec2 c = bubble->getPosition();
        const eng::Size size = bubble->getContentSize();
        // Both corners lie half the content size from the position, which is taken as the bubble's
        // middle, and are converted through the parent. The bubble's own turn and scale therefore
        // stay out of the box.
        const eng::Vec2 low = bubble->getParent()->convertToWorldSpace(c - eng::Vec2(size.width / 2, size.height / 2));
        const eng::Vec2 high = bubble->getParent()->convertToWorldSpace(c + eng::Vec2(size.width / 2, size.height / 2));
        const eng::Rect full(low.x, low.y, high.x - low.x, high.y - low.y);
        for (KzLayer* guard : {face->getLeftEyeGuard(), face->getRightEyeGuard()})
            EXPECT_FALSE(full.intersects(guard->getContentRectInWorld()));
    }
}

TEST_F(CareWashingTest, TheShampooIsDoneAtTheFirstLetGoAfterRubbingItsArea) {
    P001_HeadWash* shampoo = tool<P001_HeadWash>();
    // over the pet's body only, never into the head's area
    rub(shampoo, {eng::Vec2(490, 500), eng::Vec2(560, 450)}, 0.5);
    // This let-go followed a rub that missed the area, so it must not count as the first one. The
    // half second gives a late finish time to show.
    advance(0.5);
    EXPECT_FALSE(shampoo->getIsCure());
    EXPECT_EQ(countHeard("finish"), 0);
    rub(shampoo, zigzag(shampoo, 40, 3), 0.5);
    EXPECT_TRUE(shampoo->getIsCure()) << "done with every spot still dirty";
    EXPECT_EQ(countHeard("finish"), 1);
    for (KzSprite* spot : shampoo->getRubbish()) EXPECT_TRUE(spot->isVisible());
    advance(1.2);
    EXPECT_EQ(countHeard("voice_hehe_01"), 1) << "the first praise line";
    EXPECT_EQ(countHeard("voice_so_comfortable_01"), 1) << "the second praise line, 1 s later";
}

TEST_F(CareWashingTest, TheShowerFinishesTheFaceWashWhileNobodyHoldsIt) {
    P001_FaceWash* face = tool<P001_FaceWash>();
    std::vector<eng::Vec2> path;
    for (KzSprite* spot : face->getRubbish())
        for (int k = 0; k < 4; ++k) path.push_back(worldOf(spot) + eng::Vec2(k % 2 ? 6 : -6, 0));
    rub(face, path, 2.5);
    ASSERT_FALSE(face->isInUse());
    EXPECT_FALSE(face->getIsCure());
    // One pass may leave spots, because a spot goes only with a bubble close to it and the shower
    // rinses the bubbles away too. Each further pass soaps the whole path again, and the limit of
    // six turns a wash that never finishes into a failed check.
    for (int pass = 0; pass < 6 && !face->getIsCure(); ++pass) {
        for (KzSprite* spot : face->getRubbish())
            if (spot->isVisible()) shower(worldOf(spot) + eng::Vec2(100, 60), 1.0);
        if (!face->getIsCure()) rub(face, path, 2.5);
    }
    EXPECT_TRUE(face->getIsCure());
    for (KzSprite* spot : face->getRubbish()) {
        EXPECT_FALSE(spot->isVisible());
        EXPECT_EQ(spot->getUserTag(), 1);
    }
    EXPECT_EQ(countHeard("finish"), 1);
}

TEST_F(CareWashingTest, TwoRinsesWithinSixSecondsMakeThePetReactOnce) {
    P001_BodyWash* soap = tool<P001_BodyWash>();
    rub(soap, zigzag(soap), 1.5);
    advance(3.5);  // the soaping reaction's voice is over
    const int before = countHeard("voice_music_01") + countHeard("voice_music_02");
    rinse(soap, 1.0);
    rinse(soap, 1.0);
    EXPECT_EQ(countHeard("voice_music_01") + countHeard("voice_music_02") - before, 1);
    rub(soap, zigzag(soap), 1.5);  // fresh bubbles; the first reaction is more than 6 s ago then
    // From the start of the first rinse to the start of the third is 1 + 1 + 1.5 + 3 = 6.5 s, so a
    // reaction begun early in the first rinse is past the 6 s wait. Shortening one of these steps
    // could break that.
    advance(3.0);
    rinse(soap, 1.0);
    EXPECT_EQ(countHeard("voice_music_01"), 1) << "after 6 s the pet reacts again, with the other line";
    EXPECT_EQ(countHeard("voice_music_02"), 1);
}

TEST_F(CareWashingTest, ASpotIsCleanedOnlyWhenABubbleIsCloseAsWellAsOverlapping) {
    P001_BodyWash* soap = tool<P001_BodyWash>();
    KzSprite* spot = soap->getRubbish().front();
    const eng::Vec2 p = worldOf(spot);
    // Soap far from the spot, then put one grown bubble where the case needs it.
    const eng::Vec2 far = areaCentre(soap) + eng::Vec2(150, -10);
    ASSERT_GT(far.distance(p), 180);
    // Up from the shelf, across above the pet and down: no bubble on the way.
    const auto farOnly = [&] {
        const eng::Vec2 shelf = worldOf(soap->getShelfSprite());
        rub(soap, {eng::Vec2(shelf.x, 1150), eng::Vec2(far.x, 1150), far, far + eng::Vec2(4, 0)}, 0.8);
        advance(0.5);
    };
    farOnly();
    for (const auto& b : P001_Base::bubbles()) ASSERT_GT(worldOf(b.get()).distance(p), 100);
    ASSERT_GE(P001_Base::getBubblesNumber(), 2);
    auto placeAt = [&](KzSprite* bubble, const eng::Vec2& world) {
        bubble->setPosition(bubble->getParent()->convertToNodeSpace(world));
    };
    KzSprite* overlapping = P001_Base::bubbles().back().get();
    placeAt(overlapping, p + eng::Vec2(38, 38));  // 53.7 away, boxes overlapping
    ASSERT_TRUE(overlapping->getContentRectInWorld().intersects(spot->getContentRectInWorld()));
    // Seen from this nozzle the spot is 60 below and 100 left, and the bubble 22 below and 62
    // left. The spray reaches both, so only the distance between them can keep the spot dirty.
    shower(p + eng::Vec2(100, 60), 1.0);
    // The list may have dropped the bubble by now, so the pointer is only compared as an address
    // and never followed.
    EXPECT_EQ(std::count_if(P001_Base::bubbles().begin(), P001_Base::bubbles().end(),
                            [&](const eng::RefPtr<KzSprite>& b) { return b.get() == overlapping; }),
              0)
        << "the bubble itself was rinsed";
    EXPECT_TRUE(spot->isVisible()) << "overlapping alone does not wash a spot";

    farOnly();
    // With the case above, this places the cleaning distance between 28.3 and 53.7. The bubble is
    // 40 below and 80 left of the nozzle, again within the spray.
    placeAt(P001_Base::bubbles().back().get(), p + eng::Vec2(20, 20));  // 28 away
    shower(p + eng::Vec2(100, 60), 1.0);
    EXPECT_FALSE(spot->isVisible());
    EXPECT_EQ(spot->getUserTag(), 1);
}

TEST_F(CareWashingTest, TheSoapSendsUpTwelveMusicBubblesAtMost) {
    P001_BodyWash* soap = tool<P001_BodyWash>();
    ASSERT_EQ(soap->getMusicBubbles().size(), 12u);
    rub(soap, zigzag(soap, 80, 40), 6.0, true);
    int floating = 0;
    for (KzSprite* b : soap->getMusicBubbles()) floating += b->getUserTag() == 1;
    EXPECT_EQ(floating, 12);
    release(0, areaCentre(soap));
    advance(0.5);
    // Several may overlap there: whichever is on top pops.
    tap(worldOf(soap->getMusicBubbles().front()));
    advance(0.3);
    floating = 0;
    for (KzSprite* b : soap->getMusicBubbles()) floating += b->getUserTag() == 1;
    EXPECT_EQ(floating, 11) << "a tapped bubble rests again";
    const std::string key = P001_BodyWash::noteKey(soap->getLastNote());
    if (!key.empty()) {
        EXPECT_EQ(countHeard(key), 1);
    }
}

TEST(P001BodyWashNotes, NotesRiseFrom14To21AndNegativeOnesAreSilent) {
    EXPECT_EQ(P001_BodyWash::noteKey(0), "sfx_p001_14");
    EXPECT_EQ(P001_BodyWash::noteKey(7), "sfx_p001_21");
    EXPECT_EQ(P001_BodyWash::noteKey(-1), "");
    EXPECT_EQ(P001_BodyWash::noteKey(8), "");
    int silent = 0;
    KzUtils::randomSeed(7);
    for (int i = 0; i < 2000; ++i) {
        const int n = P001_BodyWash::pickNote();
        ASSERT_GE(n, -7);
        ASSERT_LE(n, 7);
        silent += n < 0;
    }
    // r(5) = 0 and then 28 of the 64 pairs: 8.75 % of the taps
    EXPECT_GT(silent, 2000 * 0.05);
    EXPECT_LT(silent, 2000 * 0.13);
}

TEST_F(CareWashingTest, AllThreeDoneWithoutTheOtherToolsNeverScrollsTheShelf) {
    P001_HeadWash* shampoo = tool<P001_HeadWash>();
    rub(shampoo, zigzag(shampoo, 40, 3), 0.5);
    ASSERT_TRUE(shampoo->getIsCure());
    const float before = room()->getScrollWnd()->getPositionY();
    advance(1.5);
    EXPECT_FLOAT_EQ(room()->getScrollWnd()->getPositionY(), before) << "only tools 0-3 done scroll the shelf on";
}

}  // namespace
}  // namespace caretest

namespace caretest {
namespace {

TEST_F(CareWashingTest, WithFoamOnThePetTheIdleShowerWigglesEveryEightSeconds) {
    P001_BodyWash* soap = tool<P001_BodyWash>();
    rub(soap, zigzag(soap), 0.8);
    ASSERT_GT(P001_Base::getBubblesNumber(), 0);
    KzSprite* head = room()->getSprinkler();
    const float home = worldOf(head).x;
    float leftmost = home;
    // Nine seconds outlast the eight between hints. The head is read on every frame and its
    // minimum kept, since one reading at the end could miss a nudge that has already gone back.
    for (int i = 0; i < 60 * 9; ++i) {
        frames(1);
        leftmost = std::min(leftmost, worldOf(head).x);
    }
    EXPECT_LT(leftmost, home - 40) << "the shower head nudges left as a hint";
    room()->subGameWndShow(true);
    advance(0.5);
    // The minimum starts afresh here, or the nudge recorded above would still count as the
    // leftmost point.
    leftmost = worldOf(head).x;
    const float still = worldOf(head).x;
    for (int i = 0; i < 60 * 9; ++i) {
        frames(1);
        leftmost = std::min(leftmost, worldOf(head).x);
    }
    EXPECT_NEAR(leftmost, still, 0.5f) << "no hint while a mini-game window is open";
}

TEST_F(CareWashingTest, OnePointerAtATimePickedFromTheFrontOrTheBack) {
    P001_FaceWash* face = tool<P001_FaceWash>();
    ASSERT_GE(face->getRubbish().size(), 2u);
    KzSprite* first = face->getRubbish()[0];
    KzSprite* second = face->getRubbish()[1];
    for (KzSprite* spot : face->getRubbish()) face->addPointerToRubbish(spot, true);
    face->getRubbish()[2]->setUserTag(1);  // a finished spot never gets a pointer
    auto pointer = [](KzSprite* spot) { return static_cast<KzSprite*>(spot->getUserObject()); };
    struct Case {
        short n;
        bool fromFront;
        int shown;  // 0 first, 1 second
    };
    // Only the first two spots are open, and the results fit n as a one-based count held between 1
    // and 2. So 3 from the back becomes the second from the back, which is the first spot; 5 from
    // the front becomes the second spot, and 0 from the front the first.
    const Case cases[] = {{3, false, 0}, {5, true, 1}, {1, true, 0}, {1, false, 1}, {0, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "n " << c.n << (c.fromFront ? " from the front" : " from the back"));
        // A pointer that is still up blocks the next one, so each case has to start with none
        // showing.
        face->hidePointer();
        face->showNextPointer(c.n, c.fromFront);
        EXPECT_EQ(pointer(first)->isVisible(), c.shown == 0);
        EXPECT_EQ(pointer(second)->isVisible(), c.shown == 1);
        EXPECT_FALSE(pointer(face->getRubbish()[2])->isVisible());
    }
    // After a hide, this same call showed the second spot's pointer in the fourth case. Here the
    // last case left the first one up, and that alone changes the result.
    face->showNextPointer(1, false);  // the first is still up: nothing new
    EXPECT_TRUE(pointer(first)->isVisible());
    EXPECT_FALSE(pointer(second)->isVisible());
}

}  // namespace
}  // namespace caretest

namespace caretest {
namespace {

// The page scene is scaled by the screen's width, so the spray is measured in
// the scene: a shower held in one place over the same foam rinses exactly the
// bubbles whose test point (just inside their top) lies in the cone under the
// nozzle, in scene points, on a 16:9 phone and on a tall one alike.
class CareShowerScreenTest : public CareRoomTest, public ::testing::WithParamInterface<eng::Size> {
protected:
    eng::Size screenSize() const override { return GetParam(); }
    eng::Vec2 inScene(const eng::Vec2& world) const { return room()->getJson()->convertToNodeSpace(world); }
};

TEST_P(CareShowerScreenTest, OnePassRinsesTheBubblesUnderTheSprayInScenePoints) {
    openRoomReady(2);
    P001_BodyWash* soap = tool<P001_BodyWash>();
    const eng::Vec2 c = areaCentre(soap);
    const float s = room()->getJson()->getScale();
    rub(soap, {c + eng::Vec2(-70, 0) * s, c + eng::Vec2(70, 0) * s, c + eng::Vec2(-70, 0) * s}, 0.6);
    advance(0.5);  // the bubbles have grown
    struct Bubble {
        KzSprite* sprite;
        eng::Vec2 test;  // in the page scene
    };
    std::vector<Bubble> foam;
    for (const auto& b : P001_Base::bubbles()) {
        KzSprite* bubble = b.get();
        foam.push_back({bubble, inScene(worldOf(bubble)) + eng::Vec2(0, bubble->getContentSize().height * 0.5f - 20)});
    }
    ASSERT_GE(foam.size(), 16u);
    // The nozzle 110 right of and 90 above the area's centre, in scene points.
    shower(room()->getJson()->convertToWorldSpace(inScene(c) + eng::Vec2(110, 90)), 1.0, false);
    const eng::Vec2 nozzle = inScene(room()->getSprinklerWorldPos());
    int rinsed = 0, kept = 0;
    for (const Bubble& b : foam) {
        const bool under = P001_Base::inSprayCone(nozzle.y - b.test.y, nozzle.x - b.test.x);
        const bool gone = std::none_of(P001_Base::bubbles().begin(), P001_Base::bubbles().end(),
                                       [&](const eng::RefPtr<KzSprite>& r) { return r.get() == b.sprite; });
        EXPECT_EQ(gone, under) << "bubble " << (nozzle.x - b.test.x) << " left of and " << (nozzle.y - b.test.y)
                               << " below the nozzle";
        (gone ? rinsed : kept) += 1;
    }
    EXPECT_GT(rinsed, 0);
    EXPECT_GT(kept, 0);
    release(1, worldOf(room()->getSprinkler()));
}

INSTANTIATE_TEST_SUITE_P(Screens, CareShowerScreenTest, ::testing::Values(eng::Size(540, 960), eng::Size(1080, 2340)),
                         [](const ::testing::TestParamInfo<eng::Size>& i) {
                             return std::to_string(static_cast<int>(i.param.width)) + "x" +
                                    std::to_string(static_cast<int>(i.param.height));
                         });

}  // namespace
}  // namespace caretest
