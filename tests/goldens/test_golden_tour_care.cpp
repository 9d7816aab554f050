// The care room on the tour: the story card, the room with the shelf in, the
// page menu folded out and the camera's photo view over the room, and the
// mini-game windows the shelf's tools open on the pet (nail trimming, lice hunt,
// worm maze, germ battle), each reached by dragging the tool from the shelf onto
// its target; every window's buttons show whole on screen.
#include "chrome/QmPopupMenu.h"
#include "chrome/QmSnapshotLayer.h"
#include "pages/care/P001_Forceps.h"
#include "pages/care/P001_Froceps_Game.h"
#include "pages/care/P001_STerilization_Game.h"
#include "pages/care/P001_Sterilization.h"
#include "tests/goldens/GoldenTour.h"

namespace goldentour {
namespace {

class CareTour : public GoldenTour {
protected:
    // The shelf's window on screen, in design points.
    eng::Rect shelfWindow() const {
        KzScrollLayer* shelf = room()->getScrollWnd();
        const eng::Rect& r = shelf->getScrollRect();
        eng::Node* parent = shelf->getParent();
        const eng::Vec2 a = parent->convertToWorldSpace(r.origin);
        const eng::Vec2 b = parent->convertToWorldSpace(r.origin + eng::Vec2(r.size.width, r.size.height));
        return eng::Rect(a, eng::Size(b.x - a.x, b.y - a.y));
    }
    // Whether the whole middle of `sprite` shows in the shelf's window and on screen.
    bool onShelf(KzSprite* sprite) const {
        const eng::Rect w = shelfWindow(), v = visibleArea();
        const eng::Vec2 p = worldOf(sprite);
        return p.y > std::max(w.minY(), v.minY()) + 60 && p.y < std::min(w.maxY(), v.maxY()) - 60;
    }
    // Scrolls the shelf with a finger, up or down, until `sprite` shows.
    void showOnShelf(KzSprite* sprite) {
        for (int tries = 0; tries < 10 && !onShelf(sprite); ++tries) {
            const eng::Rect w = shelfWindow(), v = visibleArea();
            const float low = std::max(w.minY(), v.minY()) + 80, high = std::min(w.maxY(), v.maxY()) - 80;
            const float x = w.midX();
            if (worldOf(sprite).y < (low + high) / 2)
                drag(std::vector<eng::Vec2>{eng::Vec2(x, low), eng::Vec2(x, low + 250)}, 0.6);
            else
                drag(std::vector<eng::Vec2>{eng::Vec2(x, high), eng::Vec2(x, high - 250)}, 0.6);
            advance(1.5);
        }
        ASSERT_TRUE(onShelf(sprite)) << "the shelf never showed the tool; it is at y " << worldOf(sprite).y;
    }

    // Takes `t` from the shelf and moves it in small steps until its picture's
    // centre is `offset` away from `target`, lets go there and waits for the window.
    void dropToolOn(P001_Base* t, KzSprite* target, const eng::Vec2& offset) {
        ASSERT_NE(t, nullptr);
        ASSERT_NE(target, nullptr);
        showOnShelf(t->getShelfSprite());
        const eng::Vec2 start = worldOf(t->getShelfSprite());
        const eng::Vec2 end = worldOf(target) + offset;
        press(0, start);
        frames(1);
        for (int k = 1; k <= 30; ++k) {
            move(0, start + (end - start) * (k / 30.0f));
            frames(1);
        }
        release(0, end);
        advance(1.0);
    }
};

TEST_P(CareTour, TheRoomItsMenuAndTheCamera) {
    openRoom(2);
    advance(1.0);
    expectGolden("care_story");
    expectOnScreen(storyButton(), "the story card's close button");
    closeStory();
    takeCostumeOff();
    expectGolden("care_room");

    QmPopupMenu* menu = room()->getPopupMenu();
    ASSERT_NE(menu, nullptr);
    tapNode(menu->getItemByTag(PBase::kTagMenu));
    advance(0.6);
    ASSERT_TRUE(menu->isOpened());
    expectGolden("page_menu");
    tapNode(menu->getItemByTag(PBase::kTagCamera));
    advance(1.5);
    ASSERT_NE(room()->getSnapshotLayer(), nullptr);
    expectGolden("camera_photo");
    expectOnScreen(room()->getSnapshotLayer()->getCloseButton(), "the photo's close button");
    for (const auto& button : room()->getSnapshotLayer()->getButtons())
        if (button->isVisible()) expectOnScreen(button.get(), "a photo button");
}

TEST_P(CareTour, TheNailTrimmingWindow) {
    openRoomReady(2);
    P001_Finger* clipper = tool<P001_Finger>();
    ASSERT_NE(clipper, nullptr);
    const eng::Size s = clipper->getShelfSprite()->getContentSize();
    dropToolOn(clipper, clipper->getRubbish().at(0), eng::Vec2(s.width / 2 + 10, s.height / 2 + 10));
    ASSERT_NE(gameWindow<P001_Finger_Game>(), nullptr);
    expectGolden("care_nail_trimming");
    expectOnScreen(gameWindow<P001_Finger_Game>()->getJson(), {"btnClose"});
}

TEST_P(CareTour, TheLiceHuntWindow) {
    openRoomReady(3);
    P001_Magnifier* glass = tool<P001_Magnifier>();
    ASSERT_NE(glass, nullptr);
    dropToolOn(glass, glass->getRubbish().at(0), eng::Vec2(-80, -45));
    ASSERT_NE(gameWindow<P001_Magnifier_Game>(), nullptr);
    advance(1.5);
    expectGolden("care_lice_hunt");
    expectOnScreen(gameWindow<P001_Magnifier_Game>()->getJson(), {"btnClose"});
}

TEST_P(CareTour, TheWormMazeWindow) {
    openRoomReady(1);
    P001_Forceps* tweezers = tool<P001_Forceps>();
    ASSERT_NE(tweezers, nullptr);
    dropToolOn(tweezers, tweezers->getRubbish().at(0), eng::Vec2(85, 70));
    ASSERT_NE(gameWindow<P001_Froceps_Game>(), nullptr);
    expectGolden("care_worm_maze");
    expectOnScreen(gameWindow<P001_Froceps_Game>()->getJson(), {"btnClose"});
}

TEST_P(CareTour, TheGermBattleWindow) {
    openRoomReady(1);
    P001_Sterilization* sprayer = tool<P001_Sterilization>();
    ASSERT_NE(sprayer, nullptr);
    showOnShelf(sprayer->getShelfSprite());
    // The sprayer is carried above the pet, its nozzle (35 left of and 65 below
    // the finger) over the first germ, and up again; letting go opens the battle.
    const eng::Vec2 above = onScreen(0.55f, 0.78f);
    const eng::Vec2 germ = worldOf(sprayer->getRubbish().at(0)) + eng::Vec2(35, 65);
    std::vector<eng::Vec2> path{worldOf(sprayer->getShelfSprite()), above, germ, above};
    press(0, path.front());
    frames(1);
    for (size_t leg = 1; leg < path.size(); ++leg)
        for (int k = 1; k <= 20; ++k) {
            move(0, path[leg - 1] + (path[leg] - path[leg - 1]) * (k / 20.0f));
            frames(1);
        }
    release(0, above);
    advance(0.8);
    P001_STerilization_Game* battle = gameWindow<P001_STerilization_Game>();
    ASSERT_NE(battle, nullptr);
    for (int i = 0; i < 6; ++i) {
        tapNode(battle->getJson()->getSubSpriteByKey("btnAttack"));
        advance(0.2);
    }
    expectGolden("care_germ_battle");
    expectOnScreen(battle->getJson(), {"btnClose", "btnAttack"});
}

GOLDEN_TOUR_AT_EVERY_SHAPE(CareTour);

}  // namespace
}  // namespace goldentour
