// The last two pages end to end, as a child plays them: the page switcher opens
// the dress-up page, a hat and an outfit are put on, "next" leads to the show
// stage where the pet wears the same things, the theme is changed twice through
// the chooser (star mask, then circle), the menu's next item asks the question,
// "yes" arrives on the pet choice with the next pet chosen. Every touch is a real
// tap where the node is on screen.
#include "services/PageFlow.h"
#include "services/PageNumbers.h"
#include "pages/choose/SelectScene.h"
#include "pages/dressup/P003.h"
#include "tests/pages/show/ShowTestSupport.h"

namespace showtest {
namespace {

class DressToShowFlowTest : public ShowStageTest {};

TEST_F(DressToShowFlowTest, DressUpThenPerformThenTheNextPet) {
    PBase::setProtagonistPetTag(4);
    eng::Scene* start = eng::Scene::create();
    start->addChild(SelectScene::create());
    runScene(start);
    frames(1);
    ASSERT_TRUE(PageFlow::switchToPage(kPageDressUp, kPageFadeSeconds));
    advance(1.1 + 1.2);  // the fade, then the list's glide and the menu's drop
    P003* wardrobe = pageAs<P003>();
    ASSERT_NE(wardrobe, nullptr);
    EXPECT_EQ(audio().musicPath(), "sound/background3.mp3");

    auto item = [&](int n) { return wardrobe->getItemFrames().at(static_cast<size_t>(n - 1))->getChildren().front(); };
    tapNode(item(9));
    advanceMs(200);
    tapNode(wardrobe->getTab(P003::kClothes));
    advance(1.1);
    tapNode(item(6));
    advanceMs(200);
    const int hat = wardrobe->getModel()->getHatItemSelect();
    EXPECT_EQ(hat, 9);
    const std::string hatPicture = wardrobe->getModel()->getHatSlotPath();
    EXPECT_NE(hatPicture.find("maozi/009.png"), std::string::npos) << hatPicture;

    tapNode(wardrobe->getNextButton());
    advance(1.1);
    P004* show = stage();
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->getModel()->getModelNo(), 4);
    EXPECT_EQ(show->getModel()->getHatItemSelect(), hat);
    EXPECT_EQ(show->getModel()->getHatSlotPath(), hatPicture);
    int worn = 0;
    for (int slot = 0; slot < 10; ++slot) worn += show->getModel()->getClothesItemSelect(slot) == 6;
    EXPECT_GT(worn, 0) << "the outfit did not come along";
    advance(1.2);

    chooseTheme(1);
    advance(2.9);
    EXPECT_EQ(show->getBgSprite()->getSpriteFileName(), "game/P004/bg02.png");
    advance(0.6);
    chooseTheme(2);
    EXPECT_EQ(show->getMaskSprite()->getSpriteFileName(), "game/P004/none.png");
    advance(2.4);
    EXPECT_EQ(show->getBgSprite()->getSpriteFileName(), "game/P004/bg03.png");
    EXPECT_TRUE(show->getLightBeams().back()->isVisible());

    tapMenuNext();
    advance(0.6);
    auto* dialog = dynamic_cast<QmModalDialog*>(show->getQuestion());
    ASSERT_NE(dialog, nullptr);
    tapNode(dynamic_cast<P004_Next*>(dialog->getContent())->getDialogLayer()->getSubSpriteByKey("btnYes"));
    advance(1.1);
    ASSERT_NE(pageAs<SelectScene>(), nullptr);
    EXPECT_EQ(PBase::getProtagonistPetTag(), 5);
    eng::Settings onDisk(eng::Settings::instance().path());
    EXPECT_EQ(onDisk.getInt(PBase::kPetTagKey, 0), 5) << "the next pet was not written to disk";
    EXPECT_EQ(audio().musicPath(), "sound/background1.mp3");
}

}  // namespace
}  // namespace showtest
