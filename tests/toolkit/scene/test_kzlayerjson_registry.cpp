// The registry of named nodes: first registered wins, narrowing lookups, names
// and indices, adding, replacing and removing nodes, nodes that died, and click
// handlers set by name.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/scene/LabelTTF.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/widgets/KzButton.h"

namespace scenetest {
namespace {

// Checks how a built layer finds, adds, swaps and drops its nodes by name. The registry is an
// ordered list of names and nodes beside the scene tree, so a node can be registered without being
// in the tree, and an entry can outlive its node. Tests that end a node's life drain the
// autorelease pool before they look, because releases may wait there. Loops that load the scene
// repeatedly take the old layer off the stage at the end of each pass.
class SceneRegistryTest : public SceneFixture {};

class ClickCounter : public eng::Ref {
public:
    // The result is autoreleased, so a caller that needs it past the next drain must hold a
    // reference of its own.
    static ClickCounter* create() { return eng::createAutoreleased<ClickCounter>(); }
    bool init() { return true; }
    // The signature has to match the click callback that setSubNodeOnClick takes; the second
    // argument is ignored.
    void onClick(eng::Node* node, void*) {
        ++clicks;
        last = node;
    }
    int clicks = 0;
    // Kept for comparison only: it holds no reference and may dangle once the layer is gone.
    eng::Node* last = nullptr;
};

TEST_F(SceneRegistryTest, TheFirstNodeRegisteredUnderANameWins) {
    KzLayerJson* layer = load("positions.json");
    // Three widgets are named "dup": a panel, its child image, then a sibling image.
    eng::Node* found = layer->getSubNodeByKey("dup");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getTag(), 7) << "the parent, created before its child";
    EXPECT_EQ(layer->getSubLayerByKey("dup"), found);
    EXPECT_EQ(layer->getSubSpriteByKey("dup"), nullptr) << "the first is a panel, not a sprite";
    int index = layer->getSubNodeIndexByKey("dup");
    // Needed before the arithmetic below: a miss of -1 would turn index + 1 into 0, a valid slot.
    ASSERT_GE(index, 0);
    EXPECT_EQ(layer->getSubNodeByIndex(index), found);
    // Registration runs depth first: the panel at index, its child at index + 1, and the sibling
    // image at index + 2, after the panel's subtree.
    EXPECT_EQ(layer->getSubKeyByIndex(index + 1), "dup");
    EXPECT_EQ(layer->getSubNodeByIndex(index + 1)->getParent(), found);
    EXPECT_EQ(layer->getSubKeyByIndex(index + 2), "dup");
    EXPECT_EQ(layer->getSubNodeByIndex(index + 2)->getParent(), layer);
}

TEST_F(SceneRegistryTest, LookupsNarrowToTheNodesKindAndMissWithNullOrMinusOne) {
    KzLayerJson* layer = load("buttons.json");
    EXPECT_NE(layer->getSubButtonByKey("tinted"), nullptr);
    EXPECT_NE(layer->getSubSpriteByKey("tinted"), nullptr) << "a button is a sprite";
    EXPECT_EQ(layer->getSubButtonByKey("floor"), nullptr);
    EXPECT_EQ(layer->getSubLabelByKey("tinted"), nullptr);
    EXPECT_EQ(layer->getSubSkeletonByKey("tinted"), nullptr);
    EXPECT_EQ(layer->getSubNodeByKey("Tinted"), nullptr) << "names match exactly";
    EXPECT_EQ(layer->getSubNodeIndexByKey("nothing"), -1);
    EXPECT_EQ(layer->getSubNodeByIndex(-1), nullptr);
    // Indices run from 0 to the count minus one, so the count itself is the first one out of
    // range.
    EXPECT_EQ(layer->getSubNodeByIndex(layer->getSubNodeCount()), nullptr);
    // A miss returns an empty string, which is also the key of a widget without a name, so an
    // empty answer alone does not prove a miss.
    EXPECT_EQ(layer->getSubKeyByIndex(99), "");
    EXPECT_EQ(layer->getSubKeyByNode(layer), "") << "the root is not registered";
    EXPECT_EQ(layer->getSubKeyByNode(layer->getSubNodeByKey("swapped")), "swapped");
}

TEST_F(SceneRegistryTest, ButtonOptionsGiveTitleDisabledPictureAndClicks) {
    KzLayerJson* layer = load("buttons.json");
    KzButton* titled = layer->getSubButtonByKey("titled");
    ASSERT_NE(titled, nullptr);
    ASSERT_NE(titled->getTitleControl(), nullptr);
    EXPECT_EQ(titled->getTitleControl()->getString(), "Go");
    EXPECT_TRUE(titled->getTitleControl()->isVisible());
    EXPECT_EQ(titled->getTitleControl()->getColor(), eng::Color3B(10, 20, 30));
    EXPECT_FLOAT_EQ(titled->getTitleControl()->getFontSize(), 18.0f);
    EXPECT_EQ(titled->getDisabledSuffixParam(), "pics/black.png");
    EXPECT_EQ(titled->getNormalFileName(), "pics/grey.png");
    EXPECT_EQ(layer->getSubButtonByKey("tinted")->getTitleControl(), nullptr) << "no title members, no label";
    for (const char* name : {"tinted", "swapped", "titled"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(layer->getSubButtonByKey(name)->clickAble);
        EXPECT_TRUE(layer->getSubButtonByKey(name)->swallowTouches);
    }
}

TEST_F(SceneRegistryTest, AddedNodesAreFoundButNotPutInTheTree) {
    KzLayerJson* layer = load("buttons.json");
    int count = layer->getSubNodeCount();
    KzSprite* mine = KzSprite::create("pics/red.png");
    // The registry does not keep an unparented node alive for the caller, so the test holds its
    // own reference.
    eng::RefPtr<KzSprite> keep(mine);
    layer->addSubNode("mine", mine);
    EXPECT_EQ(layer->getSubNodeCount(), count + 1);
    EXPECT_EQ(layer->getSubSpriteByKey("mine"), mine);
    EXPECT_EQ(mine->getParent(), nullptr);
    captureWarnings();
    layer->addSubNode("none", nullptr);
    EXPECT_TRUE(warned("addSubNode('none'): no node"));
    // The refused null must not leave an empty entry behind.
    EXPECT_EQ(layer->getSubNodeCount(), count + 1);
}

TEST_F(SceneRegistryTest, ReplacingANodeTakesItsPlaceInTheTree) {
    struct Case {
        // Decides whether the replacement takes over position and scale. With true it gets the old
        // button's (200, 600) and 3; with false it keeps a new sprite's (0, 0) and 1. Parent, tag
        // and registry index carry over in both cases.
        bool copyTransform;
        eng::Vec2 position;
        float scale;
    } cases[] = {{true, {200, 600}, 3.0f}, {false, {0, 0}, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copyTransform);
        KzLayerJson* layer = load("buttons.json");
        eng::Node* old = layer->getSubNodeByKey("tinted");
        // A tag that the replacement could not have by default, so finding it there later proves
        // that it was copied.
        old->setTag(42);
        int index = layer->getSubNodeIndexByKey("tinted");
        KzSprite* replacement = KzSprite::create("pics/blue.png");
        layer->replaceSubNode("tinted", replacement, c.copyTransform);
        EXPECT_EQ(layer->getSubNodeByKey("tinted"), replacement);
        EXPECT_EQ(layer->getSubNodeIndexByKey("tinted"), index) << "registered in the old one's place";
        EXPECT_EQ(replacement->getParent(), layer);
        EXPECT_EQ(replacement->getTag(), 42);
        EXPECT_EQ(replacement->getPosition(), c.position);
        EXPECT_FLOAT_EQ(replacement->getScaleX(), c.scale);
        EXPECT_EQ(layer->getSubKeyByNode(replacement), "tinted");
        // The old button may live on in the pool until this drain; the pointer to it must not be
        // used after this line.
        eng::AutoreleasePool::current().drain();
        EXPECT_EQ(layer->getSubButtonByKey("tinted"), nullptr) << "the old button is gone";
        // Clears the stage, so the next pass starts with a single layer.
        layer->removeFromParent();
    }
}

TEST_F(SceneRegistryTest, ReplacingAnUnknownNameOrWithNoNodeChangesNothing) {
    KzLayerJson* layer = load("buttons.json");
    captureWarnings();
    eng::Node* before = layer->getSubNodeByKey("tinted");
    layer->replaceSubNode("tinted", nullptr, true);
    layer->replaceSubNode("nothing", KzSprite::create("pics/blue.png"), true);
    EXPECT_TRUE(warned("replaceSubNode('tinted'): no node"));
    EXPECT_TRUE(warned("replaceSubNode('nothing'): not registered"));
    // Both refused calls must leave the existing registration as it was.
    EXPECT_EQ(layer->getSubNodeByKey("tinted"), before);
    EXPECT_EQ(layer->getSubNodeIndexByKey("nothing"), -1);
}

TEST_F(SceneRegistryTest, RemovingANodeTakesItOutOfTheTreeAndBothLists) {
    KzLayerJson* layer = load("positions.json");
    int count = layer->getSubNodeCount();
    // A weak reference lets the test see the node die without keeping it alive.
    eng::WeakRef<eng::Node> centre(layer->getSubNodeByKey("centre"));
    layer->removeSubNode("centre", true);
    eng::AutoreleasePool::current().drain();
    EXPECT_EQ(centre.get(), nullptr) << "nothing else held it";
    // The count falls by one, not two: the child "inCentre" dies with its parent, but its entry
    // remains and only its lookup turns null.
    EXPECT_EQ(layer->getSubNodeCount(), count - 1);
    EXPECT_EQ(layer->getSubNodeIndexByKey("centre"), -1);
    // Its child stays registered, but is gone with it: lookups answer null.
    EXPECT_EQ(layer->getSubNodeByKey("inCentre"), nullptr);
    layer->removeSubNode("centre", true);  // a second time: nothing to do
    EXPECT_EQ(layer->getSubNodeCount(), count - 1);
}

TEST_F(SceneRegistryTest, ClickHandlersByNameWithTheirEffectMode) {
    struct Case {
        int effectMode;
        bool clickEffectAfter;
    } cases[] = {{0, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effectMode);
        KzLayerJson* layer = load("buttons.json");
        ClickCounter* counter = ClickCounter::create();
        eng::RefPtr<ClickCounter> keep(counter);
        KzButton* button = layer->getSubButtonByKey("tinted");
        // After the handler come the effect mode, the touch priority (-5) and whether touches are
        // swallowed; the checks below read each one back from the button. Mode 0 turns the click
        // effect off and mode 1 leaves it on.
        layer->setSubNodeOnClick("tinted", counter, &ClickCounter::onClick, c.effectMode, -5, false);
        EXPECT_EQ(button->clickEffect, c.clickEffectAfter);
        EXPECT_EQ(button->touchPriority, -5);
        EXPECT_FALSE(button->swallowTouches);
        frames(1);
        tap(button->worldPosition());
        EXPECT_EQ(counter->clicks, 1);
        EXPECT_EQ(counter->last, button);
        // Otherwise the first pass's button would still be on stage at the same spot and could
        // take the second pass's tap.
        layer->removeFromParent();
    }
    captureWarnings();
    KzLayerJson* layer = load("buttons.json");
    // An unknown name ends in a warning; the null target and handler are never called.
    layer->setSubNodeOnClick("nothing", nullptr, nullptr, 0, 0, true);
    EXPECT_TRUE(warned("setSubNodeOnClick('nothing'): no toolkit node of that name"));
}

}  // namespace
}  // namespace scenetest
