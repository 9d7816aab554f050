// The care room with broken files in front of its own: a mini-game scene that
// cannot be read opens no window (a log line names the file) and leaves its
// tool usable, and a shower particle file that cannot be read still lets the
// shower rinse the foam off.
#include <functional>
#include <string>

#include "tests/pages/care/CareToolDrivers.h"

namespace caretest {
namespace {

class CareBrokenGameTest;

struct BrokenGame {
    const char* name;
    const char* warning;
    std::function<P001_Base*(CareBrokenGameTest&)> tool;  // the tool that opens it
    std::function<void(CareBrokenGameTest&)> open;        // the child's way to open it
};

class CareBrokenGameTest : public CareToolsTest, public ::testing::WithParamInterface<BrokenGame> {
public:
    // Any mini-game window on the room, shown or closing.
    int dialogs() const {
        int n = 0;
        for (eng::Node* child : room()->getChildren()) n += dynamic_cast<QmModalDialog*>(child) != nullptr;
        return n;
    }
    using CareToolsTest::openHunt;
    using CareToolsTest::openMazeAt;
    using CareToolsTest::openNailWindow;
    using CareToolsTest::tool;
};

TEST_P(CareBrokenGameTest, AGameThatCannotBeReadOpensNoWindowAndTheToolStaysUsable) {
    captureWarnings();
    shadowAssetsWithBrokenFiles();
    openRoomReady(1);
    P001_Base* t = GetParam().tool(*this);
    ASSERT_NE(t, nullptr);
    const int before = dialogs();
    GetParam().open(*this);
    advance(0.5);
    EXPECT_TRUE(warned(GetParam().warning));
    EXPECT_EQ(dialogs(), before) << "no window the child could not leave";
    EXPECT_FALSE(room()->isGameWndOpen());
    EXPECT_FALSE(t->getIsCure());
    // Back on the shelf and taking touches: it can be picked up again.
    EXPECT_TRUE(t->getShelfSprite()->isVisible());
    EXPECT_TRUE(t->getShelfSprite()->isEnabled());
    EXPECT_TRUE(room()->getScrollWnd()->isEnabled());
    EXPECT_FALSE(t->isInUse());
    pickUp(t);
    EXPECT_TRUE(t->isInUse());
    letGo(eng::Vec2(500, 1200));
}

INSTANTIATE_TEST_SUITE_P(
    Games, CareBrokenGameTest,
    ::testing::Values(BrokenGame{"liceHunt", "P001_Magnifier_Game_0.json cannot be read; the lice hunt is not opened",
                                 [](CareBrokenGameTest& test) -> P001_Base* { return test.tool<P001_Magnifier>(); },
                                 [](CareBrokenGameTest& test) { test.openHunt(); }},
                      BrokenGame{"nailTrimming",
                                 "P001_Finger_Game.json cannot be read; the nail trimming is not opened",
                                 [](CareBrokenGameTest& test) -> P001_Base* { return test.tool<P001_Finger>(); },
                                 [](CareBrokenGameTest& test) {
                                     test.openNailWindow(test.tool<P001_Finger>()->getRubbish().front());
                                 }},
                      BrokenGame{"maze", "P001_Forceps_Game.json cannot be read; the maze is not opened",
                                 [](CareBrokenGameTest& test) -> P001_Base* { return test.tool<P001_Forceps>(); },
                                 [](CareBrokenGameTest& test) { test.openMazeAt(0); }}),
    [](const ::testing::TestParamInfo<BrokenGame>& i) { return std::string(i.param.name); });

using CareBrokenShowerTest = CareToolsTest;

TEST_F(CareBrokenShowerTest, WithoutItsWaterPictureTheShowerStillRinses) {
    captureWarnings();
    shadowAssetsWithBrokenFiles();
    openRoomReady(2);
    P001_BodyWash* soap = tool<P001_BodyWash>();
    const eng::Vec2 c = areaCentre(soap);
    rub(soap, {c + eng::Vec2(-60, 0), c + eng::Vec2(60, 0), c + eng::Vec2(-60, 0), c + eng::Vec2(60, 0)}, 1.0);
    const int soaped = P001_Base::getBubblesNumber();
    ASSERT_GT(soaped, 0);
    shower(c + eng::Vec2(120, 60), 1.5, false);
    EXPECT_EQ(room()->getShowerEmitter(), nullptr);
    EXPECT_TRUE(warned("particles/shower1.plist cannot be read; the shower rinses without its water"));
    EXPECT_LT(P001_Base::getBubblesNumber(), soaped) << "the foam comes off all the same";
    const int held = P001_Base::getBubblesNumber();
    release(1, worldOf(room()->getSprinkler()));
    advance(1.0);
    EXPECT_EQ(P001_Base::getBubblesNumber(), held) << "no rinse once the shower is let go";
}

}  // namespace
}  // namespace caretest
