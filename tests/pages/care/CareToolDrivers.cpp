// The care tools driven by real touches: see CareToolDrivers.h.
#include "tests/pages/care/CareToolDrivers.h"

#include <algorithm>
#include <map>
#include <string>

#include "pages/choose/SelectScene.h"

namespace caretest {
namespace {

// A child's brisk pull through the maze, in points a frame: still slow enough for
// the worm to follow around every corner.
constexpr float kBriskStep = 10;

}  // namespace

// ---- the way in ----------------------------------------------------------------------------------

void CareToolsTest::comeFromPetChoice(int tag) {
    // This way in starts at the pet choice and skips the home page, so the sounds that page would
    // have registered are added by hand, as openRoom does.
    for (const std::string& f : PageSounds::pageOnceFiles(101)) KzUtils::addEffectOnce(f.c_str());
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(SelectScene::create());
    runScene(scene);
    auto* choice = pageAs<SelectScene>();
    ASSERT_NE(choice, nullptr);
    tapNode(choice->getJsonScene()->getSubSpriteByKey("pet_" + std::to_string(tag)));
    advance(0.9);
    tapNode(choice->getChooseDialogScene()->getSubSpriteByKey("but_1"));
    advance(2.6);  // the fade, then the card zooms up 0.8 s after the room is built
    ASSERT_NE(room(), nullptr) << "yes on the pet choice leads to the care room";
}

// ---- any tool ------------------------------------------------------------------------------------

void CareToolsTest::pickUp(P001_Base* t) {
    // A failed ASSERT leaves only the function it stands in. That is why the finish methods ask
    // HasFatalFailure after calling this one, before they use the tool themselves.
    ASSERT_NE(t, nullptr);
    bringIntoShelf(t->getShelfSprite());
    // The place is read after the scrolling, which moves the sprite. Finger 0 stays down from here
    // on, so a letGo has to follow before anything else presses it.
    press(0, worldOf(t->getShelfSprite()));
    frames(1);
}

void CareToolsTest::moveTo(const eng::Vec2& p) {
    // The finger jumps straight to p with no points in between; the frame lets the page act on
    // this position before the next one arrives.
    move(0, p);
    frames(1);
}

void CareToolsTest::letGo(const eng::Vec2& p) {
    release(0, p);
    frames(1);
}

bool CareToolsTest::ticked(P001_Base* t) {
    // The tick is looked for among the shelf sprite's siblings, not its children, and is
    // recognised by its picture file.
    for (eng::Node* n : t->getShelfSprite()->getParent()->getChildren())
        if (auto* s = dynamic_cast<KzSprite*>(n); s && s->getSpriteFileName() == "game/common/hook.png") return true;
    return false;
}

// ---- gloves, tissue, scissors ----------------------------------------------------------------------

eng::Vec2 CareToolsTest::snipFingerFor(KzSprite* tuft) { return worldOf(tuft) + eng::Vec2(90, -13); }

// Needs the glove already held by finger 0. For each item the finger goes to the item, waits for
// the bin, then goes to the bin, and the item must report each stage before the next one starts.
void CareToolsTest::dropEveryItemInTheBin() {
    P001_Gloves* gloves = tool<P001_Gloves>();
    for (KzSprite* item : gloves->getRubbish()) {
        moveTo(gloveFingerFor(worldOf(item)));
        ASSERT_EQ(gloves->getCarried(), item) << "the glove over an item picks it up";
        advance(0.35);  // the bin slides in
        // Asked for after the wait, once the bin has had time to slide in. With its centre at
        // (300, 200), gloveFingerFor puts the finger at (345, 165).
        const eng::Rect drop = gloves->dropRect();
        moveTo(gloveFingerFor(eng::Vec2(drop.midX(), drop.midY())));
        ASSERT_EQ(item->getUserTag(), 1) << "an item over the bin drops in";
    }
}

void CareToolsTest::finishGloves() {
    pickUp(tool<P001_Gloves>());
    if (HasFatalFailure()) return;
    dropEveryItemInTheBin();
    if (HasFatalFailure()) return;
    advance(0.5);
    letGo(eng::Vec2(600, 300));
    advance(3.0);  // the bin bounces and leaves
}

// Needs the tissue held. The finger keeps 10 above the spot and swings between 22 and 18 left of
// it, so every frame brings a real movement. A spot gets at most 60 moves, one second; one still
// visible then is left without a failure here, so a test has to check the result itself.
void CareToolsTest::wipeEverySpot() {
    for (KzSprite* spot : tool<P001_Tissue>()->getRubbish())
        for (int i = 0; i < 60 && spot->isVisible(); ++i)
            moveTo(worldOf(spot) - eng::Vec2(20, -10) + eng::Vec2(i % 2 ? 2 : -2, 0));
}

void CareToolsTest::finishTissue() {
    pickUp(tool<P001_Tissue>());
    if (HasFatalFailure()) return;
    wipeEverySpot();
    advance(0.2);
    letGo(eng::Vec2(600, 300));
}

void CareToolsTest::finishHaircut() {
    P001_Haircut* scissors = tool<P001_Haircut>();
    pickUp(scissors);
    if (HasFatalFailure()) return;
    // One jump and one frame for each tuft: a tuft at (300, 500) puts the finger at (390, 487).
    for (KzSprite* tuft : scissors->getRubbish()) moveTo(snipFingerFor(tuft));
    advance(1.0);  // the scissors go home 0.8 s after the last snip
    letGo(eng::Vec2(600, 300));
}

// ---- washing ---------------------------------------------------------------------------------------

void CareToolsTest::finishShampoo() {
    P001_HeadWash* shampoo = tool<P001_HeadWash>();
    ASSERT_NE(shampoo, nullptr);
    // The 0.6 s make 36 moves over two equal parts: 18 from the shelf to the left point, then 18
    // across the 80 points of the area, a good 4 points a frame.
    rub(shampoo, {areaCentre(shampoo) + eng::Vec2(-40, 0), areaCentre(shampoo) + eng::Vec2(40, 0)}, 0.6);
}

void CareToolsTest::washClean(P001_Wash* t) {
    ASSERT_NE(t, nullptr);
    // A pass rubs the spots that are still visible and then rinses them. Passes repeat until the
    // tool reports itself done, six at the most, and running out of passes raises no failure here.
    for (int pass = 0; pass < 6 && !t->getIsCure(); ++pass) {
        std::vector<eng::Vec2> path;
        for (KzSprite* spot : t->getRubbish())
            if (spot->isVisible())
                for (int k = 0; k < 4; ++k) path.push_back(worldOf(spot) + eng::Vec2(k % 2 ? 6 : -6, 0));
        // The two seconds are shared by all path points, so more spots mean a faster finger. Three
        // spots give 12 stretches, counting the one from the shelf, of 10 frames each.
        rub(t, path, 2.0);
        if (HasFatalFailure()) return;
        for (KzSprite* spot : t->getRubbish())
            if (spot->isVisible()) shower(worldOf(spot) + eng::Vec2(100, 60), 1.0);
    }
}

// ---- magnifier and its lice hunt ---------------------------------------------------------------

P001_Magnifier_Game* CareToolsTest::openHunt() {
    P001_Magnifier* glass = tool<P001_Magnifier>();
    // Null stands for a missing tool, no louse on the pet, or, at the end, a window that did not
    // open; callers have to check for it.
    if (!glass || glass->getRubbish().empty()) return nullptr;
    bringIntoShelf(glass->getShelfSprite());
    press(0, worldOf(glass->getShelfSprite()));
    frames(1);
    // The finger goes 80 left of and 45 below the louse: for a louse at (400, 500) it stands at
    // (320, 455).
    move(0, worldOf(glass->getRubbish()[0]) - eng::Vec2(80, 45));
    frames(1);
    release(0, eng::Vec2(500, 500));
    advance(0.8);
    return gameWindow<P001_Magnifier_Game>();
}

KzSprite* CareToolsTest::waitForLouse(P001_Magnifier_Game* game, float above, float below, double seconds) {
    // The height of each louse at the previous frame. A louse seen for the first time has no entry
    // and cannot count as rising yet.
    std::map<KzSprite*, float> last;
    for (int f = 0; f < seconds * 60; ++f) {
        for (KzSprite* louse : game->getLice()) {
            const int slot = static_cast<int>(louse->getUserTag());
            const float h = louseHeight(louse);
            // Standing still counts only from 99 up, which takes in a louse resting at the top.
            // With the range 90 to 100, going from 88 to 91 passes, 100 to 100 passes, and 95 to
            // 93 is refused as sinking.
            const bool rising = last.count(louse) && h >= last[louse] && (h > last[louse] || h >= 99);
            // Stored before the checks below can skip the louse, so its next comparison is with
            // the frame just before.
            last[louse] = h;
            // The tag is the index of the slot the louse serves. The test for a negative tag must
            // come before the lookup, which would otherwise read outside the slots.
            if (!louse->isVisible() || slot < 0 || game->getSlots()[static_cast<size_t>(slot)] != 1) continue;
            if (rising && h > above && h <= below) return louse;
        }
        // The frame runs only after all lice were looked at, so a returned louse is still where it
        // was measured and can be tapped at once.
        frames(1);
    }
    return nullptr;
}

int CareToolsTest::liceCaught(P001_Magnifier_Game* game) {
    // A slot holds 1 while it is open and -1 once its louse is caught.
    return static_cast<int>(std::count(game->getSlots().begin(), game->getSlots().end(), -1));
}

bool CareToolsTest::catchOne(P001_Magnifier_Game* game) {
    KzSprite* louse = waitForLouse(game, 90, 100);
    if (!louse) return false;
    // True means that a louse was tapped, not that the catch counted; liceCaught tells that.
    tapNode(louse);
    return true;
}

void CareToolsTest::finishLiceHunt() {
    P001_Magnifier_Game* game = openHunt();
    ASSERT_NE(game, nullptr) << "the glass over a louse opens the hunt";
    for (int catches = 0; catches < 10; ++catches)
        ASSERT_TRUE(catchOne(game)) << "a louse came up for catch " << catches + 1;
    advance(2.5);  // the window closes 2 s after the tenth catch
}

// ---- tweezers and the worm maze ----------------------------------------------------------------

void CareToolsTest::openMazeAt(int i) {
    P001_Forceps* t = tweezers();
    ASSERT_NE(t, nullptr);
    bringIntoShelf(t->getShelfSprite());
    const eng::Vec2 start = worldOf(t->getShelfSprite());
    const eng::Vec2 target = worldOf(smellySpot(i)) + eng::Vec2(85, 70);
    press(0, start);
    frames(1);
    // Half a second of small moves in a straight line, instead of the single jump the other tools
    // make.
    for (int k = 1; k <= 30; ++k) {
        move(0, start + (target - start) * (k / 30.0f));
        frames(1);
    }
    release(0, target);
    advance(1.0);
}

P001_Froceps_Game* CareToolsTest::mazeGame() const {
    QmModalDialog* dialog = tweezers() ? tweezers()->getGameDialog() : nullptr;
    // Reached through the tweezers' own dialog and, unlike gameWindow, without asking whether it
    // is showing.
    return dialog ? dynamic_cast<P001_Froceps_Game*>(dialog->getContent()) : nullptr;
}

eng::Vec2 CareToolsTest::mazeScreen(const eng::Vec2& p) const {
    // The worm's parent is the space in which wormAt and mazeCell give their points.
    return mazeGame()->getWorm()->getParent()->convertToWorldSpace(p);
}

eng::Vec2 CareToolsTest::wormAt() const { return mazeGame()->getWorm()->getPosition(); }

eng::Vec2 CareToolsTest::takeForceps() {
    const eng::Vec2 at = worldOf(mazeGame()->getForceps());
    press(1, at);
    advance(0.2);
    return at;
}

void CareToolsTest::tipTo(eng::Vec2& finger, const eng::Vec2& tip, float step) {
    const eng::Vec2 to = mazeScreen(tip) - eng::Vec2(-60, 30);
    // At least one move is sent, even when the finger is already there. The count is rounded down,
    // so 47 points at step 4 become 11 moves of about 4.3 points.
    const int steps = std::max(1, static_cast<int>(finger.distance(to) / step));
    const eng::Vec2 from = finger;
    for (int k = 1; k <= steps; ++k) {
        // The caller's finger is updated with every move, so the next call carries on from where
        // this one stopped.
        finger = from + (to - from) * (static_cast<float>(k) / steps);
        move(1, finger);
        frames(1);
    }
}

eng::Vec2 CareToolsTest::grabWorm() {
    eng::Vec2 finger = takeForceps();
    tipTo(finger, wormAt() + eng::Vec2(45, -45));
    // The worm's place is read anew, as frames have passed since the approach began. The finger
    // belongs 60 right of and 30 below the point the tip should touch.
    finger = mazeScreen(wormAt()) - eng::Vec2(-60, 30);
    move(1, finger);
    frames(1);
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(mazeGame()->isWormCaught());
    return finger;
}

void CareToolsTest::walkTheWay(eng::Vec2& finger, int from, int to, float step) {
    for (int i = from; i <= to; ++i) {
        tipTo(finger, mazeCell(kMazeWay[i][0], kMazeWay[i][1]), step);
        // A tenth of a second of rest in each cell lets the worm catch up before the way turns.
        frames(6);
    }
}

void CareToolsTest::finishMazes() {
    P001_Forceps* t = tweezers();
    ASSERT_NE(t, nullptr);
    for (int i = 0; i < static_cast<int>(t->getRubbish().size()); ++i) {
        SCOPED_TRACE(::testing::Message() << "smelly spot " << i);
        openMazeAt(i);
        ASSERT_NE(mazeGame(), nullptr) << "the tweezers on the spot open its maze";
        eng::Vec2 finger = grabWorm();
        // Starts at index 1, since index 0 is the start cell of the way.
        walkTheWay(finger, 1, kMazeWaySteps - 1, kBriskStep);
        // The last cell's centre is (640, 375), so the tip ends at (768, 375), one full cell to
        // the right and beyond the maze's edge at 704.
        tipTo(finger, mazeCell(4, 5) + eng::Vec2(128, 0), kBriskStep);  // out of the exit
        release(1, finger);
        advance(3.0);  // the tray takes the worm and the window closes
        ASSERT_EQ(smellySpot(i)->getUserTag(), 1) << "the worm came out";
    }
}

// ---- nail clipper and the trimming ---------------------------------------------------------------

P001_Finger_Game* CareToolsTest::openNailWindow(KzSprite* paw) {
    P001_Finger* clipper = tool<P001_Finger>();
    if (!clipper) return nullptr;
    bringIntoShelf(clipper->getShelfSprite());
    press(0, worldOf(clipper->getShelfSprite()));
    frames(1);
    const eng::Size s = clipper->getShelfSprite()->getContentSize();
    // The offset is half the shelf sprite's size plus 10 each way: a 120 by 80 sprite puts the
    // finger 70 right of and 50 above the paw's centre.
    move(0, worldOf(paw) + eng::Vec2(s.width / 2 + 10, s.height / 2 + 10));
    frames(1);
    release(0, worldOf(paw));
    advance(0.8);  // the window zooms up
    return gameWindow<P001_Finger_Game>();
}

void CareToolsTest::cutNailsAlong(P001_Finger_Game* game, const std::vector<eng::Vec2>& points, bool letGo) {
    KzSprite* knife = game->getKnife();
    const eng::Vec2 start = worldOf(knife);
    press(0, start);
    frames(8);  // the clipper jumps under the finger
    // The distance from finger to blade, taken off every point below. With the finger at (300,
    // 300) and the blade at (260, 360), reaching (500, 700) takes the finger to (540, 640).
    const eng::Vec2 toBlade = game->bladePoint(start) - start;
    eng::Vec2 last = start;
    for (const eng::Vec2& p : points) {
        last = p - toBlade;
        move(0, last);
        frames(1);
    }
    // Without letGo finger 0 stays down and the caller has to lift it.
    if (letGo) {
        release(0, last);
        frames(1);
    }
}

eng::Vec2 CareToolsTest::nailAreaOf(KzSprite* nail) {
    // The nail carries its cutting area as its user object; without one, the nail's own place is
    // used.
    auto* area = dynamic_cast<eng::Node*>(nail->getUserObject());
    return area ? worldOf(area) : worldOf(nail);
}

std::vector<eng::Vec2> CareToolsTest::everyNail(P001_Finger_Game* game) {
    std::vector<eng::Vec2> out;
    for (KzSprite* nail : game->getNails()) out.push_back(nailAreaOf(nail));
    return out;
}

void CareToolsTest::finishNails() {
    P001_Finger* clipper = tool<P001_Finger>();
    ASSERT_NE(clipper, nullptr);
    for (KzSprite* paw : clipper->getRubbish()) {
        P001_Finger_Game* game = openNailWindow(paw);
        ASSERT_NE(game, nullptr) << "the clipper on a paw opens its trimming";
        cutNailsAlong(game, everyNail(game));
        advance(2.2);  // the window closes 2 s after the last nail
        ASSERT_EQ(paw->getUserTag(), 1) << "every nail of the paw cut";
        // The next paw starts again at the shelf, so this window must be gone first.
        ASSERT_FALSE(room()->isGameWndOpen());
    }
}

// ---- sprayer and the germ battle ---------------------------------------------------------------

void CareToolsTest::pickUpSprayer() {
    ASSERT_NE(sprayer(), nullptr);
    bringIntoShelf(sprayer()->getShelfSprite());
    // Every later sprayer move starts from this stored finger, so it has to be set before the
    // first sprayerTo.
    sprayFinger = worldOf(sprayer()->getShelfSprite());
    press(0, sprayFinger);
    frames(1);
    sprayerTo(abovePet());
}

void CareToolsTest::sprayerTo(const eng::Vec2& to, int steps) {
    const eng::Vec2 from = sprayFinger;
    // The number of moves is fixed, so speed grows with distance: 400 points in 20 moves are 20 a
    // frame.
    for (int k = 1; k <= steps; ++k) {
        sprayFinger = from + (to - from) * (static_cast<float>(k) / steps);
        move(0, sprayFinger);
        frames(1);
    }
}

void CareToolsTest::sprayGerm(int i) {
    sprayerTo(sprayFingerFor(sprayer()->getRubbish().at(static_cast<size_t>(i))));
    // Going back up each time lets every germ be approached from above the pet, not straight
    // across from the germ before.
    sprayerTo(abovePet());
}

void CareToolsTest::letGoSprayer() {
    release(0, sprayFinger);
    advance(0.8);
}

P001_STerilization_Game* CareToolsTest::battleFor(std::initializer_list<int> germs) {
    pickUpSprayer();
    for (int i : germs) sprayGerm(i);
    letGoSprayer();
    return battleGame();
}

void CareToolsTest::tapAttack(P001_STerilization_Game* g) {
    tap(worldOf(g->getJson()->getSubSpriteByKey("btnAttack")));
}

void CareToolsTest::tapAttackFor(P001_STerilization_Game* g, double seconds, int perSecond) {
    // At five taps a second this waits 0.2 - 0.033, about 0.167 s. It only works out for rates
    // below 30, where a tap still fits into its share of the second.
    const double gap = 1.0 / perSecond - 2.0 / 60;  // a tap takes two frames
    for (double t = 0; t < seconds && !g->isGameOver(); t += 1.0 / perSecond) {
        tapAttack(g);
        advance(gap);
    }
}

void CareToolsTest::finishSpray() {
    pickUpSprayer();
    if (HasFatalFailure()) return;
    for (int i = 0; i < static_cast<int>(sprayer()->getRubbish().size()); ++i) sprayGerm(i);
    // Checked while the finger is still down: the last germ opens the battle, not the letting go.
    ASSERT_TRUE(sprayer()->isBattleOpen()) << "the last germ sprayed opens the battle";
    letGoSprayer();
    P001_STerilization_Game* g = battleGame();
    ASSERT_NE(g, nullptr);
    tapAttackFor(g, 12, 5);
    ASSERT_TRUE(g->isWon()) << "five taps a second win the battle";
    advance(4.0);  // the result, then the window closes
}

}  // namespace caretest
