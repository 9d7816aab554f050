// The live counts a run report reads: a node counts from its creation to its
// destruction, children and subclasses too; a texture counts while it holds GL
// storage, with its pixels' bytes, and a resize in place moves only the bytes.
#include "SceneTestEnv.h"
#include "engine/core/LiveCounts.h"
#include "engine/scene/Sprite.h"

namespace eng::test {
namespace {

class LiveCountsTest : public SceneTest {};

TEST_F(LiveCountsTest, NodesCountWhileTheyExist) {
    const int64_t before = liveCounts().nodes;
    Node* parent = Node::create();
    parent->retain();
    parent->addChild(Node::create());
    parent->addChild(Sprite::create());
    AutoreleasePool::current().drain();
    EXPECT_EQ(liveCounts().nodes, before + 3);
    parent->release();  // takes its children with it
    EXPECT_EQ(liveCounts().nodes, before);
}

TEST_F(LiveCountsTest, TexturesCountTheirStorageAndBytes) {
    const LiveCounts before = liveCounts();
    Texture2D* t = Texture2D::createEmpty(8, 4);
    ASSERT_NE(t, nullptr);
    t->retain();
    AutoreleasePool::current().drain();
    EXPECT_EQ(liveCounts().textures, before.textures + 1);
    EXPECT_EQ(liveCounts().textureBytes, before.textureBytes + 8 * 4 * 4);

    ASSERT_TRUE(t->updateWithImage(Image(16, 16)));  // new storage, same texture
    EXPECT_EQ(liveCounts().textures, before.textures + 1);
    EXPECT_EQ(liveCounts().textureBytes, before.textureBytes + 16 * 16 * 4);

    t->release();
    EXPECT_EQ(liveCounts().textures, before.textures);
    EXPECT_EQ(liveCounts().textureBytes, before.textureBytes);
}

TEST_F(LiveCountsTest, RefusedTextureIsNeverCounted) {
    const LiveCounts before = liveCounts();
    EXPECT_EQ(Texture2D::createEmpty(0, 4), nullptr);
    EXPECT_EQ(liveCounts().textures, before.textures);
    EXPECT_EQ(liveCounts().textureBytes, before.textureBytes);
}

}  // namespace
}  // namespace eng::test
