// Lookups and changes of the sub-node lists and the named rectangles: keys by
// index, tag and node; exact keys; sub-nodes that are not sprites; replacing,
// removing and appending sub-nodes; rectangles by index and key; and the log
// lines of lookups outside the lists.
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "tests/toolkit/plist/PListTestStage.h"

namespace kzplist_test {
namespace {

class PListLookupTest : public PListTest {
protected:
    void SetUp() override {
        PListTest::SetUp();
        // The rectangles stand in the file as late, early and bare, with the indexes 1, 0 and
        // none. The last one is third, so it falls back to index 2, the slot still free.
        layer_ =
            addLayer(subSprites(entry("Btn", text("filename", "b.png")) + entry("pic", text("filename", "a.png"))) +
                     "<key>rects</key><dict>" +
                     entry("late", text("index", "1") + text("position", "{5,6}") + text("size", "{7,8}")) +
                     entry("early", text("index", "0") + text("position", "{1,2}") + text("size", "{3,4}")) +
                     entry("bare", "") + "</dict>");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use layer_
        // without a null check.
        ASSERT_NE(layer_, nullptr);
    }
    KzLayerPList* layer_ = nullptr;
};

TEST_F(PListLookupTest, KeysByIndexTagAndNode) {
    EXPECT_EQ(layer_->getSubNodeCount(), 2);
    EXPECT_EQ(layer_->getSubKeyByIndex(1), "pic");
    EXPECT_EQ(layer_->getSubKeyByTag(0), "Btn");
    EXPECT_EQ(layer_->getSubKeyByNode(layer_->getSubNodeByKey("pic")), "pic");
    EXPECT_EQ(layer_->getSubNodeIndexByKey("Btn"), 0);
    EXPECT_EQ(layer_->getSubNodeIndexByKey("btn"), -1) << "keys are case-sensitive";
    EXPECT_EQ(layer_->getSubNodeByKey("nothing"), nullptr);
    EXPECT_EQ(layer_->getSubSpriteByKey("nothing"), nullptr);
    EXPECT_EQ(layer_->getSubNodeByIndex(-1), nullptr);
}

// With two keys the usable indexes are 0 and 1, so 2 is the first one outside. The lookup returns
// an empty key and logs both the index and the count; -1 is handled the same way for the
// rectangles.
TEST_F(PListLookupTest, KeyOutsideTheListIsEmptyWithALogLine) {
    captureWarnings();
    EXPECT_EQ(layer_->getSubKeyByIndex(2), "");
    EXPECT_TRUE(warned("KzPList: getSubKeyByIndex: 2 is outside the 2 keys"));
    EXPECT_EQ(layer_->getRectKeyByIndex(-1), "");
    EXPECT_TRUE(warned("KzPList: getRectKeyByIndex: -1 is outside the 3 rectangles"));
}

TEST_F(PListLookupTest, RemovingBySetSubNodeKeepsTheKeyAndItsIndex) {
    // Held because the layer lets go of the node on removal, while its parent and its actions are
    // examined afterwards. The running action is there to show that removal also cleans up.
    eng::RefPtr<eng::Node> old(layer_->getSubNodeByKey("Btn"));
    old->runAction(eng::MoveBy::create(1.0f, eng::Vec2(10, 0)));
    EXPECT_TRUE(layer_->setSubNode("Btn", nullptr));
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(old->getNumberOfRunningActions(), 0u) << "removed with cleanup";
    EXPECT_EQ(layer_->getSubNodeByKey("Btn"), nullptr);
    EXPECT_EQ(layer_->getSubNodeIndexByKey("Btn"), 0);
    EXPECT_EQ(layer_->getSubNodeCount(), 2);

    // The emptied slot still has index 0, so a node set under the same key takes tag 0 again. It
    // need not be a KzSprite; the node lookup finds it and the sprite lookup returns null.
    eng::Node* plain = eng::Node::create();
    EXPECT_TRUE(layer_->setSubNode("Btn", plain));
    EXPECT_EQ(layer_->getSubNodeByKey("Btn"), plain);
    EXPECT_EQ(plain->getTag(), 0);
    EXPECT_EQ(layer_->getSubSpriteByKey("Btn"), nullptr) << "a plain node is no sub-sprite";
}

// The file gave out the indexes 0 and 1, so the new key gets 2, and the node takes it as tag and
// z-order. A key added with a null node uses up an index as well, here 3.
TEST_F(PListLookupTest, AnUnknownKeyIsAppendedWithTheNextIndex) {
    KzSprite* extra = KzSprite::create("c.png");
    EXPECT_TRUE(layer_->setSubNode("extra", extra));
    EXPECT_EQ(layer_->getSubNodeCount(), 3);
    EXPECT_EQ(layer_->getSubNodeIndexByKey("extra"), 2);
    EXPECT_EQ(extra->getTag(), 2);
    EXPECT_EQ(extra->getLocalZOrder(), 2);
    EXPECT_EQ(extra->getParent(), layer_);
    layer_->addSubNode("keyOnly", nullptr);
    EXPECT_EQ(layer_->getSubNodeIndexByKey("keyOnly"), 3);
    EXPECT_EQ(layer_->getSubNodeByKey("keyOnly"), nullptr);
}

TEST_F(PListLookupTest, ReplacingByIndexPutsTheNewNodeUnderTheSameTag) {
    // Held: once removed, only the test keeps the old node alive past the frame.
    eng::RefPtr<eng::Node> old(layer_->getSubNodeByIndex(1));
    ASSERT_NE(old.get(), nullptr);
    KzSprite* fresh = KzSprite::create("c.png");
    EXPECT_TRUE(layer_->setSubNode(1, fresh));
    // If the layer did not hold the fresh node, it would be gone after this frame and the checks
    // below could not pass.
    frames(1);  // the autorelease pool drains
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(layer_->getSubSpriteByIndex(1), fresh);
    EXPECT_EQ(fresh->getParent(), layer_);
    EXPECT_EQ(fresh->getTag(), 1);
    EXPECT_EQ(fresh->getLocalZOrder(), 1);
    EXPECT_EQ(layer_->getSubKeyByIndex(1), "pic");
}

TEST_F(PListLookupTest, ANegativeIndexIsRefusedWithALogLine) {
    captureWarnings();
    EXPECT_FALSE(layer_->setSubNode(-1, eng::Node::create()));
    EXPECT_TRUE(warned("KzPList: setSubNode: index -1 is not a sub-node index"));
}

TEST_F(PListLookupTest, RectanglesByIndexAndKey) {
    ASSERT_EQ(layer_->getRectsCount(), 3);
    EXPECT_EQ(layer_->getRectKeyByIndex(0), "early");
    EXPECT_EQ(layer_->getRectKeyByIndex(1), "late");
    EXPECT_EQ(layer_->getRectKeyByIndex(2), "bare");
    EXPECT_EQ(layer_->getRectByKey("early"), eng::Rect(1, 2, 3, 4));
    EXPECT_EQ(layer_->getRectByIndex(1), eng::Rect(5, 6, 7, 8));
    // A rectangle with its parts missing still counts as found, with zeros, whereas an unknown key
    // or index gives a result without a value. Callers can tell the two apart through has_value().
    EXPECT_EQ(layer_->getRectByKey("bare"), eng::Rect(0, 0, 0, 0)) << "missing parts count as zero";
    EXPECT_EQ(layer_->getRectIndexByKey("late"), 1);
    EXPECT_FALSE(layer_->getRectByIndex(-1).has_value());
    EXPECT_FALSE(layer_->getRectByIndex(3).has_value());
    EXPECT_FALSE(layer_->getRectByKey("unknown").has_value());
    EXPECT_EQ(layer_->getRectIndexByKey("unknown"), -1);
}

}  // namespace
}  // namespace kzplist_test
