// The node tree: z-order, transforms, bounding boxes, lifecycle, schedules and
// actions tied to being on stage, and refusal of bad tree edits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/MoveActions.h"
#include "engine/scene/Scene.h"
#include "tests/engine/scene/SceneTestEnv.h"

namespace eng::test {
namespace {

using NodeTest = SceneTest;

// Small trees are built by hand, changed through Node's public calls, and read back as tags,
// points, log entries or timer counts. Transforms, boxes and z-order need no stage, so those tests
// run without a scene; enter and exit calls, timers and actions depend on one, so those tests
// start with runEmptyScene() and step time with frames(). Nodes are autoreleased, so one that has
// to outlive a frame off stage is held in a RefPtr. tagsOf() sorts the children before reading
// them, so the tags come back in z-order.
std::vector<int> tagsOf(Node* parent) {
    parent->sortAllChildren();
    std::vector<int> tags;
    for (Node* c : parent->getChildren()) tags.push_back(c->getTag());
    return tags;
}

TEST_F(NodeTest, EqualZKeepsArrivalOrderAndReorderMovesBehindEquals) {
    Node* parent = Node::create();
    struct Add {
        int z, tag;
    };
    // Sorted by z this gives tags 2, 5 at -1, then 1, 3, 6 at 0, then 4 at 2, with arrival order
    // kept inside each group.
    for (Add a : {Add{0, 1}, Add{-1, 2}, Add{0, 3}, Add{2, 4}, Add{-1, 5}, Add{0, 6}})
        parent->addChild(Node::create(), a.z, a.tag);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 5, 1, 3, 6, 4}));

    // Reordering to the same z puts the child after its equals.
    parent->reorderChild(parent->getChildByTag(1), 0);
    // Tag 1 had the z it was given, yet it moves from the front of the 0 group to its end.
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 5, 3, 6, 1, 4}));
    parent->getChildByTag(4)->setLocalZOrder(-5);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{4, 2, 5, 3, 6, 1}));
}

struct TransformCase {
    const char* name;
    // Angles are in degrees and turn clockwise. nodePoint is in the node's own space, measured
    // from its bottom-left corner, and expectWorld is the same point seen from outside the parent.
    Vec2 parentPos;
    float parentRot, parentScale;
    Vec2 pos, anchor;
    Size size;
    float rot, sx, sy;
    bool ignoreAnchor;
    Vec2 nodePoint, expectWorld;
};

class NodeTransformTest : public SceneTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(NodeTransformTest, WorldPointAndRoundTrip) {
    const TransformCase& c = GetParam();
    Node* parent = Node::create();
    parent->setPosition(c.parentPos);
    parent->setRotation(c.parentRot);
    parent->setScale(c.parentScale);
    Node* n = Node::create();
    n->setContentSize(c.size);
    n->setAnchorPoint(c.anchor);
    // When set, the position places the bottom-left corner instead of the anchor; turning and
    // scaling still happen about the anchor.
    n->ignoreAnchorPointForPosition(c.ignoreAnchor);
    n->setPosition(c.pos);
    n->setRotation(c.rot);
    n->setScaleX(c.sx);
    n->setScaleY(c.sy);
    parent->addChild(n);

    Vec2 world = n->convertToWorldSpace(c.nodePoint);
    // Sines and cosines of quarter turns are not exact in float, hence the tolerance.
    EXPECT_TRUE(world.fuzzyEquals(c.expectWorld, 1e-3f)) << world.x << "," << world.y;
    Vec2 back = n->convertToNodeSpace(world);
    EXPECT_TRUE(back.fuzzyEquals(c.nodePoint, 1e-3f)) << back.x << "," << back.y;
    // This variant measures from the anchor, so adding the anchor in points has to give the
    // node-space point again.
    Vec2 ar = n->convertToNodeSpaceAR(world);
    EXPECT_TRUE((ar + n->getAnchorPointInPoints()).fuzzyEquals(c.nodePoint, 1e-3f));
}

// scaledAboutAnchor: (20, 10) is (10, 5) from the anchor, scaled to (20, 15), and plus (100, 50)
// gives (120, 65). nestedRotateScale: (5, 0) plus the child's (10, 0) is (15, 0), doubled to (30,
// 0), turned clockwise to (0, -30), and plus (50, 50) gives (50, 20).
// ignoredAnchorStillRotatesAboutIt: the corner is (-5, -5) from the anchor, half a turn makes that
// (5, 5), and with the anchor itself at (5, 5) the result is (10, 10).
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransformTest,
    ::testing::Values(
        TransformCase{"anchorCentre", {}, 0, 1, {100, 50}, {0.5f, 0.5f}, {20, 10}, 0, 1, 1, false, {0, 0}, {90, 45}},
        TransformCase{"anchorIgnored", {}, 0, 1, {100, 50}, {0.5f, 0.5f}, {20, 10}, 0, 1, 1, true, {0, 0}, {100, 50}},
        TransformCase{
            "scaledAboutAnchor", {}, 0, 1, {100, 50}, {0.5f, 0.5f}, {20, 10}, 0, 2, 3, false, {20, 10}, {120, 65}},
        // Clockwise: the node's +x axis turns to point down.
        TransformCase{"rotatedClockwise", {}, 0, 1, {0, 0}, {0, 0}, {10, 10}, 90, 1, 1, false, {10, 0}, {0, -10}},
        TransformCase{
            "nestedRotateScale", {50, 50}, 90, 2, {10, 0}, {0, 0}, {10, 10}, 0, 1, 1, false, {5, 0}, {50, 20}},
        TransformCase{"ignoredAnchorStillRotatesAboutIt",
                      {},
                      0,
                      1,
                      {0, 0},
                      {0.5f, 0.5f},
                      {10, 10},
                      180,
                      1,
                      1,
                      true,
                      {0, 0},
                      {10, 10}}),
    [](const auto& p) { return std::string(p.param.name); });

struct BoxCase {
    const char* name;
    Vec2 pos, anchor;
    Size size;
    float rot, scale;
    // Given as left, bottom, width and height in the parent's coordinates.
    Rect expect;
};

class NodeBoundingBoxTest : public SceneTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(NodeBoundingBoxTest, InParentSpace) {
    const BoxCase& c = GetParam();
    Node* n = Node::create();
    n->setContentSize(c.size);
    n->setAnchorPoint(c.anchor);
    n->setPosition(c.pos);
    n->setRotation(c.rot);
    n->setScale(c.scale);
    // No parent is needed: the box follows from the node's own position, anchor, turn and scale.
    Rect r = n->getBoundingBox();
    EXPECT_NEAR(r.minX(), c.expect.minX(), 1e-3f);
    EXPECT_NEAR(r.minY(), c.expect.minY(), 1e-3f);
    EXPECT_NEAR(r.size.width, c.expect.size.width, 1e-3f);
    EXPECT_NEAR(r.size.height, c.expect.size.height, 1e-3f);
}

// quarterTurn: 30 x 10 turned by 90 degrees is 10 wide and 30 high, and centred on the origin it
// starts at (-5, -15). centred: 10 - 15 = -5 and 20 - 20 = 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeBoundingBoxTest,
    ::testing::Values(BoxCase{"plain", {10, 20}, {0, 0}, {30, 40}, 0, 1, {10, 20, 30, 40}},
                      BoxCase{"centred", {10, 20}, {0.5f, 0.5f}, {30, 40}, 0, 1, {-5, 0, 30, 40}},
                      BoxCase{"scaled", {0, 0}, {0.5f, 0.5f}, {10, 10}, 0, 3, {-15, -15, 30, 30}},
                      BoxCase{"quarterTurn", {0, 0}, {0.5f, 0.5f}, {30, 10}, 90, 1, {-5, -15, 10, 30}}),
    [](const auto& p) { return std::string(p.param.name); });

// A node's world position goes through its ancestors only: a grandparent's
// offset, a parent's quarter turn and scale, but never the node's own scale,
// turn or anchor.
TEST_F(NodeTest, WorldPositionGoesThroughTheAncestorsOnly) {
    Node* grandparent = Node::create();
    grandparent->setPosition(Vec2(100, 0));
    Node* parent = Node::create();
    parent->setPosition(Vec2(50, 50));
    parent->setRotation(90);
    parent->setScale(2);
    grandparent->addChild(parent);
    Node* n = Node::create();
    n->setContentSize(Size(40, 40));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(Vec2(10, 0));
    // The node's own turn, scale and centred anchor are set to values that would shift the result
    // if they were used by mistake.
    n->setRotation(45);
    n->setScale(3);
    parent->addChild(n);

    // (10, 0) doubled is (20, 0), turned clockwise (0, -20), plus the parent's (50, 50) is (50,
    // 30), plus the grandparent's (100, 0) is (150, 30).
    EXPECT_TRUE(n->worldPosition().fuzzyEquals(Vec2(150, 30), 1e-3f))
        << n->worldPosition().x << "," << n->worldPosition().y;
    n->ignoreAnchorPointForPosition(true);
    EXPECT_TRUE(n->worldPosition().fuzzyEquals(Vec2(150, 30), 1e-3f)) << "the anchor does not move the position";
    EXPECT_TRUE(parent->worldPosition().fuzzyEquals(Vec2(150, 50), 1e-3f));
    EXPECT_EQ(grandparent->worldPosition(), Vec2(100, 0)) << "a node without a parent is placed in the world";
}

using Recorder = Logged<Node>;

TEST_F(NodeTest, EnterAndExitReachChildrenInOrder) {
    std::vector<std::string> log;
    Scene* scene = runEmptyScene();
    Recorder* parent = Recorder::create("p", &log);
    // Added before the parent is on stage, so the child's calls come from the parent entering and
    // not from its own addChild().
    parent->addChild(Recorder::create("c", &log));

    scene->addChild(parent);
    // Each step goes through the whole subtree, parent first, before the next one starts: no
    // didFinish comes until all nodes have entered.
    EXPECT_EQ(log, (std::vector<std::string>{"p.enter", "c.enter", "p.didFinish", "c.didFinish"}));
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());

    log.clear();
    parent->removeFromParent();
    // Leaving works the same way in three passes, with cleanup last because removeFromParent()
    // asks for it.
    EXPECT_EQ(log,
              (std::vector<std::string>{"p.willExit", "c.willExit", "p.exit", "c.exit", "p.cleanup", "c.cleanup"}));
    // The parent can still be used here because the pool holds it until the next frame drains it.
    EXPECT_FALSE(parent->isRunning());
    EXPECT_FALSE(parent->getChildren()[0]->isRunning());
}

TEST_F(NodeTest, TimersRunOnlyWhileOnStage) {
    Scene* scene = runEmptyScene();
    // Held by the test, since no parent keeps the node alive during the frames it spends off
    // stage.
    RefPtr<Node> n(Node::create());
    int ticks = 0, once = 0;
    n->schedule([&](float) { ++ticks; }, "tick");
    // The delay of 10 ms is shorter than one 16 ms frame, so it is over in the first frame on
    // stage. The count of 1 at the end shows that a second entry does not run it again.
    n->scheduleOnce([&](float) { ++once; }, "once", 0.01f);
    frames(3, 16);
    EXPECT_EQ(ticks, 0) << "a node off stage must not tick";

    scene->addChild(n.get());
    frames(3, 16);
    EXPECT_EQ(ticks, 3);

    // Without cleanup the timer is paused and not dropped, which is why it is still scheduled
    // below and goes on after the node returns.
    n->removeFromParentAndCleanup(false);
    frames(3, 16);
    EXPECT_EQ(ticks, 3) << "paused again once it left";
    EXPECT_TRUE(n->isScheduled("tick"));

    scene->addChild(n.get());
    frames(2, 16);
    // The 3 ticks from before plus 2 new ones; the frames spent off stage are not made up for.
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(once, 1);
}

TEST_F(NodeTest, ActionsWaitForTheStageAndCleanupStopsThem) {
    Scene* scene = runEmptyScene();
    RefPtr<Node> n(Node::create());
    n->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    frames(5, 100);
    EXPECT_EQ(n->getPositionX(), 0) << "the action must wait until the node is on stage";

    scene->addChild(n.get());
    frames(5, 100);
    // Five frames of 100 ms are half of the one-second move, so half of the 100 points. The 500 ms
    // spent off stage did not count.
    EXPECT_NEAR(n->getPositionX(), 50, 1e-3f);

    n->removeFromParent();  // with cleanup
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    float x = n->getPositionX();
    // Returning to the stage must not revive the action that cleanup removed.
    scene->addChild(n.get());
    frames(5, 100);
    EXPECT_EQ(n->getPositionX(), x);
}

TEST_F(NodeTest, UserObjectIsRetainedWhileSet) {
    Node* holder = Node::create();
    Node* obj = Node::create();
    // Compared as a difference, so the test does not depend on how many references a new node
    // starts with.
    uint32_t before = obj->referenceCount();
    holder->setUserObject(obj);
    EXPECT_EQ(obj->referenceCount(), before + 1);
    holder->setUserObject(nullptr);
    EXPECT_EQ(obj->referenceCount(), before);
}

TEST_F(NodeTest, DestroyingARunningParentRemovesItsTimers) {
    Scene* scene = runEmptyScene();
    int ticks = 0;
    {
        Node* n = Node::create();
        scene->addChild(n);
        n->schedule([&](float) { ++ticks; }, "t");
        n->addChild(Node::create());
        // From here the pool holds the last reference to the node, so the next drain destroys it
        // together with its child.
        scene->removeChild(n, false);  // timers kept: only the destructor can remove them
    }
    frames(3, 16);  // the pool drains; the node dies; its timer must not run on
    frames(3, 16);
    EXPECT_EQ(ticks, 0);
    // Zero ticks could also come from a paused timer, so the scheduler's own count has to show
    // that it is gone.
    EXPECT_EQ(director().getScheduler().timerCount(), 0u);
}

struct BadEdit {
    // Picks the edit in the test body, so a new case needs a matching branch there; without one
    // nothing is logged and the case fails.
    const char* name;
    // A piece of the expected log line, not the whole of it.
    const char* expect;
};

class NodeBadEditTest : public SceneTest, public ::testing::WithParamInterface<BadEdit> {};

TEST_P(NodeBadEditTest, IsRefusedWithALogLine) {
    captureWarnings();
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    std::string which = GetParam().name;
    if (which == "null") a->addChild(nullptr);
    if (which == "self") a->addChild(a);
    // The refused child already belongs to a, which has to keep it.
    if (which == "twice") Node::create()->addChild(b);
    // b is below a, so this would close a loop in which each is an ancestor of the other.
    if (which == "cycle") b->addChild(a);
    if (which == "notAChild") b->removeChild(Node::create());
    if (which == "reorderStranger") a->reorderChild(Node::create(), 3);
    EXPECT_TRUE(warned(GetParam().expect)) << which;
    // Whatever was tried, the tree has to be as it was at the start: a with the single child b.
    EXPECT_EQ(a->getChildrenCount(), 1u);
    EXPECT_EQ(b->getParent(), a);
}

INSTANTIATE_TEST_SUITE_P(Cases, NodeBadEditTest,
                         ::testing::Values(BadEdit{"null", "null child"}, BadEdit{"self", "own child"},
                                           BadEdit{"twice", "already has a parent"}, BadEdit{"cycle", "cycle"},
                                           BadEdit{"notAChild", "not a child"},
                                           BadEdit{"reorderStranger", "not a child"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace eng::test
