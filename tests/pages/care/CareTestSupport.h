// Shared by the care-room tests: the home pages' fixture (headless phone at half
// the design size, recording Java side, launch state) plus the steps a child
// takes in the room: open it for a pet, close the story card, drag the costume
// into the basket, bring a shelf tool into view, rub a tool over the pet and
// hold the shower head somewhere. Everything goes through real touches on the
// virtual clock, at the places the nodes really show on screen.
// Depends on the home test support and the care-room pages; builds the room
// only when a test asks for it.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "chrome/QmModalDialog.h"
#include "pages/base/PageSounds.h"
#include "pages/care/P001.h"
#include "pages/care/P001_Base.h"
#include "pages/care/P001_Finger.h"
#include "pages/care/P001_Finger_Game.h"
#include "pages/care/P001_Gloves.h"
#include "pages/care/P001_Magnifier.h"
#include "pages/care/P001_Magnifier_Game.h"
#include "pages/care/P001_Haircut.h"
#include "pages/care/P001_Model.h"
#include "pages/care/P001_Story.h"
#include "pages/care/P001_Tissue.h"
#include "pages/care/P001_WashTools.h"
#include "tests/pages/home/HomeTestSupport.h"
#include "toolkit/nodes/KzLayer.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"
#include "toolkit/scroll/KzScrollLayer.h"

namespace caretest {

class CareRoomTest : public hometest::HomePagesTest {
protected:
    // Where a node's anchor point shows on screen (design points).
    static eng::Vec2 worldOf(const eng::Node* node) { return node->worldPosition(); }

    // The room for pet `tag` on the first visit after launch (plot 0), story card up.
    P001* openRoom(int tag) {
        // The home page registered the pets' voices on the way here; they stay.
        for (const std::string& f : PageSounds::pageOnceFiles(101)) KzUtils::addEffectOnce(f.c_str());
        PBase::setProtagonistPetTag(tag);
        P001::clearPlot();
        runScene(P001::scene());
        advance(1.0);
        return room();
    }
    P001* room() const { return pageAs<P001>(); }

    void closeStory() {
        KzSprite* button = storyButton();
        ASSERT_NE(button, nullptr);
        tap(centreOf(button));
        advance(0.8);
    }
    KzSprite* storyButton() const {
        for (eng::Node* child : room()->getChildren())
            if (auto* dialog = dynamic_cast<QmModalDialog*>(child))
                for (eng::Node* inner : dialog->getChildren())
                    if (auto* story = dynamic_cast<P001_Story*>(inner))
                        return story->getJson() ? story->getJson()->getSubSpriteByKey("btnClose") : nullptr;
        return nullptr;
    }

    // Drags the costume to `to` and lets go there.
    void dragCostume(const eng::Vec2& to, double seconds = 0.5) {
        const eng::Vec2 from = worldOf(room()->getClothes());
        drag({from, to}, seconds);
    }
    void takeCostumeOff() {
        dragCostume(worldOf(room()->getJson()->getSubSpriteByKey("basket1")));
        advance(2.6);  // the shelf slides in and rolls back once
    }
    void openRoomReady(int tag) {
        openRoom(tag);
        closeStory();
        takeCostumeOff();
    }

    template <typename Tool>
    Tool* tool() const {
        for (const auto& t : room()->getTools())
            if (auto* found = dynamic_cast<Tool*>(t.get())) return found;
        return nullptr;
    }

    // Scrolls the shelf with a finger, either way, until `sprite` shows in its window.
    void bringIntoShelf(KzSprite* sprite) {
        KzScrollLayer* shelf = room()->getScrollWnd();
        for (int tries = 0; tries < 6 && !inShelfWindow(sprite); ++tries) {
            // Up to bring later tools in from below, down for earlier ones above.
            const bool below = room()->getJson()->convertToNodeSpace(worldOf(sprite)).y < 300;
            const eng::Vec2 low = onScreen(eng::Vec2(150, 300)), high = onScreen(eng::Vec2(150, 700));
            drag(below ? std::vector<eng::Vec2>{low, high} : std::vector<eng::Vec2>{high, low}, 0.6);
            advance(1.5);
        }
        ASSERT_TRUE(inShelfWindow(sprite)) << "the shelf never showed the tool; it is at y " << worldOf(sprite).y
                                           << ", the shelf at " << shelf->getPositionY();
    }
    // Where a point of the page scene shows on screen (the screen scales the scene by its width).
    eng::Vec2 onScreen(const eng::Vec2& scenePoint) const { return room()->getJson()->convertToWorldSpace(scenePoint); }
    // Whether the tool shows whole in the shelf's window, as the shelf last drew it.
    bool inShelfWindow(KzSprite* sprite) const {
        constexpr float kToolHalf = 65;
        const eng::Rect w = room()->getScrollWnd()->getLastScissorRect();
        const eng::Vec2 p = worldOf(sprite);
        return p.x > w.minX() + 20 && p.x < w.maxX() - 20 && p.y > w.minY() + kToolHalf && p.y < w.maxY() - kToolHalf;
    }

    // Picks the tool from the shelf, rubs it along `path` (a move every frame over
    // `seconds`) and, unless `keepHolding`, lets go at the end.
    void rub(P001_Base* t, const std::vector<eng::Vec2>& path, double seconds, bool keepHolding = false) {
        ASSERT_NE(t, nullptr);
        bringIntoShelf(t->getShelfSprite());
        const eng::Vec2 start = worldOf(t->getShelfSprite());
        press(0, start);
        frames(1);
        const int steps = static_cast<int>(seconds * 60);
        std::vector<eng::Vec2> points{start};
        points.insert(points.end(), path.begin(), path.end());
        for (int i = 1; i <= steps; ++i) {
            const float f = static_cast<float>(i) / steps * (points.size() - 1);
            const size_t k = std::min(static_cast<size_t>(f), points.size() - 2);
            const float u = f - k;
            move(0, points[k] + (points[k + 1] - points[k]) * u);
            frames(1);
        }
        if (!keepHolding) {
            release(0, points.back());
            frames(1);
        }
    }

    // The centre of the tool's washing area on screen.
    static eng::Vec2 areaCentre(P001_Wash* t) { return worldOf(t->getBubbleLayer()); }
    static int bubblesIn(P001_Wash* t) { return static_cast<int>(t->getBubbleLayer()->getChildren().size()); }

    // Holds the shower so that its nozzle is at `nozzle` for `seconds`, then lets go.
    void shower(const eng::Vec2& nozzle, double seconds, bool letGo = true) {
        KzSprite* head = room()->getSprinkler();
        const eng::Vec2 from = worldOf(head);
        press(1, from);
        advance(0.2);
        const eng::Vec2 target = nozzle - eng::Vec2(-65, 0);
        const eng::Vec2 now = worldOf(head);
        // The head follows the finger's motion: move by what is still missing.
        move(1, from + (target - now));
        advance(seconds);
        if (letGo) {
            release(1, from + (target - now));
            frames(1);
        }
    }

    // The open mini-game window's game, or null.
    template <typename Game>
    Game* gameWindow() const {
        for (eng::Node* child : room()->getChildren())
            if (auto* dialog = dynamic_cast<QmModalDialog*>(child))
                if (auto* game = dynamic_cast<Game*>(dialog->getContent()); game && dialog->isShowing()) return game;
        return nullptr;
    }

    int countHeard(const std::string& key) { return countEffect("sound/" + key + ".mp3"); }
    int countAudioOp(const std::string& op) {
        int n = 0;
        for (const auto& c : audio().calls()) n += c.op == op;
        return n;
    }
};

}  // namespace caretest
