// P001_Froceps_Game: the maze window's scene, its Box2D world and bodies, the
// tweezers grabbing, dragging and dropping the worm, the exit and the tray.
#include "pages/care/P001_Froceps_Game.h"

#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_mouse_joint.h>
#include <box2d/b2_world.h>

#include "chrome/QmModalDialog.h"
#include "engine/actions/Actions.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/touch/Touch.h"
#include "pages/care/P001_Base.h"
#include "pages/care/P001_Forceps.h"
#include "pages/care/P001_GameScene.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/base/KzTouchEvent.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/physics/KzShapeCache.h"
#include "toolkit/scene/KzLayerJson.h"

namespace {

// Runs the maze as a Box2D world without gravity, where a mouse joint drags the worm between
// static walls. init finds the nodes first and then builds bodies for them; update steps the world
// and copies body positions back to the nodes. Touching the worm with the tip creates the joint,
// and from then on the tweezers hang on the worm, not on the finger. Reaching the exit removes the
// bodies, marks the spot and plays the tray scene. Timer and close button both finish in end,
// which runs its work once.
constexpr const char* kTag = "P001_Froceps_Game";
constexpr const char* kFollowKey = "P001_Froceps_Game.forceps";
constexpr const char* kWormPicture = "game/P001/tweezers/worm.png";
constexpr const char* kWormCaughtPicture = "game/P001/tweezers/worm02.png";
constexpr const char* kHoldingPicture = "game/P001/tweezers/worm_catched.png";
constexpr const char* kOpenPicture = "game/P001/tweezers/worm_catched02.png";
constexpr int kTouchPriority = -999;
constexpr int kBurstZOrder = 100;
constexpr float kWallInset = 0.1f;       // metres, the right and top walls sit just inside the screen
// Together with the tip offset this puts the tip at (-60 - 110, 30 + 30) = (-170, 60) from the
// tweezers' position. Changing one offset alone moves the grabbing point away from the picture.
const eng::Vec2 kGripOnTouch(110, -30);  // the tweezers' place for a finger
const eng::Vec2 kTipFromTouch(-60, 30);  // the tip's place for a finger

// Box2D works in metres and the nodes in points, so positions crossing between them go through
// this pair.
b2Vec2 toMetres(const eng::Vec2& p) { return b2Vec2(p.x / P001_Froceps_Game::kPtm, p.y / P001_Froceps_Game::kPtm); }
eng::Vec2 toPoints(const b2Vec2& m) { return eng::Vec2(m.x * P001_Froceps_Game::kPtm, m.y * P001_Froceps_Game::kPtm); }

}  // namespace

// The query reports fixtures by their bounding boxes, so TestPoint checks the real shape. Walls
// and screen edges are static and are passed over. Returning true goes on with the search.
bool P001ForcepsQueryCallback::ReportFixture(b2Fixture* f) {
    if (f->GetBody()->GetType() != b2_dynamicBody || !f->TestPoint(point)) return true;
    fixture = f;
    return false;  // the first one will do
}

P001_Froceps_Game* P001_Froceps_Game::create() { return eng::createAutoreleased<P001_Froceps_Game>(); }

// A finger at (400, 300) has its tip at (340, 330).
eng::Vec2 P001_Froceps_Game::tipFor(const eng::Vec2& parentPoint) { return parentPoint + kTipFromTouch; }

bool P001_Froceps_Game::init() {
    if (!KzLayer::init()) return false;
    initWithJson(kSceneFile);
    if (!care::gameCanOpen(json, kSceneFile, kTag, "maze")) return false;
    initCloseOther();
    // Needs the worm and maze nodes that initCloseOther has just looked up.
    initBox2dWorld();
    initTray();
    initCollisionSprite();
    initPointer();
    scheduleUpdate();
    return true;
}

P001_Froceps_Game::~P001_Froceps_Game() {
    // The nodes are still our children here; their links must not outlive the world.
    if (worm) worm->setUserData(nullptr);
    if (maze) maze->setUserData(nullptr);
    // The joint belongs to the world and is freed with it, so the pointer is just dropped.
    mouseJoint = nullptr;
    world.reset();
}

void P001_Froceps_Game::setParentWnd(P001_Forceps* tool, KzSprite* spot) {
    parentTool.reset(tool);
    stinkSprite.reset(spot);
}

void P001_Froceps_Game::initWithJson(const char* file) {
    json = P001_Base::createOverlayJson(file);
    if (json) addChild(json, 0);
}

void P001_Froceps_Game::initCloseOther() {
    if (!json) return;
    if (KzSprite* close = json->getSubSpriteByKey("btnClose")) {
        close->clickAble = true;
        close->swallowTouches = false;
        close->setNewTouchPriority(kTouchPriority);
        close->setOnClick(this, &P001_Froceps_Game::onBtnCloseClicked);
    }
    worm = json->getSubSpriteByKey("worm");
    if (worm) {
        // Saved before the wobble starts, so wormIsOut can restore the angle from the scene and
        // not one from mid-swing.
        worm->saveCurrentRotate();
        wobble(worm, 30, 0.5f);
    }
    maze = json->getSubSpriteByKey("maze");
    forceps = json->getSubSpriteByKey("Forceps");
    if (forceps) {
        forceps->moveAble = forceps->clickAble = true;
        forceps->moveAbleX = forceps->moveAbleY = true;
        forceps->setNewTouchPriority(kTouchPriority);
        forceps->saveCurrentPosition();
        forceps->saveCurrentRotate();
        forceps->saveCurrentZOrder();
        forceps->noClickMoveEffect();
        forceps->setRelativeMove(true);
        forceps->setOnTouchAble(this, &P001_Froceps_Game::onForcepsTouchAble);
        forceps->setOnMoving(this, &P001_Froceps_Game::onForcepsMoving);
        forceps->setOnTouchEnded(this, &P001_Froceps_Game::onForcepsTouchEnd);
    }
}

// Links node and body both ways: update finds the node through the body, and the getters find the
// body through the node. The node's position in its parent is used directly as the world position,
// and update writes it back the same way. A missing shape leaves a body without fixtures, which
// collides with nothing.
b2Body* P001_Froceps_Game::makeBody(KzSprite* node, int type, const char* shape) {
    b2BodyDef def;
    def.type = static_cast<b2BodyType>(type);
    def.position = toMetres(node->getPosition());
    def.userData.pointer = reinterpret_cast<uintptr_t>(node);
    b2Body* body = world->CreateBody(&def);
    node->setUserData(body);
    if (!KzShapeCache::sharedShapeCache().addFixturesToBody(body, shape))
        ENG_LOGW(kTag, "the %s has no shape; it takes no part in the maze", shape);
    return body;
}

void P001_Froceps_Game::initBox2dWorld() {
    // With zero gravity the worm does not fall through the maze; it moves when the joint pulls it
    // or a collision pushes it.
    world = std::make_unique<b2World>(b2Vec2(0, 0));
    world->SetAllowSleeping(true);
    // Keeps a fast pull from carrying the worm through a thin wall within one step.
    world->SetContinuousPhysics(true);

    const eng::Director& director = eng::Director::instance();
    const eng::Vec2 origin = director.getVisibleOrigin();
    const eng::Size size = director.getVisibleSize();
    const float left = origin.x / kPtm, bottom = origin.y / kPtm;
    const float right = (origin.x + size.width) / kPtm - kWallInset;
    const float top = (origin.y + size.height) / kPtm - kWallInset;
    // The default definition is a static body at the origin, so the edges below can be given in
    // world coordinates. It has no node, which update has to allow for.
    b2BodyDef groundDef;
    groundBody = world->CreateBody(&groundDef);
    const b2Vec2 edges[4][2] = {{{left, bottom}, {right, bottom}},
                                {{left, bottom}, {left, top}},
                                {{left, top}, {right, top}},
                                {{right, bottom}, {right, top}}};
    for (const auto& e : edges) {
        b2EdgeShape edge;
        edge.SetTwoSided(e[0], e[1]);
        groundBody->CreateFixture(&edge, 0.0f);
    }
    if (!maze) {
        ENG_LOGW(kTag, "the maze scene has no \"maze\": only the screen's edges hold the worm");
        return;
    }
    // The shapes must be in the cache before makeBody looks them up by name.
    KzShapeCache::sharedShapeCache().addShapesWithFile(kShapeFile);
    makeBody(maze, b2_staticBody, "maze");
    initBox2dToOhter();
}

void P001_Froceps_Game::initBox2dToOhter() {
    if (worm) makeBody(worm, b2_dynamicBody, "worm");
}

// Null when there is no worm, when no body was made for it, and again after wormIsOut has
// destroyed it.
b2Body* P001_Froceps_Game::getWormBody() const { return worm ? static_cast<b2Body*>(worm->getUserData()) : nullptr; }
b2Body* P001_Froceps_Game::getMazeBody() const { return maze ? static_cast<b2Body*>(maze->getUserData()) : nullptr; }

void P001_Froceps_Game::initTray() {
    if (!json || !(tray = json->getSubSpriteByKey("tray"))) return;
    tray->saveCurrentPosition();
    tray->setVisible(false);
    // Parks the tray one width left of the visible area: with the origin at 0 and a width of 300
    // it waits at x = -300. The place saved above is where trayIn brings it.
    tray->setPositionX(eng::Director::instance().getVisibleOrigin().x - tray->getContentSize().width);
}

void P001_Froceps_Game::initCollisionSprite() {
    // Hidden, but its rectangle still serves as the exit test in onForcepsMoving.
    if (json && (exitArea = json->getSubSpriteByKey("collision"))) exitArea->setVisible(false);
}

void P001_Froceps_Game::initPointer() {
    if (!json || !(hintHand = json->getSubSpriteByKey("pointer"))) return;
    hintHand->saveCurrentPosition();
    hintHand->setVisible(false);
    // One round lasts 1 + 0.5 + 1.5 + 1 + 1 = 5 s. MoveBy is relative, so without Place the hand
    // would start each round 75 points further right.
    hintHand->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::Show::create(), eng::FadeIn::create(1), eng::DelayTime::create(0.5f),
        eng::MoveBy::create(1.5f, eng::Vec2(75, 25)), eng::FadeOut::create(1), eng::Hide::create(),
        eng::Place::create(hintHand->getSavedPosition()), eng::DelayTime::create(1))));
}

void P001_Froceps_Game::update(float dt) {
    if (!world) return;
    world->Step(dt, kVelocityIterations, kPositionIterations);
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        // The ground body has no node and gives null here.
        auto* node = reinterpret_cast<eng::Node*>(body->GetUserData().pointer);
        if (node) node->setPosition(toPoints(body->GetPosition()));  // rotation stays the node's own
    }
}

// ---- the tweezers and the worm -----------------------------------------------------------------------

eng::Vec2 P001_Froceps_Game::parentPointOf(const eng::Touch* touch) const {
    if (!touch || !forceps || !forceps->getParent()) return eng::Vec2();
    return forceps->getParent()->convertToNodeSpace(touch->getLocation());
}

// Swings between +degrees and -degrees, each way taking `seconds`. Stopping all actions first lets
// a new wobble replace the old one, but it also ends any other action on the node.
void P001_Froceps_Game::wobble(KzSprite* node, float degrees, float seconds) {
    node->stopAllActions();
    node->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::RotateTo::create(seconds, degrees), eng::RotateTo::create(seconds, -degrees))));
}

// Must run before the joined body is destroyed: Box2D frees a body's joints along with it, and
// mouseJoint would then point at freed memory.
void P001_Froceps_Game::destroyJoint() {
    if (mouseJoint && world) world->DestroyJoint(mouseJoint);
    mouseJoint = nullptr;
}

void P001_Froceps_Game::onForcepsTouchAble(eng::Node*, void* data) {
    if (!forceps) return;
    forceps->stopAllActions();
    forceps->runAction(eng::MoveTo::create(0.1f, parentPointOf(touchOf(data)) + kGripOnTouch));
    // Releasing the tweezers leaves the worm static, and the query accepts dynamic bodies alone,
    // so without this it could not be caught a second time.
    if (b2Body* body = getWormBody()) body->SetType(b2_dynamicBody);
    KzUtils::playEffect("sfx_p001_07");
}

// Has two phases. Until the worm is caught, each move looks for it under the tip; after that, each
// move pulls the joint, checks whether the finger has run away and tests the exit.
void P001_Froceps_Game::onForcepsMoving(eng::Node*, void* data) {
    eng::Touch* touch = eventTouchOf(data);
    if (!touch || !forceps || !world || wormOut) return;
    const eng::Vec2 finger = parentPointOf(touch);
    const b2Vec2 m = toMetres(tipFor(finger));
    b2Body* body = getWormBody();
    if (!wormCaught) {
        if (!body) return;
        P001ForcepsQueryCallback query(m);
        b2AABB box;
        // This small box just picks candidates; the callback then tests the exact point.
        box.lowerBound = m - b2Vec2(1 / kPtm, 1 / kPtm);
        box.upperBound = m + b2Vec2(1 / kPtm, 1 / kPtm);
        world->QueryAABB(&query, box);
        if (!query.fixture) return;
        b2MouseJointDef def;
        def.bodyA = groundBody;
        def.bodyB = query.fixture->GetBody();
        def.target = m;
        // Scaling by mass gives the same strongest acceleration whatever the size of the worm's
        // shape.
        def.maxForce = kForcePerMass * def.bodyB->GetMass();
        // Turns a frequency and a damping ratio into the stiffness and damping the joint takes,
        // using the masses of the two bodies.
        b2LinearStiffness(def.stiffness, def.damping, kJointHertz, kJointDamping, def.bodyA, def.bodyB);
        // The joint connects the worm to the ground body, which carries the screen's edges. With
        // the default of false the two would stop colliding and the worm could leave the screen.
        def.collideConnected = true;
        mouseJoint = static_cast<b2MouseJoint*>(world->CreateJoint(&def));
        // A sleeping body would not react to the joint.
        def.bodyB->SetAwake(true);
        wormCaught = true;
        // The finger no longer moves the tweezers; updateForceps places them on the worm instead,
        // so they stop where a wall stops it.
        forceps->moveAbleX = forceps->moveAbleY = false;
        schedule([this](float dt) { updateForceps(dt); }, kFollowKey);
        forceps->loadSpriteTexture(kHoldingPicture, false);
        if (worm) {
            worm->loadSpriteTexture(kWormCaughtPicture, false);
            wobble(worm, 50, 0.1f);
        }
        KzUtils::playEffect("sfx_p001_07");
        KzUtils::playEffect("sfx_p001_08");
        return;
    }
    const eng::Vec2 grip = finger + kGripOnTouch;
    // Compares where the finger wants the tweezers with where the worm holds them. A finger at
    // (400, 300) wants (510, 270); with the worm stuck and the tweezers at (450, 270) the gap is
    // 60 across and 0 up. Either axis alone reaching kDropDistance drops the worm.
    if (std::fabs(forceps->getPositionX() - grip.x) >= kDropDistance ||
        std::fabs(forceps->getPositionY() - grip.y) >= kDropDistance) {
        dropWorm();
        return;
    }
    if (mouseJoint) mouseJoint->SetTarget(m);
    // The two rectangles are compared in world space, and any overlap counts; the worm need not be
    // wholly inside.
    if (exitArea && worm && exitArea->getContentRectInWorld().intersects(worm->getContentRectInWorld())) wormIsOut();
}

void P001_Froceps_Game::letWormRest() {
    wormCaught = false;
    if (worm) {
        wobble(worm, 30, 0.5f);
        worm->loadSpriteTexture(kWormPicture, false);
    }
    if (b2Body* body = getWormBody()) body->SetType(b2_staticBody);  // it stays where it is
}

void P001_Froceps_Game::dropWorm() {
    // The finger ran away from the tweezers: they let the worm go and fly home,
    // taking no touch until they are back.
    forceps->resetVariable();
    forceps->setEnabled(false, false);
    destroyJoint();
    letWormRest();
    forceps->loadSpriteTexture(kOpenPicture, false);
    forceps->stopAllActions();
    forceps->runAction(
        eng::Sequence::create(eng::MoveTo::create(0.3f, forceps->getSavedPosition()),
                              eng::CallFunc::create(eng::guarded(this, [this] { afterTouchCancelled(); }))));
    // If it kept running, updateForceps would put the tweezers back on the worm each frame and
    // undo the flight home.
    unschedule(kFollowKey);
}

// Undoes both locks: the disabling in dropWorm and the move flags cleared when the worm was
// caught.
void P001_Froceps_Game::afterTouchCancelled() {
    if (!forceps) return;
    forceps->setEnabled(true, false);
    forceps->moveAbleX = forceps->moveAbleY = true;
}

void P001_Froceps_Game::updateForceps(float) {
    if (forceps && worm) forceps->setPosition(worm->getPosition() - holdOffset);
}

void P001_Froceps_Game::onForcepsTouchEnd(eng::Node*, void*) {
    if (!forceps || wormOut) return;
    destroyJoint();
    forceps->stopAllActions();
    forceps->moveAbleX = forceps->moveAbleY = true;
    forceps->loadSpriteTexture(kOpenPicture, false);
    forceps->runAction(eng::MoveTo::create(0.3f, forceps->getSavedPosition()));
    // The worm ends up static either way. With nothing caught, just the change made by
    // onForcepsTouchAble has to be undone.
    if (wormCaught) letWormRest();
    else if (b2Body* body = getWormBody())
        body->SetType(b2_staticBody);
    unschedule(kFollowKey);
}

// Clearing the link makes the getters return null, and the node is free to be moved by actions.
// Box2D forbids destroying bodies during a step, so call this from touch handling and not from a
// contact callback.
void P001_Froceps_Game::destroyBodyOf(KzSprite* node) {
    if (!node || !world) return;
    if (auto* body = static_cast<b2Body*>(node->getUserData())) world->DestroyBody(body);
    node->setUserData(nullptr);
}

// Needs the tweezers and the worm to exist, which its caller has checked. The flag is set first,
// so later moves and the release of the finger are ignored.
void P001_Froceps_Game::wormIsOut() {
    wormOut = true;
    wormCaught = false;
    forceps->resetVariable();
    forceps->setEnabled(false, false);
    destroyJoint();
    destroyBodyOf(maze);
    // With the body gone, update no longer writes the worm's position, which would otherwise fight
    // the flight to the tray below.
    destroyBodyOf(worm);
    worm->stopAllActions();
    worm->setRotation(worm->getSavedRotate());
    if (json) {
        if (eng::ParticleSystem* burst = eng::ParticleSystem::create("particles/magic.plist")) {
            burst->setPosition(json->convertToNodeSpace(worm->worldPosition()));
            burst->setAutoRemoveOnFinish(true);
            json->addChild(burst, kBurstZOrder);
        }
    }
    KzUtils::playEffect("finish");
    if (KzSprite* spot = stinkSprite.get()) {
        // Tag 1 and hidden is what P001_Forceps::gameWndClose looks for. It is set before the tray
        // scene, so closing early does not lose the result.
        spot->setUserTag(1);
        spot->setVisible(false);
        if (auto* fireflies = static_cast<eng::ParticleSystem*>(spot->getUserData2())) {
            fireflies->stopSystem();
            fireflies->setVisible(false);
            fireflies->removeFromParent();
            // The cloud has left the scene and may be freed, so the link must not stay behind.
            spot->setUserData2(nullptr);
        }
    }
    KzUtils::playEffect("sfx_general_04");
    if (hintHand) {
        hintHand->stopAllActions();
        hintHand->setVisible(false);
    }
    if (!tray) return;  // the window stays until the close button
    trayIn(0.5f);
    // The worm waits the 0.5 s the tray needs to slide in, then takes 0.5 s to reach it.
    // updateForceps is still scheduled, so the tweezers travel with it.
    worm->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.5f), eng::MoveTo::create(0.5f, tray->getSavedPosition() + eng::Vec2(0, 20)),
        eng::CallFunc::create(eng::guarded(this, [this] { afterWormMoveToTray(); }))));
}

// ---- the tray and the end ------------------------------------------------------------------------------

void P001_Froceps_Game::trayIn(float duration) {
    if (!tray) return;
    tray->stopAllActions();
    tray->setVisible(true);
    // The children stay hidden until trayOut shows them, at the moment the worm's own picture
    // disappears.
    for (eng::Node* child : tray->getChildren()) child->setVisible(false);
    tray->restoreSavedPosition(duration);
}

void P001_Froceps_Game::trayOut(float duration, bool showChildren) {
    if (!tray) return;
    tray->stopAllActions();
    for (eng::Node* child : tray->getChildren()) child->setVisible(showChildren);
    const float away = eng::Director::instance().getVisibleOrigin().x - tray->getContentSize().width;
    tray->runAction(eng::Sequence::create(eng::MoveTo::create(duration, eng::Vec2(away, tray->getPositionY())),
                                          eng::Hide::create()));
}

void P001_Froceps_Game::afterWormMoveToTray() {
    if (worm) worm->setVisible(false);
    trayOut(0.3f, true);
    // The tweezers let go here; without this they would stay on the hidden worm and not fly home.
    unschedule(kFollowKey);
    if (forceps) {
        forceps->loadSpriteTexture(kOpenPicture, false);
        forceps->runAction(eng::MoveTo::create(0.3f, forceps->getSavedPosition()));
    }
    stopAllActions();
    // The wait of 1 s leaves time for the 0.3 s flights of tray and tweezers before the window
    // closes.
    runAction(eng::Sequence::create(eng::DelayTime::create(1),
                                    eng::CallFunc::create(eng::guarded(this, [this] { gameFinish(); }))));
}

void P001_Froceps_Game::gameFinish() { end(); }

void P001_Froceps_Game::onBtnCloseClicked(eng::Node*, void*) {
    // A worm already out counts, whether the tray has carried it off yet or not
    // (or the scene has no tray at all).
    end();
    KzUtils::playEffect("sfx_general_01");
}

// Reached from the timer and from the close button, in either order; the flag lets the first one
// through.
void P001_Froceps_Game::end() {
    if (ended) return;
    ended = true;
    stopAllActions();
    unschedule(kFollowKey);
    // Keeps this layer alive to the end of the method, although closing the dialog may release it.
    eng::RefPtr<P001_Froceps_Game> keep(this);
    if (P001_Forceps* tool = parentTool.get()) {
        tool->gameWndShow(false);
        // An early close without the worm reports nothing, and the spot stays open for another
        // try.
        if (wormOut) tool->gameWndClose();
    }
    if (auto* dialog = dynamic_cast<QmModalDialog*>(getParent())) dialog->close(true);
}
