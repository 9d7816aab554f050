// The first pages of the tour, from launch as the runners launch the game: the
// splash with the desktop's launch picture, the home page, its information
// window, the pet choice and its confirmation window; every step is a real tap.
#include "chrome/QmToolbar.h"
#include "host/game/GameHostApp.h"
#include "pages/choose/SelectScene.h"
#include "pages/home/Welcome.h"
#include "tests/goldens/GoldenTour.h"
#include "toolkit/plist/KzSpritePList.h"

namespace goldentour {
namespace {

using LaunchTour = GoldenTour;

TEST_P(LaunchTour, TheSplashWithTheDesktopsLaunchPicture) {
    KzUtils::setJavaSide(nullptr);  // the runner installs its desktop Java side, which shows the picture
    GameHostApp host;
    ASSERT_TRUE(runtime().launch(host));
    advance(1.0);
    ASSERT_NE(host.launchPicture(), nullptr);
    expectGolden("splash");
}

TEST_P(LaunchTour, FromLaunchToThePetChoice) {
    GameHostApp host;
    ASSERT_TRUE(runtime().launch(host));
    advanceMs(3100);
    Welcome* home = pageAs<Welcome>();
    ASSERT_NE(home, nullptr);
    advance(1.5);
    expectGolden("home");

    tapNode(home->getToolbar()->getItemByTag(Welcome::kTagInfo));
    advance(0.8);
    expectGolden("home_info");
    expectOnScreen(home->getInfoWindow()->getSubSpriteByKey("btnClose"), "the information window's close button");
    tapNode(home->getInfoWindow()->getSubSpriteByKey("btnClose"));
    advance(0.7);

    tapNode(home->getStartButton());
    advance(1.1);
    SelectScene* choice = pageAs<SelectScene>();
    ASSERT_NE(choice, nullptr);
    advance(0.5);
    expectGolden("pet_choice");
    tapNode(choice->getJsonScene()->getSubSpriteByKey("pet_4"));
    advance(0.9);
    expectGolden("pet_choice_confirm");
    expectOnScreen(choice->getChooseDialogScene(), {"but_1", "but_2"});
}

GOLDEN_TOUR_AT_EVERY_SHAPE(LaunchTour);

}  // namespace
}  // namespace goldentour
