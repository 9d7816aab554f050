// The home page on its own: its number and music, the title scene's animals and
// toolbar, the pulsing start button into the pet choice, the information window's
// four buttons, the for-parents and more-games requests and the back key's quit
// request, all through real taps at the nodes' places.
#include "app/BuiltInPages.h"
#include "chrome/QmModalDialog.h"
#include "chrome/QmToolbar.h"
#include "engine/scene/LayerColor.h"
#include "pages/home/Welcome.h"
#include "platform/AppConstants.h"
#include "tests/pages/home/HomeTestSupport.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/plist/KzSpritePList.h"
#include "toolkit/scene/KzLayerJson.h"
#include "toolkit/skeleton/KzSkeletonAnimation.h"

namespace hometest {
namespace {

// Fixture whose tests begin with the home page already running and its scene loaded. The checks in
// SetUp are fatal, and a fatal failure there keeps the test body from running, so the tests use
// welcome and its scene without null checks.
class WelcomeTest : public HomePagesTest {
protected:
    void SetUp() override {
        HomePagesTest::SetUp();
        // A fatal failure inside the base SetUp returns from that function alone; without this
        // check the page would be started on a half-prepared harness.
        if (HasFatalFailure()) return;
        // Set before the page starts. The contact button's test expects this text after the V in
        // its payload.
        java_->setAnswer(18, "2.4.1");  // the app's version
        runScene(Welcome::scene());
        welcome = pageAs<Welcome>();
        ASSERT_NE(welcome, nullptr);
        ASSERT_NE(welcome->getJsonScene(), nullptr) << "game/json/GameWorldScene.json did not load";
    }
    eng::Node* item(int tag) const { return welcome->getToolbar()->getItemByTag(tag); }
    // The 0.6 s lets the window arrive, so a caller can tap its buttons straight afterwards.
    void openInfo() {
        tapNode(item(Welcome::kTagInfo));
        advance(0.6);
    }
    // Not owned by the fixture. The start test stops using it once the fade has brought page 102
    // and asks currentPage() instead.
    Welcome* welcome = nullptr;
};

TEST_F(WelcomeTest, IsPage101WithMusicOne) {
    EXPECT_EQ(welcome->getPageNumber(), 101);
    EXPECT_EQ(audio().musicPath(), "sound/background1.mp3");
    EXPECT_TRUE(audio().isPreloaded("sound/mainballoon_1.mp3"));
}

TEST_F(WelcomeTest, ThreeAnimalsReplaceTheirPlaceholders) {
    KzLayerJson* json = welcome->getJsonScene();
    struct Animal {
        const char* placeholder;
        const char* skeleton;
        // Offset of the animal's holder from the placeholder's position: the cat stands 170 left
        // of pet_3 and 30 above it.
        float dx, dy;
    };
    const Animal animals[] = {{"pet_1", "game/skeleton/zhujiemian/tortoise.json", 0, -50},
                              {"pet_2", "game/skeleton/zhujiemian/rabbit.json", 0, 0},
                              {"pet_3", "game/skeleton/zhujiemian/cat.json", -170, 30}};
    for (const Animal& a : animals) {
        SCOPED_TRACE(a.placeholder);
        eng::Node* place = json->getSubNodeByKey(a.placeholder);
        ASSERT_NE(place, nullptr);
        // The placeholder stays in the scene, hidden, because its position and width are still the
        // reference for the checks below.
        EXPECT_FALSE(place->isVisible());
        KzSkeletonAnimation* found = nullptr;
        // A skeleton sits one level down, inside a holder node, so the search covers the scene's
        // grandchildren and recognises the animal by its data file.
        for (eng::Node* holder : json->getChildren())
            for (eng::Node* c : holder->getChildren())
                if (auto* sk = dynamic_cast<KzSkeletonAnimation*>(c))
                    if (sk->getSkeletonDataFile() == a.skeleton) found = sk;
        ASSERT_NE(found, nullptr) << "no " << a.skeleton;
        eng::Node* holder = found->getParent();
        EXPECT_EQ(holder->getLocalZOrder(), 7);
        // The offset belongs to the holder, while the skeleton is shifted half the placeholder's
        // width inside it. With pet_3 at x 500 and 200 wide, the holder would be at x 330 and the
        // skeleton at x 100 within it.
        EXPECT_FLOAT_EQ(holder->getPosition().x, place->getPosition().x + a.dx);
        EXPECT_FLOAT_EQ(holder->getPosition().y, place->getPosition().y + a.dy);
        EXPECT_FLOAT_EQ(found->getPosition().x, place->getContentSize().width / 2);
        EXPECT_FALSE(found->isSkeletonAniCompleted(0));
        EXPECT_TRUE(found->isAnimationLoop(0));
    }
}

TEST_F(WelcomeTest, TheToolbarHoldsTheHiddenQuitItemInformationAndMusic) {
    QmToolbar* bar = welcome->getToolbar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getLocalZOrder(), Welcome::kToolbarZOrder);
    struct Item {
        int tag;
        const char* picture;
        bool visible;
    };
    const Item items[] = {{3103, "base/none.png", false},
                          {126, "button/uiButton014.png", true},
                          {3102, "button/uiButton015.png", true}};  // music on
    for (const Item& it : items) {
        SCOPED_TRACE(it.tag);
        // The cast gives null for a missing item as well as for one of another type, so the next
        // check covers both.
        auto* sprite = dynamic_cast<KzSprite*>(item(it.tag));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getSpriteFileName(), it.picture);
        EXPECT_EQ(sprite->isVisible(), it.visible);
        EXPECT_EQ(sprite->touchPriority, -128);
    }
    // The music switch mutes music and effects together and shows its off picture.
    tapNode(item(3102));
    EXPECT_TRUE(KzUtils::getIsBGMusicMute());
    EXPECT_TRUE(KzUtils::getIsEffectMute());
    EXPECT_EQ(dynamic_cast<KzSprite*>(item(3102))->getSpriteFileName(), "button/uiButton016.png");
}

TEST_F(WelcomeTest, TheStartButtonPulses) {
    eng::Node* start = welcome->getStartButton();
    ASSERT_NE(start, nullptr);
    // The pulse is sampled at its peak and at its end: 1.15 after 0.6 s, back to 1.0 after 1.2 s.
    // Time counts from the page's start in SetUp, so advancing the clock earlier in this test
    // would shift both samples.
    advance(0.6);
    EXPECT_NEAR(start->getScale(), 1.15f, 0.01f);
    advance(0.6);
    EXPECT_NEAR(start->getScale(), 1.0f, 0.01f);
}

TEST_F(WelcomeTest, StartStopsTheBubblesAsksForTheInterstitialAndFadesToThePetChoice) {
    tapNode(welcome->getStartButton());
    EXPECT_FALSE(welcome->isScheduled(Welcome::kBubbleTimer));
    // Fatal, because the next line indexes the first call.
    ASSERT_EQ(java_->callsOf(31).size(), 1u);
    EXPECT_EQ(java_->callsOf(31)[0].payload, "1");
    EXPECT_TRUE(fading());
    advance(1.1);
    EXPECT_EQ(currentPage()->getPageNumber(), 102);
    // Still one request after the change of page: neither the fade nor page 102's arrival sent
    // another.
    EXPECT_EQ(java_->callsOf(31).size(), 1u);
}

TEST_F(WelcomeTest, OnlyATapThatStartsAndEndsOnTheButtonStarts) {
    const eng::Vec2 c = centreOf(welcome->getStartButton());
    // Two taps wholly beside the button come first, 250 to the right and 200 above. Then a press
    // on the button is dragged 250 to the right before its release, which must not count as a tap
    // either.
    tap(eng::Vec2(c.x + 250, c.y));
    tap(eng::Vec2(c.x, c.y + 200));
    press(0, c);
    frames(1);
    move(0, eng::Vec2(c.x + 250, c.y));
    frames(1);
    release(0, eng::Vec2(c.x + 250, c.y));
    frames(1);
    EXPECT_TRUE(java_->callsOf(31).empty());
    EXPECT_FALSE(fading());
}

TEST_F(WelcomeTest, WithoutAPetChoiceInTheBuildStartStaysHome) {
    captureWarnings();
    // A null maker takes page 102 out of the catalogue; registerAll further down puts it back for
    // the second half of the test.
    PageCatalog::setMaker(102, nullptr);
    tapNode(welcome->getStartButton());
    EXPECT_TRUE(warned("page 102 is not in this build"));
    // Start has to find out that the page is missing before it does anything else: a request, a
    // fade or stopped bubbles would leave the home page half departed.
    EXPECT_TRUE(java_->callsOf(31).empty());
    EXPECT_FALSE(fading());
    EXPECT_TRUE(welcome->isScheduled(Welcome::kBubbleTimer)) << "the bubbles stopped on a page that stays";
    // Once the page is there, the same button works.
    BuiltInPages::registerAll();
    tapNode(welcome->getStartButton());
    EXPECT_TRUE(fading());
}

TEST_F(WelcomeTest, TheMoreGamesButtonIsRequestedOneSecondIn) {
    // The samples at 0.9 s and 1.1 s bracket the one-second mark with 0.1 s to spare on either
    // side.
    advance(0.9);
    EXPECT_TRUE(java_->callsOf(19).empty());
    advance(0.2);
    ASSERT_EQ(java_->callsOf(19).size(), 1u);
    // The first six characters are pinned exactly; after them the key merely has to occur
    // somewhere, so the rest of the payload may change freely.
    EXPECT_EQ(java_->callsOf(19)[0].payload.substr(0, 6), "-1,-1,");
    EXPECT_NE(java_->callsOf(19)[0].payload.find(AppConstants::moreGamesAppKey), std::string::npos);
}

TEST_F(WelcomeTest, ForParentsAsksTheJavaSide) {
    tapNode(welcome->getJsonScene()->getSubSpriteByKey("forParents"));
    ASSERT_EQ(java_->callsOf(63).size(), 1u);
    EXPECT_EQ(java_->callsOf(63)[0].payload,
              std::string(AppConstants::moreGamesAppKey) + "|" + AppConstants::parentsLink);
}

TEST_F(WelcomeTest, TheBackKeyClosesTheMenuAndAsksToQuit) {
    runtime().keyBack();
    EXPECT_EQ(java_->callsOf(16).size(), 1u);
    // The back key just sends the request, so the home page must still be the current one
    // afterwards.
    EXPECT_EQ(currentPage(), welcome);
    EXPECT_EQ(countEffect("sound/button.mp3"), 1);
}

TEST_F(WelcomeTest, TheInformationWindowOpensOnceAndIsModal) {
    openInfo();
    QmModalDialog* dialog = welcome->getInfoDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isShowing());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->getMaskLayer()->getOpacity(), 150);
    // The window covers the page: the information button and the start button underneath do nothing.
    tapNode(item(Welcome::kTagInfo));
    tapNode(welcome->getStartButton());
    EXPECT_TRUE(java_->callsOf(31).empty());
    // This one click is from opening the window. Had the covered information button answered the
    // second tap, the count would be 2.
    EXPECT_EQ(countEffect("sound/button.mp3"), 1);
    EXPECT_FALSE(fading());
}

// One row per button: what a tap sends, which sound it plays and whether the window is still
// visible 0.7 s later. The payload is compared just for rows with a non-zero action.
struct InfoButton {
    const char* key;
    int action;  // the bridge action sent, 0 for none
    std::string payload;
    const char* effect;
    bool staysOpen;
};

TEST_F(WelcomeTest, TheInformationWindowsButtons) {
    // Comma-joined fields: an empty first one, the message, the rating link and a closing 0.
    const std::string rating =
        std::string(",If you like this game please rate it to keep free updates coming. Thanks!,") +
        AppConstants::storeRatingLink + ",0";
    // The rows share one opened window, so btnClose must stay last; placed earlier, it would hide
    // the window from the buttons after it.
    const InfoButton buttons[] = {
        {"btnLikeUs", 1, AppConstants::likeUsLink, "sound/button.mp3", true},
        {"btnContactUs", 2, std::string(AppConstants::feedbackEmail) + "|Feedback about Pawdorable!(Android) V2.4.1||",
         "sound/button.mp3", true},
        {"btnRateForUs", 23, rating, "sound/button.mp3", true},
        {"btnClose", 0, "", "sound/close.mp3", false},
    };
    openInfo();
    KzSpritePList* window = welcome->getInfoWindow();
    ASSERT_NE(window, nullptr);
    for (const InfoButton& b : buttons) {
        SCOPED_TRACE(b.key);
        // Cleared for each row, since the comparisons below take the whole list of actions and
        // effects and would otherwise include the previous button's.
        java_->clear();
        audio().clear();
        tapNode(window->getSubSpriteByKey(b.key));
        if (b.action) {
            // Comparing the complete list also catches an extra action, and being fatal it guards
            // the index on the next line.
            ASSERT_EQ(actionsSent(), (std::vector<int>{b.action}));
            EXPECT_EQ(java_->callsOf(b.action)[0].payload, b.payload);
        } else {
            EXPECT_TRUE(actionsSent().empty());
        }
        EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{b.effect}));
        advance(0.7);
        EXPECT_EQ(welcome->getInfoDialog()->isVisible(), b.staysOpen);
    }
    // Closed without being removed: it opens again.
    openInfo();
    EXPECT_TRUE(welcome->getInfoDialog()->isShowing());
}

TEST_F(WelcomeTest, AnUnknownInformationButtonIsLoggedAndIgnored) {
    captureWarnings();
    // Drops whatever the page sent while starting, so the empty check at the end speaks for this
    // click alone.
    java_->clear();
    eng::Node* stray = eng::Node::create();
    stray->setTag(9);
    // The handler is called directly because the window has no button with tag 9 that could be
    // tapped.
    welcome->onInfoDialogClick(stray, nullptr);
    EXPECT_TRUE(warned("no button with tag 9"));
    EXPECT_TRUE(actionsSent().empty());
}

// Built on HomePagesTest because WelcomeTest's SetUp would start the page with good assets and
// insist that its scene loaded.
class BrokenWelcomeTest : public HomePagesTest {};

TEST_F(BrokenWelcomeTest, ABrokenSceneAndWindowLeaveAPageTheChildCanStillLeave) {
    captureWarnings();
    // Must come before runScene, as the page reads its scene and window files while starting;
    // warnings are captured earlier still, so those from loading are recorded.
    shadowAssetsWithBrokenFiles();
    runScene(Welcome::scene());
    auto* welcome = pageAs<Welcome>();
    ASSERT_NE(welcome, nullptr);
    EXPECT_TRUE(warned("the scene has no \"start\""));
    EXPECT_TRUE(warned("the scene has no \"forParents\""));
    EXPECT_TRUE(warned("the scene has no \"pet_1\"; that animal stays away"));
    EXPECT_TRUE(warned("no information window from infoDialog/dialog.plist"));
    // With broken files these getters return null, so code that uses the dialog or the start
    // button has to allow for it.
    EXPECT_EQ(welcome->getInfoDialog(), nullptr);
    EXPECT_EQ(welcome->getStartButton(), nullptr);
    // The information button opens nothing; the back key still asks to quit.
    tapNode(welcome->getToolbar()->getItemByTag(Welcome::kTagInfo));
    // The toolbar exists without the scene: its button still clicks, although there is no window
    // to open.
    EXPECT_EQ(countEffect("sound/button.mp3"), 1);
    runtime().keyBack();
    EXPECT_EQ(java_->callsOf(16).size(), 1u);
}

}  // namespace
}  // namespace hometest
