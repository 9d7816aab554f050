// Draw calls that sample several textures: a frame of overlapping, scaled, tinted
// sprites in ten textures (linear and nearest filtering) must come out pixel for
// pixel as when every sprite is drawn in a flush of its own, the one-texture path,
// while taking the few draw calls the batching promises: eight textures a call, and
// a new call at a blend or program change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/GLTestSupport.h"

namespace eng {
namespace {

// A 4 x 4 picture of its own for sprite `i`: a gradient that filtering mixes.
Image pattern(int i) {
    Image img(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            uint8_t* p = img.data().data() + (static_cast<size_t>(y) * 4 + x) * 4;
            p[0] = static_cast<uint8_t>(25 * i);
            p[1] = static_cast<uint8_t>(60 * x + 10 * i);
            p[2] = static_cast<uint8_t>(255 - 60 * y);
            p[3] = 255;
        }
    return img;
}

struct SlotCase {
    const char* name;
    // What sprite i is drawn with: '.' texture i, premultiplied; '+' additive;
    // 'g' texture i as a glyph; 'c' colour only.
    std::string sprites;
    int drawCalls;
};

class RendererSlots : public test::RendererTest, public ::testing::WithParamInterface<SlotCase> {
protected:
    void SetUp() override {
        test::RendererTest::SetUp();
        for (int i = 0; i < 10; ++i) {
            textures.emplace_back(Texture2D::createWithImage(pattern(i)));
            ASSERT_TRUE(textures.back());
            if (i % 3 == 0) textures.back()->setAntiAlias(false);
        }
    }
    void TearDown() override { AutoreleasePool::current().drain(); }

    // The whole 128 x 128 frame; with `flushEach` every sprite is drawn by itself.
    Image drawFrame(const std::string& sprites, bool flushEach) {
        renderer.beginFrame(Rect(0, 0, 128, 128), Rect(0, 0, 128, 128));
        renderer.clear(Color4F(0.1f, 0.2f, 0.3f, 1));
        for (size_t i = 0; i < sprites.size(); ++i) {
            const auto n = static_cast<int>(i);
            // Boxes overlap their neighbours, so the order within a call shows.
            const Rect box(2.3f + static_cast<float>(n % 4) * 31.1f, 3.7f + static_cast<float>(n / 4) * 40.2f, 34.6f,
                           43.3f);
            const Quad q = test::quadFor(
                box, Color4B(255, static_cast<uint8_t>(200 + 5 * n), static_cast<uint8_t>(255 - 10 * n), 255));
            Texture2D* t = textures[i].get();
            switch (sprites[i]) {
                case '+': renderer.drawQuads(&q, 1, t, BlendFunc::additive()); break;
                case 'g': renderer.drawQuads(&q, 1, t, BlendFunc::premultiplied(), ShaderProgram::TextureAlpha); break;
                case 'c': renderer.drawQuads(&q, 1, nullptr, BlendFunc::premultiplied(), ShaderProgram::Color); break;
                default: renderer.drawQuads(&q, 1, t, BlendFunc::premultiplied()); break;
            }
            if (flushEach) renderer.flush();
        }
        Image shot = renderer.readPixels(0, 0, 128, 128);
        renderer.endFrame();
        return shot;
    }

    std::vector<RefPtr<Texture2D>> textures;
};

// Where two pictures first differ, for the failure message.
std::string firstDifference(const Image& a, const Image& b) {
    if (a.width() != b.width() || a.height() != b.height()) return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            for (int c = 0; c < 4; ++c)
                if (a.pixel(x, y)[c] != b.pixel(x, y)[c])
                    return "pixel " + std::to_string(x) + "," + std::to_string(y) + " channel " + std::to_string(c) +
                           ": " + std::to_string(a.pixel(x, y)[c]) + " against " + std::to_string(b.pixel(x, y)[c]);
    return "";
}

TEST_P(RendererSlots, SharedDrawCallsShowEverySpriteAsItsOwnCallWould) {
    const SlotCase& c = GetParam();
    const Image alone = drawFrame(c.sprites, true);
    ASSERT_EQ(renderer.lastFrameStats().drawCalls, static_cast<int>(c.sprites.size()));
    const Image shared = drawFrame(c.sprites, false);
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, c.drawCalls) << c.name;
    ASSERT_FALSE(shared.empty());
    EXPECT_EQ(firstDifference(shared, alone), "") << c.name;
    // Every sprite's own picture shows at its middle (the top row's are covered in part).
    for (size_t i = 0; i < c.sprites.size(); ++i) {
        if (c.sprites[i] == 'c' || c.sprites[i] == 'g') continue;  // no red of their own
        const auto n = static_cast<int>(i);
        const int x = 20 + (n % 4) * 31, y = 127 - (25 + (n / 4) * 40);
        EXPECT_NEAR(alone.pixel(x, y)[0], 25 * n, 40) << c.name << " sprite " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RendererSlots,
                         ::testing::Values(SlotCase{"ten_textures_fill_eight_slots_then_two", "..........", 2},
                                           SlotCase{"blend_change_splits_the_run", ".....+....", 3},
                                           SlotCase{"glyph_program_splits_the_run", "...g......", 3},
                                           // five textures and the white one: six slots
                                           SlotCase{"colour_quads_share_with_textures", ".c.c.c.c.c", 1}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace eng
