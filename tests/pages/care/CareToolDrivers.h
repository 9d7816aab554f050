// Shared by the care-room tests: a child's hands for each tool of the shelf.
// The steps that drive one tool (take it from the shelf, carry litter, wipe,
// snip, rub and rinse, open a mini-game and play it) and, built from them, one
// call per tool that drives it to its finish. Each tool's own test uses the
// steps to look at the details; the whole-room test uses the finishes.
// Everything goes through real touches at the places the nodes show on screen,
// on the virtual clock. Depends on the care-room test support and the tools'
// pages; adds no state of its own.
#pragma once

#include <initializer_list>
#include <vector>

#include "pages/care/P001_Forceps.h"
#include "pages/care/P001_Froceps_Game.h"
#include "pages/care/P001_STerilization_Game.h"
#include "pages/care/P001_Sterilization.h"
#include "tests/pages/care/CareTestSupport.h"

namespace caretest {

class CareToolsTest : public CareRoomTest {
protected:
    // ---- the way in --------------------------------------------------------------------------------
    // From the pet choice: taps pet `tag`, answers "yes" and waits until the
    // story card of the room is up.
    void comeFromPetChoice(int tag);

    // ---- any tool --------------------------------------------------------------------------------
    // Takes the tool off the shelf (bringing it into view first) and holds it there.
    void pickUp(P001_Base* t);
    void moveTo(const eng::Vec2& p);  // the held finger, then one frame
    void letGo(const eng::Vec2& p);   // the held finger lifts, then one frame
    // Whether the tool's shelf item shows the done tick.
    static bool ticked(P001_Base* t);

    // ---- gloves, tissue, scissors ------------------------------------------------------------------
    // The finger that puts the glove's fingers on `world`.
    static eng::Vec2 gloveFingerFor(const eng::Vec2& world) { return world - eng::Vec2(-45, 35); }
    // The finger that puts the scissors' blades on a tuft.
    static eng::Vec2 snipFingerFor(KzSprite* tuft);
    // With the glove held: carries every item into the bin, one after the other.
    void dropEveryItemInTheBin();
    // With the tissue held: wipes every gum spot until it is gone.
    void wipeEverySpot();
    // Each of the three in one drag from the shelf, then let go.
    void finishGloves();
    void finishTissue();
    // (and waits for the scissors to come home after the last snip)
    void finishHaircut();

    // ---- washing -----------------------------------------------------------------------------------
    // Rubs the shampoo across its area and lets go.
    void finishShampoo();
    // Rubs `t` over every spot still dirty, then showers each one, until it is done.
    void washClean(P001_Wash* t);

    // ---- magnifier and its lice hunt ------------------------------------------------------------
    // The glass over the first louse on the pet, held until the hunt is up.
    P001_Magnifier_Game* openHunt();
    static float louseHeight(KzSprite* louse) { return louse->getPositionY() - louse->getSavedPosition().y; }
    // Runs frames until a louse that serves an open slot is visible and rising
    // (or at the top) with its height in (above, below]; null after `seconds`.
    KzSprite* waitForLouse(P001_Magnifier_Game* game, float above, float below, double seconds = 10);
    static int liceCaught(P001_Magnifier_Game* game);
    // Catches one louse near the top of its rise.
    bool catchOne(P001_Magnifier_Game* game);
    // Opens the hunt, catches ten lice and waits for the window to close.
    void finishLiceHunt();

    // ---- tweezers and the worm maze -------------------------------------------------------------
    // Cell centres of the maze in its scene (five columns of 128 from x 64, six
    // rows of 130 down from y 1090), as the generator lays them out.
    static eng::Vec2 mazeCell(int col, int row) { return eng::Vec2(64 + 128 * col + 64, 1090 - 130 * row - 65); }
    // The generator's solution, start to exit.
    static constexpr int kMazeWay[][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 2}, {0, 3}, {1, 3},
                                          {1, 2}, {2, 2}, {2, 1}, {2, 0}, {3, 0}, {4, 0}, {4, 1},
                                          {3, 1}, {3, 2}, {4, 2}, {4, 3}, {4, 4}, {4, 5}};
    static constexpr int kMazeWaySteps = sizeof(kMazeWay) / sizeof(kMazeWay[0]);
    P001_Forceps* tweezers() const { return tool<P001_Forceps>(); }
    KzSprite* smellySpot(int i) const { return tweezers()->getRubbish().at(static_cast<size_t>(i)); }
    // Picks the tweezers from the shelf and moves them so their probe touches spot i.
    void openMazeAt(int i);
    P001_Froceps_Game* mazeGame() const;
    // Screen point of a point in the maze scene.
    eng::Vec2 mazeScreen(const eng::Vec2& p) const;
    eng::Vec2 wormAt() const;
    // Takes the tweezers in the maze: finger 1 down on them and a short wait.
    eng::Vec2 takeForceps();
    // Moves finger 1 so the tweezers' tip goes to `tip` (maze scene), a move of
    // at most `step` points every frame.
    void tipTo(eng::Vec2& finger, const eng::Vec2& tip, float step = 4);
    // Takes the tweezers and grabs the worm at its middle: the tip comes near
    // from below and right, then lands on the middle in one quick move.
    eng::Vec2 grabWorm();
    // The worm along the way's steps `from` to `to` (indices into kMazeWay).
    void walkTheWay(eng::Vec2& finger, int from, int to, float step = 4);
    // Opens the maze of every smelly spot and brings its worm out.
    void finishMazes();

    // ---- nail clipper and the trimming ----------------------------------------------------------
    // Holds the clipper over `paw` (its jaws on the paw's centre) until the window is up.
    P001_Finger_Game* openNailWindow(KzSprite* paw);
    // Drags the window's clipper so that its blade passes through `points`, one move each.
    void cutNailsAlong(P001_Finger_Game* game, const std::vector<eng::Vec2>& points, bool letGo = true);
    // Where a nail's cutting area shows on screen.
    static eng::Vec2 nailAreaOf(KzSprite* nail);
    static std::vector<eng::Vec2> everyNail(P001_Finger_Game* game);
    // Trims every nail of every paw, one window per paw.
    void finishNails();

    // ---- sprayer and the germ battle ------------------------------------------------------------
    // The finger that puts the nozzle (35 left of and 65 below it) on a germ.
    static eng::Vec2 sprayFingerFor(KzSprite* germ) { return worldOf(germ) + eng::Vec2(35, 65); }
    // A finger well above the pet, where the nozzle is over no germ.
    static eng::Vec2 abovePet() { return eng::Vec2(400, 1050); }
    P001_Sterilization* sprayer() const { return tool<P001_Sterilization>(); }
    // Finger down on the sprayer in the shelf, then up above the pet.
    void pickUpSprayer();
    // With the sprayer held: the finger to `to` in `steps` moves, one a frame.
    void sprayerTo(const eng::Vec2& to, int steps = 20);
    // With the sprayer held: the nozzle over germ i, then back up above the pet.
    void sprayGerm(int i);
    // The finger lifts and the battle's window zooms up.
    void letGoSprayer();
    // Picks the sprayer up, sprays the germs and lets go: the battle for them.
    P001_STerilization_Game* battleFor(std::initializer_list<int> germs);
    P001_STerilization_Game* battleGame() const { return gameWindow<P001_STerilization_Game>(); }
    void tapAttack(P001_STerilization_Game* g);
    // Taps the attack button `perSecond` times a second for `seconds` (or until the result).
    void tapAttackFor(P001_STerilization_Game* g, double seconds, int perSecond);
    // Sprays every germ in one drag (the battle opens with the last one), wins
    // the battle and waits for its window to close.
    void finishSpray();

    eng::Vec2 sprayFinger;  // the finger holding the sprayer
};

}  // namespace caretest
