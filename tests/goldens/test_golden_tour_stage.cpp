// The last pages of the tour: the dress-up page with each of its three tabs open,
// "next" (the page flow's) to the show stage, its theme chooser, each theme chosen there, and
// "next" to the next-pet question; and the loading page shown between two pages.
#include "pages/loading/Loading.h"
#include "services/PageFlow.h"
#include "services/PageNumbers.h"
#include "chrome/QmModalDialog.h"
#include "chrome/QmPopupMenu.h"
#include "pages/dressup/P003.h"
#include "pages/show/P004.h"
#include "pages/show/P004_Next.h"
#include "pages/show/P004_Select.h"
#include "tests/goldens/GoldenTour.h"

namespace goldentour {
namespace {

using StageTour = GoldenTour;

TEST_P(StageTour, TheWardrobeAndTheShow) {
    PBase::setProtagonistPetTag(3);
    runScene(P003::scene());
    frames(1);
    advance(1.1);
    P003* wardrobe = pageAs<P003>();
    ASSERT_NE(wardrobe, nullptr);
    const struct {
        int tab;
        const char* golden;
    } tabs[] = {{P003::kHats, "dressup_hats"},
                {P003::kClothes, "dressup_clothes"},
                {P003::kAccessories, "dressup_accessories"}};
    for (const auto& t : tabs) {
        tapNode(wardrobe->getTab(t.tab));
        advance(1.2);
        expectGolden(t.golden);
    }

    // The next button is tapped in its middle: no tab may lie under it, as a tab
    // takes a touch before the menu does.
    expectOnScreen(wardrobe->getNextButton(), "the next button");
    tapNode(wardrobe->getNextButton());
    advance(2.5);
    P004* stage = pageAs<P004>();
    ASSERT_NE(stage, nullptr) << "next leads from the wardrobe to the show";
    advance(1.0);
    expectGolden("show_park");
    tapNode(stage->getSelectButton());
    advance(0.8);
    expectGolden("show_chooser");
    for (int i = 0; i < P004::kThemeCount; ++i)
        expectOnScreen(dynamic_cast<P004_Select*>(stage->getChooser())->getThemeButton(i), "a theme button");
    const struct {
        int theme;
        const char* golden;
    } themes[] = {{1, "show_sea"}, {2, "show_concert"}};
    for (const auto& t : themes) {
        if (!stage->getChooser()) {
            tapNode(stage->getSelectButton());
            advance(0.8);
        }
        auto* chooser = dynamic_cast<P004_Select*>(stage->getChooser());
        ASSERT_NE(chooser, nullptr);
        tapNode(chooser->getThemeButton(t.theme));
        advance(3.2);
        expectGolden(t.golden);
    }

    tapNode(stage->getPopupMenu()->getItemByTag(PBase::kTagNext));
    advance(1.0);
    ASSERT_TRUE(stage->isNextWindowOpen());
    expectGolden("show_next_pet");
    expectOnScreen(
        dynamic_cast<P004_Next*>(dynamic_cast<QmModalDialog*>(stage->getQuestion())->getContent())->getDialogLayer(),
        {"btnYes", "btnCancel"});
}

TEST_P(StageTour, TheLoadingPage) {
    runScene(Loading::scene(kPageDressUp));
    frames(1);
    advance(0.5);
    expectGolden("loading");
}

GOLDEN_TOUR_AT_EVERY_SHAPE(StageTour);

}  // namespace
}  // namespace goldentour
