// The show stage on its own, through real taps on the virtual clock: each theme
// shows its backdrop, props, music and line; the theme survives a new stage;
// the first change runs the star mask at 2.5 per second to scale 8 in 2.8 s and
// the next the circle to scale 5, then the heart, the flower and the star again;
// the transition half-way shows the next theme
// inside the mask and the current one outside it; the banner moves the select
// button and the sun and lets them back within 0.1 s; the dolphin's sound comes
// only with theme 1; a new tap restarts a prop; back plays the dress-up music.
#include "engine/scene/RenderTexture.h"
#include "tests/harness/GoldenImage.h"
#include "tests/pages/show/ShowTestSupport.h"
#include "toolkit/skeleton/KzSkeletonAnimation.h"

namespace showtest {
namespace {

const std::string kGoldens = std::string(PETCARE_TEST_DATA) + "/";

struct ThemeCase {
    const char* name;
    int theme;
    const char* backdrop;
    const char* music;
    const char* line;  // the boy's form: pet 3 is a boy
    std::vector<P004::Prop> props;
    bool beams;
};

const ThemeCase kThemes[] = {
    {"park",
     0,
     "game/P004/bg.png",
     "sound/background4.mp3",
     "sound/voice1_what_a_nice_day_01.mp3",
     {P004::kBird, P004::kFlower0, P004::kFlower1, P004::kSun},
     false},
    {"sea",
     1,
     "game/P004/bg02.png",
     "sound/sfx_p004_07.mp3",
     "sound/voice1_I_love_the_dolphins_01.mp3",
     {P004::kDolphin, P004::kSealion},
     false},
    {"concert",
     2,
     "game/P004/bg03.png",
     "sound/sfx_p004_08.mp3",
     "sound/voice1_wow_it_is_so_crowded_here_01.mp3",
     {},
     true},
};

TEST_F(ShowStageTest, EachThemeShowsItsBackdropPropsMusicAndLine) {
    for (const ThemeCase& c : kThemes) {
        SCOPED_TRACE(c.name);
        P004::g_theme = c.theme;
        audio().clear();
        P004* page = openStage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getBgSprite()->getSpriteFileName(), c.backdrop);
        EXPECT_EQ(audio().musicPath(), c.music);
        EXPECT_EQ(countEffect(c.line), 1);
        for (int p = 0; p < P004::kPropCount; ++p) {
            const bool shown = std::find(c.props.begin(), c.props.end(), p) != c.props.end();
            ASSERT_NE(page->getPropButton(P004::Prop(p)), nullptr) << "prop " << p;
            EXPECT_EQ(page->getPropButton(P004::Prop(p))->isVisible(), shown) << "prop " << p;
        }
        ASSERT_EQ(page->getLightBeams().size(), 4u);
        for (KzSprite* beam : page->getLightBeams()) EXPECT_EQ(beam->isVisible(), c.beams);
        // The dolphin jumps on entering whatever the theme, but is heard only at sea.
        EXPECT_EQ(page->getPropSkeleton(P004::kDolphin)->getAnimationName(0), "aniJump");
        EXPECT_EQ(countEffect("sound/sfx_p004_05.mp3"), c.theme == 1 ? 1 : 0);
    }
}

TEST_F(ShowStageTest, TheChosenThemeStaysForTheNextStageOfTheRun) {
    openStage();
    chooseTheme(2);
    advance(3.0);
    ASSERT_EQ(P004::g_theme, 2);
    P004* again = openStage();
    EXPECT_EQ(again->getBgSprite()->getSpriteFileName(), "game/P004/bg03.png");
    EXPECT_TRUE(again->getLightBeams().front()->isVisible());
    // A new stage starts the masks again with the star.
    chooseTheme(0);
    EXPECT_EQ(again->getMaskSprite()->getSpriteFileName(), "game/P004/none04.png");
}

TEST_F(ShowStageTest, TheFirstChangeGrowsTheStarToEightAndTheNextTheCircleToFive) {
    P004* page = openStage();
    chooseTheme(1);
    ASSERT_TRUE(page->isChangingTheme());
    EXPECT_EQ(page->getMaskSprite()->getSpriteFileName(), "game/P004/none04.png");
    EXPECT_TRUE(page->getTransitionRender()->isVisible());
    EXPECT_FALSE(page->isSelectWindowOpen());
    advance(1.0);
    EXPECT_EQ(page->getSelectButton()->getOpacity(), 0) << "the select button fades out in 0.5 s";
    EXPECT_NEAR(page->getMaskSprite()->getScaleY(), 1 + 2.5, 0.1);
    EXPECT_NEAR(page->getMaskSprite()->getRotation(), -200, 5);
    // Nothing new can start during the change.
    tapNode(page->getSelectButton());
    EXPECT_EQ(page->getChooser(), nullptr);
    advance(1.7);
    EXPECT_TRUE(page->isChangingTheme()) << "the star must take 2.8 s";
    advance(0.15);
    EXPECT_FALSE(page->isChangingTheme());
    EXPECT_EQ(page->getBgSprite()->getSpriteFileName(), "game/P004/bg02.png");
    EXPECT_FALSE(page->getTransitionRender()->isVisible());
    EXPECT_FLOAT_EQ(page->getMaskSprite()->getScaleY(), 1.0f);
    EXPECT_TRUE(page->getPropButton(P004::kSealion)->isVisible());
    EXPECT_FALSE(page->getPropButton(P004::kBird)->isVisible());
    EXPECT_EQ(countEffect("sound/voice1_I_love_the_dolphins_01.mp3"), 1);
    EXPECT_EQ(countEffect("sound/sfx_p004_05.mp3"), 1) << "the dolphin jumps into the sea theme";
    advance(0.6);
    EXPECT_EQ(page->getSelectButton()->getOpacity(), 255) << "the select button fades back in";

    chooseTheme(2);
    EXPECT_EQ(page->getMaskSprite()->getSpriteFileName(), "game/P004/none.png");
    advance(2.15);
    EXPECT_TRUE(page->isChangingTheme()) << "the circle must take 4 / 1.8 s";
    EXPECT_NEAR(page->getMaskSprite()->getScaleY(), 1 + 2.15 * 1.8, 0.1);
    advance(0.15);
    EXPECT_FALSE(page->isChangingTheme());
    EXPECT_EQ(P004::g_currentMask, 1);
}

// The masks come in the order star, circle, heart, flower and then the star
// again, each growing at its own rate to its own end scale.
TEST_F(ShowStageTest, AfterTheCircleComeTheHeartAndTheFlowerAndThenTheStarAgain) {
    P004* page = openStage();
    struct Change {
        int theme;
        const char* mask;
        float rate, endScale;
    };
    const Change changes[] = {{1, "game/P004/none04.png", 2.5f, 8},
                              {2, "game/P004/none.png", 1.8f, 5},
                              {0, "game/P004/none02.png", 1.8f, 5},
                              {1, "game/P004/none03.png", 1.8f, 5},
                              {2, "game/P004/none04.png", 2.5f, 8}};
    for (const Change& c : changes) {
        SCOPED_TRACE(c.mask);
        chooseTheme(c.theme);
        ASSERT_TRUE(page->isChangingTheme());
        EXPECT_EQ(page->getMaskSprite()->getSpriteFileName(), c.mask);
        int framesRun = 0;
        while (page->isChangingTheme() && framesRun < 5 * 60) framesRun += frames(1);
        EXPECT_NEAR(framesRun / 60.0, (c.endScale - 1) / c.rate, 0.05) << "grown to " << c.endScale;
        EXPECT_EQ(P004::g_theme, c.theme);
        advance(0.6);  // the select button is back
    }
}

TEST_F(ShowStageTest, HalfWayTheNextThemeShowsInsideTheMaskAndTheCurrentOneOutside) {
    P004* page = openStage();
    chooseTheme(1);
    advance(1.4);
    ASSERT_TRUE(page->isChangingTheme());
    const eng::Vec2 inside(384, 850), outside(20, 20);
    // The transition's own picture: the sea where the star is, nothing beyond it.
    eng::Image drawn = page->getTransitionRender()->newImage();
    ASSERT_FALSE(drawn.empty());
    const uint8_t* in = drawn.pixel(384, 1363 - 850);
    const eng::Color4B sea = pictureColour("game/P004/bg02.png", inside);
    EXPECT_NEAR(in[0], sea.r, 6);
    EXPECT_NEAR(in[1], sea.g, 6);
    EXPECT_NEAR(in[2], sea.b, 6);
    EXPECT_EQ(in[3], 255);
    EXPECT_EQ(drawn.pixel(20, 1363 - 20)[3], 0);
    // On screen.
    eng::Image shot = screenshot();
    EXPECT_TRUE(expectPixelNear(shot, inside, sea, 14));
    EXPECT_TRUE(expectPixelNear(shot, outside, pictureColour("game/P004/bg.png", outside), 14));
    EXPECT_FALSE(expectPixelNear(shot, inside, pictureColour("game/P004/bg.png", inside), 14))
        << "the park still shows inside the mask";
    EXPECT_TRUE(eng::test::matchesGolden(shot, kGoldens + "show_transition.png"));
}

// Early on the star's picture (340 points, turned by about 20 degrees) covers only
// the middle of the stage; the corners of its bounds that the turned picture
// leaves out must stay empty, as must everything beyond the bounds.
TEST_F(ShowStageTest, EarlyInTheChangeNothingShowsBeyondTheMaskPicture) {
    P004* page = openStage();
    chooseTheme(1);
    advance(0.1);
    ASSERT_TRUE(page->isChangingTheme());
    eng::Image drawn = page->getTransitionRender()->newImage();
    ASSERT_FALSE(drawn.empty());
    const eng::Vec2 centre = page->getMaskSprite()->getPosition();
    const eng::Color4B sea = pictureColour("game/P004/bg02.png", centre);
    const uint8_t* in = drawn.pixel(static_cast<int>(centre.x), static_cast<int>(1363 - centre.y));
    EXPECT_NEAR(in[0], sea.r, 6);
    EXPECT_NEAR(in[2], sea.b, 6);
    EXPECT_EQ(in[3], 255);
    struct Spot {
        const char* where;
        float dx, dy;
    };
    const Spot empty[] = {{"a corner of the bounds beside the turned picture", 260, 260},
                          {"the opposite corner", -260, -260},
                          {"beyond the bounds", 0, 400}};
    for (const Spot& e : empty)
        EXPECT_EQ(drawn.pixel(static_cast<int>(centre.x + e.dx), static_cast<int>(1363 - centre.y - e.dy))[3], 0)
            << e.where;
}

TEST_F(ShowStageTest, ABannerMovesTheSelectButtonAndTheSunAndTheyComeBack) {
    P004* page = openStage();
    KzSprite* select = page->getSelectButton();
    KzSprite* sun = page->getPropButton(P004::kSun);
    const eng::Vec2 sunHome = sun->getSavedPosition();
    const eng::Vec2 o = eng::Director::instance().getVisibleOrigin();
    const eng::Size v = eng::Director::instance().getVisibleSize();
    const float top = o.y + v.height - select->getContentSize().height / 2;
    EXPECT_FLOAT_EQ(select->getPositionY(), top - 10);
    EXPECT_FLOAT_EQ(select->getPositionX(), o.x + v.width - select->getContentSize().width / 2 - 110);

    java_->setAnswer(57, "Y");
    advance(0.6);
    ASSERT_TRUE(page->isBannerVisible());
    EXPECT_FLOAT_EQ(select->getPositionY(), top - 132);
    EXPECT_FLOAT_EQ(sun->getPositionY(), sunHome.y - 90);
    EXPECT_FLOAT_EQ(sun->getPositionX(), sunHome.x);

    java_->setAnswer(57, "");
    while (page->isBannerVisible()) frames(1);
    advance(0.1);
    EXPECT_FLOAT_EQ(select->getPositionY(), top - 10);
    EXPECT_EQ(sun->getPosition(), sunHome);
}

TEST_F(ShowStageTest, ANewTapRestartsAPropAndItGoesBackToIdle) {
    P004* page = openStage();
    KzSkeletonAnimation* bird = page->getPropSkeleton(P004::kBird);
    EXPECT_EQ(bird->getPlayingAnimationName(0), "aniIdle");
    tapNode(page->getPropButton(P004::kBird));
    EXPECT_EQ(bird->getPlayingAnimationName(0), "aniSong");
    advance(1.0);
    tapNode(page->getPropButton(P004::kBird));
    advance(0.7);  // 1.7 s after the first tap: the 1.2 s song has started again
    EXPECT_EQ(bird->getPlayingAnimationName(0), "aniSong");
    EXPECT_EQ(countEffect("sound/sfx_p004_01.mp3"), 2);
    advance(0.6);
    EXPECT_EQ(bird->getPlayingAnimationName(0), "aniIdle");
}

TEST_F(ShowStageTest, TheDolphinStaysInItsLastPoseAfterAJump) {
    P004::g_theme = 1;
    P004* page = openStage();
    advance(1.5);
    KzSkeletonAnimation* dolphin = page->getPropSkeleton(P004::kDolphin);
    EXPECT_EQ(dolphin->getAnimationName(0), "aniJump");
    EXPECT_FLOAT_EQ(dolphin->getScaleX(), -1.0f);
    tapNode(page->getPropButton(P004::kDolphin));
    EXPECT_EQ(countEffect("sound/sfx_p004_05.mp3"), 2);
    advance(1.5);
    EXPECT_EQ(dolphin->getAnimationName(0), "aniJump");
}

TEST_F(ShowStageTest, ThePetCanBeDraggedAcrossTheStage) {
    P004* page = openStage();
    KzSprite* holder = page->getModelHolder();
    const eng::Vec2 from = holder->getPosition();
    const eng::Vec2 start = centreOf(holder);
    drag({start, start + eng::Vec2(150, 120)}, 0.4);
    EXPECT_NEAR(holder->getPositionX(), from.x + 150, 2);
    EXPECT_NEAR(holder->getPositionY(), from.y + 120, 2);
}

TEST_F(ShowStageTest, BackPlaysTheDressUpMusic) {
    openStage();
    runtime().keyBack();
    EXPECT_EQ(audio().musicPath(), "sound/background3.mp3");
}

TEST_F(ShowStageTest, CameraHidesTheSelectButtonAndShowsItAgain) {
    P004* page = openStage();
    page->onClickCamera();
    EXPECT_FALSE(page->getSelectButton()->isVisible());
    page->onCloseCamera();
    EXPECT_TRUE(page->getSelectButton()->isVisible());
}

TEST_F(ShowStageTest, EachThemeLooksRight) {
    const char* goldens[] = {"show_park.png", "show_sea.png", "show_concert.png"};
    for (const ThemeCase& c : kThemes) {
        SCOPED_TRACE(c.name);
        P004::g_theme = c.theme;
        openStage();
        advance(3.2);  // the page menu has dropped into place, the light beams rest at their turns
        EXPECT_TRUE(eng::test::matchesGolden(screenshot(), kGoldens + goldens[c.theme]));
    }
}

}  // namespace
}  // namespace showtest

namespace showtest {
namespace {

TEST_F(ShowStageTest, AStageWithoutBackdropOrSunChangesThemesAtOnce) {
    captureWarnings();
    shadowAssetsWithBrokenFiles();
    P004* page = openStage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(warned("the scene has no \"bg\""));
    EXPECT_TRUE(warned("prop \"btnSun\" not set up: no button"));
    EXPECT_EQ(page->getTransitionRender(), nullptr);
    EXPECT_EQ(page->getPropButton(P004::kSun), nullptr);
    java_->setAnswer(57, "Y");  // the banner watch has no sun to move
    advance(1.2);
    chooseTheme(1);
    EXPECT_TRUE(warned("theme 1 shown at once"));
    EXPECT_FALSE(page->isChangingTheme());
    EXPECT_TRUE(page->getPropButton(P004::kSealion)->isVisible());
    advance(0.6);
    EXPECT_NE(openChooser(), nullptr) << "the stage must not stay stuck in a change";
}

}  // namespace
}  // namespace showtest
