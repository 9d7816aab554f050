// P001_Magnifier_Game: the lice hunt. A close-up of the pet's fur in which lice
// pop up from their hiding places and duck back again; a tap catches a louse
// only when it is nearly all the way up. Ten catch slots each send lice up one
// after another until their louse is caught, and a caught slot never opens
// again; ten catches win (the window closes 2 s later and the pet's lice are
// gone). The close button ends the hunt early; a scene that cannot be read (or
// has no close button) opens no window.
// Depends on KzLayer, KzLayerJson, KzSprite, QmModalDialog (its parent),
// P001_Magnifier (told how it ended, reached weakly), KzUtils. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "toolkit/nodes/KzLayer.h"

class KzLayerJson;
class KzSprite;
class P001_Magnifier;

class P001_Magnifier_Game : public KzLayer {
public:
    static constexpr int kSlotCount = 10;
    static constexpr float kRise = 100;
    static constexpr float kCatchAbove = 80;
    static constexpr float kRiseSeconds = 0.2f;
    static constexpr float kUpSeconds = 0.8f;
    static constexpr float kWinCloseSeconds = 2;
    static constexpr const char* kLouse = "game/P001/hair/louse.png";
    static constexpr const char* kCaughtLouse = "game/P001/hair/louse02.png";
    static const char* const m_jsonFile[6];

    // The hunt of pet `tag` (1..6; another tag gets the first pet's fur).
    static P001_Magnifier_Game* create(short tag);
    using KzLayer::init;
    virtual bool init(short tag);

    virtual void updateShowLouse(float dt);
    virtual void setParentWnd(P001_Magnifier* tool);
    virtual void playOnHitMusic();
    virtual void louseShowAction(eng::Node* louse);
    virtual void louseHideAction(eng::Node* louse);
    virtual void afterLouseHideAction(eng::Node* louse);
    virtual void afterGameWin();
    virtual void initWithJson(const char* file);
    virtual void initLouse();
    virtual void initCloseBtn();
    virtual void beginGame();
    virtual void onBtnCloseClicked(eng::Node* node, void* data);
    virtual void onLouseTouchAble(eng::Node* node, void* data);
    virtual void afterLouseTouch(eng::Node* louse);

    // A louse index 0..n-1 whose louse is free (middle ones more often), or -1 if none is.
    int randomShowLouse();
    // r(range) + r(range), at least `min`.
    static int randTime(short min, short range);

    KzLayerJson* getJson() const { return json; }
    const std::vector<KzSprite*>& getLice() const { return lice; }
    const std::vector<short>& getSlots() const { return slots; }
    bool isWon() const { return won; }

protected:
    ENG_CREATABLE
    P001_Magnifier_Game() = default;

private:
    void end(bool won);

    eng::WeakRef<P001_Magnifier> parentTool;
    short petTag = 1;
    KzLayerJson* json = nullptr;
    std::vector<KzSprite*> lice;
    std::vector<short> slots;
    bool won = false;
    bool ended = false;
};
