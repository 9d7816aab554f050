// Renderer batching: how many draw calls, buffer uploads, texture binds and GL state
// changes a run of submissions costs, and that the per-frame stats count what was
// submitted. Submissions of one blend and program share a draw call across up to
// eight textures; a ninth texture, a blend or program change, or a quad too big to
// share starts the next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/GLTestSupport.h"
#include "tests/harness/LogCapture.h"

namespace eng {
namespace {

class RendererBatching : public test::RendererTest {
protected:
    void SetUp() override {
        test::RendererTest::SetUp();
        texA = Texture2D::createWithImage(test::solidImage(4, 4, Color4B(255, 0, 0, 255)));
        texB = Texture2D::createWithImage(test::solidImage(4, 4, Color4B(0, 255, 0, 255)));
        ASSERT_TRUE(texA && texB);
        for (int i = 0; i < 10; ++i) {
            many.emplace_back(Texture2D::createWithImage(test::solidImage(2, 2, Color4B(25 * i, 0, 0, 255))));
            ASSERT_TRUE(many.back());
        }
        quads.assign(1000, test::quadFor(Rect(10, 10, 4, 4)));
    }
    void TearDown() override { AutoreleasePool::current().drain(); }
    int frameDrawCalls() {
        renderer.endFrame();
        return renderer.lastFrameStats().drawCalls;
    }
    RefPtr<Texture2D> texA, texB;
    std::vector<RefPtr<Texture2D>> many;  // ten more, for the slot limit
    std::vector<Quad> quads;
};

TEST_F(RendererBatching, ThousandQuadsSharingTextureAndBlendAreOneDrawCall) {
    for (const Quad& q : quads) renderer.drawQuads(&q, 1, texA.get(), BlendFunc::premultiplied());
    renderer.endFrame();
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 1);
    EXPECT_EQ(renderer.lastFrameStats().quads, 1000);
    EXPECT_EQ(renderer.lastFrameStats().vertices, 4000);
}

struct BreakCase {
    const char* name;
    // What the second half of the quads uses, against (texA, premultiplied, TextureColor).
    bool otherTexture;
    BlendFunc blend;
    ShaderProgram program;
    int expectedDrawCalls;
};

class RendererBatchBreaks : public RendererBatching, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(RendererBatchBreaks, ChangeOfKeyStartsANewDrawCall) {
    const BreakCase& c = GetParam();
    // Runs of 100 small quads: 1600 pixels each, small enough to share a call.
    renderer.drawQuads(quads.data(), 100, texA.get(), BlendFunc::premultiplied());
    renderer.drawQuads(quads.data() + 100, 100, c.otherTexture ? texB.get() : texA.get(), c.blend, c.program);
    EXPECT_EQ(frameDrawCalls(), c.expectedDrawCalls) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RendererBatchBreaks,
    ::testing::Values(
        BreakCase{"same", false, BlendFunc::premultiplied(), ShaderProgram::TextureColor, 1},
        BreakCase{"texture_shares_the_call", true, BlendFunc::premultiplied(), ShaderProgram::TextureColor, 1},
        BreakCase{"blend", false, BlendFunc::additive(), ShaderProgram::TextureColor, 2},
        BreakCase{"eraser", false, BlendFunc{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}, ShaderProgram::TextureColor, 2},
        BreakCase{"program", false, BlendFunc::premultiplied(), ShaderProgram::TextureAlpha, 2}),
    [](const auto& p) { return std::string(p.param.name); });

// What a frame of submissions costs in GL work. Every flush that draws uploads its
// vertices and indices once (2) and sets the vertex layout once (1); then each draw
// call sets only what differs from the one before it in that flush: its program
// (one per number of textures it samples), that program's matrix once, each texture
// unit whose texture differs, the blend function.
struct CostCase {
    const char* name;
    // 0-9: a small quad in the fixture's ten textures; a/b: in texture A/B; g: a glyph
    // quad in A; +: additive in A; c: a colour-only quad; W: a quad bigger than the
    // target in B; s: a scissor
    std::string steps;
    int drawCalls;
    int bufferUploads;
    int textureBinds;
    int stateChanges;
};

class RendererFrameCost : public RendererBatching, public ::testing::WithParamInterface<CostCase> {};

TEST_P(RendererFrameCost, StatsCountDrawCallsUploadsBindsAndStateChanges) {
    const CostCase& c = GetParam();
    const Quad wide = test::quadFor(Rect(0, 0, 128, 130));
    for (char step : c.steps) {
        if (step >= '0' && step <= '9') {
            renderer.drawQuads(&quads[0], 1, many[static_cast<size_t>(step - '0')].get(), BlendFunc::premultiplied());
            continue;
        }
        switch (step) {
            case 'a': renderer.drawQuads(&quads[0], 1, texA.get(), BlendFunc::premultiplied()); break;
            case 'b': renderer.drawQuads(&quads[0], 1, texB.get(), BlendFunc::premultiplied()); break;
            case 'g':
                renderer.drawQuads(&quads[0], 1, texA.get(), BlendFunc::premultiplied(), ShaderProgram::TextureAlpha);
                break;
            case '+': renderer.drawQuads(&quads[0], 1, texA.get(), BlendFunc::additive()); break;
            case 'c':
                renderer.drawQuads(&quads[0], 1, nullptr, BlendFunc::premultiplied(), ShaderProgram::Color);
                break;
            case 'W': renderer.drawQuads(&wide, 1, texB.get(), BlendFunc::premultiplied()); break;
            case 's': renderer.pushScissor(Rect(0, 0, 64, 64)); break;
        }
    }
    renderer.endFrame();
    const Renderer::Stats& st = renderer.lastFrameStats();
    EXPECT_EQ(st.drawCalls, c.drawCalls) << c.name;
    EXPECT_EQ(st.bufferUploads, c.bufferUploads) << c.name;
    EXPECT_EQ(st.textureBinds, c.textureBinds) << c.name;
    EXPECT_EQ(st.stateChanges, c.stateChanges) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, RendererFrameCost,
                         ::testing::Values(
                             // layout, program, matrix, texture, blend
                             CostCase{"one_texture", "aaaa", 1, 2, 1, 5},
                             // two slots of one call, each bound once
                             CostCase{"alternating_textures_share_a_call", "ababab", 1, 2, 2, 6},
                             // the white texture takes a slot
                             CostCase{"colour_quads_join_textured_ones", "0c1c0", 1, 2, 3, 7},
                             // eight slots, then the ninth texture starts a one-texture call: its program,
                             // matrix and unit 0 again
                             CostCase{"ninth_texture_starts_the_next_call", "012345678", 2, 2, 9, 15},
                             CostCase{"blend_change_keeps_texture", "a+a", 3, 2, 1, 7},
                             CostCase{"program_change_sets_its_matrix_once", "agag", 4, 2, 1, 9},
                             // B's big quad alone between two calls of A, all on unit 0
                             CostCase{"wide_quad_does_not_share", "aWa", 3, 2, 3, 7},
                             CostCase{"wide_quad_joins_its_own_texture", "bWb", 1, 2, 1, 5},
                             // two textures in the first flush; the second binds B again
                             CostCase{"scissor_splits_into_two_flushes", "absb", 2, 4, 3, 11},
                             CostCase{"nothing_drawn", "", 0, 0, 0, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RendererBatching, ColourProgramIgnoresTextureForBatching) {
    renderer.drawQuads(&quads[0], 1, texA.get(), BlendFunc(), ShaderProgram::Color);
    renderer.drawQuads(&quads[1], 1, texB.get(), BlendFunc(), ShaderProgram::Color);
    renderer.drawQuads(&quads[2], 1, nullptr, BlendFunc(), ShaderProgram::Color);
    EXPECT_EQ(frameDrawCalls(), 1);
}

TEST_F(RendererBatching, TrianglesJoinQuadsOfTheSameKey) {
    Vertex v[3] = {{0, 0, Color4B(), 0, 0}, {5, 0, Color4B(), 1, 0}, {0, 5, Color4B(), 0, 1}};
    uint16_t idx[3] = {0, 1, 2};
    renderer.drawQuads(&quads[0], 1, texA.get(), BlendFunc());
    renderer.drawTriangles(v, 3, idx, 3, texA.get(), BlendFunc());
    renderer.endFrame();
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 1);
    EXPECT_EQ(renderer.lastFrameStats().vertices, 7);
    EXPECT_EQ(renderer.lastFrameStats().quads, 1);
}

TEST_F(RendererBatching, MoreVerticesThanSixteenBitIndicesSplitTheBatch) {
    std::vector<Quad> crowd(20000, test::quadFor(Rect(1, 1, 2, 2)));
    renderer.drawQuads(crowd.data(), static_cast<int>(crowd.size()), texA.get(), BlendFunc());
    EXPECT_EQ(frameDrawCalls(), 2);  // 80000 vertices need two 16-bit index ranges
}

TEST_F(RendererBatching, StatsStartAgainEachFrame) {
    renderer.drawQuads(quads.data(), 10, texA.get(), BlendFunc());
    renderer.endFrame();
    renderer.beginFrame(Rect(0, 0, 128, 128), Rect(0, 0, 128, 128));
    renderer.drawQuads(quads.data(), 3, texA.get(), BlendFunc());
    renderer.endFrame();
    EXPECT_EQ(renderer.lastFrameStats().quads, 3);
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 1);
}

TEST_F(RendererBatching, BadMeshIsRefusedWithLogLine) {
    Vertex v[3] = {};
    uint16_t idx[3] = {0, 1, 7};
    test::LogCapture log;
    renderer.drawTriangles(v, 3, idx, 3, texA.get(), BlendFunc());
    renderer.drawTriangles(v, 3, idx, 2, texA.get(), BlendFunc());
    EXPECT_EQ(log.count("Renderer", {"index 2 is 7, past 3 vertices"}), 1);
    EXPECT_EQ(log.count("Renderer", {"bad mesh (3 vertices, 2 indices)"}), 1);
    renderer.endFrame();
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 0);
    EXPECT_EQ(renderer.lastFrameStats().vertices, 0);
}

TEST_F(RendererBatching, BatchKeepsItsTextureAliveUntilDrawn) {
    Texture2D* temp = Texture2D::createWithImage(test::solidImage(2, 2, Color4B(0, 0, 255, 255)));
    ASSERT_NE(temp, nullptr);
    temp->retain();
    AutoreleasePool::current().drain();
    Quad q = test::quadFor(Rect(0, 0, 128, 128));
    renderer.drawQuads(&q, 1, temp, BlendFunc::disabled());
    temp->release();  // the node let go before the frame was flushed
    renderer.flush();
    EXPECT_EQ(pixelAtWorld(64, 64), Color4B(0, 0, 255, 255));
}

}  // namespace
}  // namespace eng
