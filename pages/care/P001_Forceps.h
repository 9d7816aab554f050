// P001_Forceps: the tweezers of the care-room shelf (index 3). Smelly spots on
// the pet show as clouds of fireflies; touching one with the tweezers' probe
// opens the worm maze for that spot (P001_Froceps_Game), and a worm brought
// out of the maze clears the spot. Done when every spot is gone.
// Depends on P001_Base (life of a tool, game window), P001_Froceps_Game, the
// particle system and KzUtils. Main thread only.
#pragma once

#include "engine/core/Geometry.h"
#include "pages/care/P001_Base.h"

class QmModalDialog;

class P001_Forceps : public P001_Base {
public:
    static constexpr const char* kSpotPrefix = "stink";
    static constexpr int kSceneZOrder = 2;
    static constexpr float kFlySeconds = 0.1f;

    static P001_Forceps* create() { return eng::createAutoreleased<P001_Forceps>(); }
    bool init() override { return true; }

    void initTool(KzSprite* sprite, P001* room, short tag, P001::PLOT plot) override;
    void initUsedTool() override;
    void onTouchAble(eng::Node* node, void* data) override;
    void onMoving(eng::Node* node, void* data) override;
    void onTouchEnd(eng::Node* node, void* data) override;

    virtual void initStink();
    // The game reports a worm brought out: the tool is done when every spot is.
    virtual void gameWndClose();
    virtual void afterTouchEnd();
    virtual void afterGameWndShow();

    // The scene of pet tag 1..6 ("game/json/P001_Forceps_0.json" for 1; other tags use 0).
    static std::string sceneFile(short petTag);
    // The probe point of the tweezers for a finger at `world`, in the spots' space.
    eng::Vec2 probeFor(const eng::Vec2& world) const;
    QmModalDialog* getGameDialog() const { return gameDialog.get(); }

protected:
    ENG_CREATABLE
    P001_Forceps() = default;

private:
    void openMaze(KzSprite* spot);

    eng::WeakRef<QmModalDialog> gameDialog;
};
