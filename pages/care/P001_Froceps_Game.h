// P001_Froceps_Game: the worm maze of one smelly spot. A worm lies at the start
// of a maze; the child drags the tweezers to it, grabs it and pulls it through
// the maze to the exit. The worm is a body of a Box2D world (32 scene units per
// metre, no gravity) pulled by a mouse joint towards the tweezers' tip and
// stopped by the maze's walls, whose shapes come from the shape file. At the
// exit the worm drops into a tray, the tray slides out and the window closes;
// a worm that is out clears its spot however the window is closed. A scene that
// cannot be read (or has no close button) opens no window.
// Depends on KzLayer, KzLayerJson, KzSprite, KzShapeCache, Box2D,
// QmModalDialog (its parent) and P001_Forceps (reached weakly). Main thread only.
#pragma once

#include <memory>

#include <box2d/b2_math.h>
#include <box2d/b2_world_callbacks.h>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "toolkit/nodes/KzLayer.h"

class b2Body;
class b2Fixture;
class b2MouseJoint;
class b2World;
namespace eng {
class Touch;
}
class KzLayerJson;
class KzSprite;
class P001_Forceps;

// Keeps the first dynamic fixture of a box query that contains the point.
class P001ForcepsQueryCallback : public b2QueryCallback {
public:
    explicit P001ForcepsQueryCallback(const b2Vec2& p) : point(p) {}
    bool ReportFixture(b2Fixture* fixture) override;

    b2Vec2 point;
    b2Fixture* fixture = nullptr;
};

class P001_Froceps_Game : public KzLayer {
public:
    static constexpr const char* kSceneFile = "game/json/P001_Forceps_Game.json";
    static constexpr const char* kShapeFile = "game/P001/tweezers/P001_Forceps_Game.plist";
    static constexpr float kPtm = 32.0f;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 1;
    static constexpr float kForcePerMass = 200.0f;
    static constexpr float kJointHertz = 5.0f;
    static constexpr float kJointDamping = 0.7f;
    static constexpr float kDropDistance = 120.0f;

    static P001_Froceps_Game* create();
    bool init() override;
    ~P001_Froceps_Game() override;

    void setParentWnd(P001_Forceps* tool, KzSprite* spot);

    virtual void initWithJson(const char* file);
    virtual void initCloseOther();
    virtual void initBox2dWorld();
    virtual void initBox2dToOhter();
    virtual void initTray();
    virtual void initCollisionSprite();
    virtual void initPointer();
    virtual void updateForceps(float dt);
    virtual void gameFinish();
    virtual void afterWormMoveToTray();
    virtual void onBtnCloseClicked(eng::Node* node, void* data);
    virtual void onForcepsTouchAble(eng::Node* node, void* data);
    virtual void onForcepsMoving(eng::Node* node, void* data);
    virtual void onForcepsTouchEnd(eng::Node* node, void* data);
    virtual void afterTouchCancelled();
    virtual void trayIn(float duration);
    virtual void trayOut(float duration, bool showChildren);
    // One physics step of `dt` and the nodes moved to their bodies.
    void update(float dt) override;

    // ---- what the tool, the benchmark and tests look at ----------------------------------------
    b2World* getWorld() const { return world.get(); }
    b2Body* getGroundBody() const { return groundBody; }
    b2Body* getWormBody() const;
    b2Body* getMazeBody() const;
    b2MouseJoint* getMouseJoint() const { return mouseJoint; }
    bool isWormCaught() const { return wormCaught; }
    bool isWormOut() const { return wormOut; }
    KzLayerJson* getJson() const { return json; }
    KzSprite* getWorm() const { return worm; }
    KzSprite* getMaze() const { return maze; }
    KzSprite* getForceps() const { return forceps; }
    KzSprite* getTray() const { return tray; }
    KzSprite* getExitArea() const { return exitArea; }
    KzSprite* getHintHand() const { return hintHand; }
    // Where the tweezers' tip is for a finger at `parentPoint` (the tweezers' parent space).
    static eng::Vec2 tipFor(const eng::Vec2& parentPoint);

protected:
    ENG_CREATABLE
    P001_Froceps_Game() = default;

private:
    b2Body* makeBody(KzSprite* node, int type, const char* shape);
    void destroyBodyOf(KzSprite* node);
    void dropWorm();
    void wormIsOut();
    // Closes the window once, telling the tool of a worm that is out.
    void end();
    void letWormRest();
    void wobble(KzSprite* node, float degrees, float seconds);
    void destroyJoint();
    eng::Vec2 parentPointOf(const eng::Touch* touch) const;

    eng::WeakRef<P001_Forceps> parentTool;
    eng::WeakRef<KzSprite> stinkSprite;
    KzLayerJson* json = nullptr;
    KzSprite* worm = nullptr;
    KzSprite* maze = nullptr;
    KzSprite* forceps = nullptr;
    KzSprite* tray = nullptr;
    KzSprite* exitArea = nullptr;
    KzSprite* hintHand = nullptr;
    std::unique_ptr<b2World> world;
    b2Body* groundBody = nullptr;
    b2MouseJoint* mouseJoint = nullptr;
    bool wormCaught = false;
    bool wormOut = false;
    bool ended = false;
    eng::Vec2 holdOffset{-165, 70};
};
