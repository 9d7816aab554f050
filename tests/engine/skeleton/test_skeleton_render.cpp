// Drawing a posed skeleton through the real GL renderer on a headless context:
// one draw call for a one-page skeleton, the parts' colours where the pose puts
// them (the rotated region included), and tint / slot colour multiplication.
#include <gtest/gtest.h>

#include "SkeletonTestSupport.h"
#include "engine/core/Ref.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonRenderer.h"

using namespace eng;

namespace {

constexpr int kW = 64, kH = 80;

class SkeletonRender : public ::testing::Test {
protected:
    void SetUp() override {
        context = GLContext::createHeadless(kW, kH);
        ASSERT_TRUE(context) << "no headless GL context (EGL_PLATFORM=surfaceless?)";
        ASSERT_TRUE(renderer.init());
        atlas = Atlas::createFromFile(skeltest::dataPath("chain.atlas"));
        ASSERT_TRUE(atlas);
        ASSERT_NE(atlas->pages()[0].texture, nullptr);
        data = SkeletonJson(atlas.get()).readFile(skeltest::dataPath("chain.json"));
        ASSERT_TRUE(data);
        skeleton = std::make_unique<Skeleton>(*data);
    }
    // No director runs here, so the textures the atlas made are released by hand,
    // while the GL context is still current.
    void TearDown() override {
        skeleton.reset();
        data.reset();
        atlas.reset();
        AutoreleasePool::current().drain();
    }
    // Draws the skeleton with its origin at (32, 8) of a 64 x 80 view.
    Image drawFrame(Color4B tint) {
        renderer.beginFrame(Rect(0, 0, kW, kH), Rect(0, 0, kW, kH));
        renderer.clear(Color4F(0, 0, 0, 0));
        drawer.draw(renderer, *skeleton, AffineTransform::translation(32, 8), tint);
        Image image = renderer.readPixels(0, 0, kW, kH);
        renderer.endFrame();
        return image;
    }
    // Pixel at skeleton-space point (x, y).
    static const uint8_t* at(const Image& image, float x, float y) {
        int px = static_cast<int>(x + 32), py = static_cast<int>(y + 8);
        return image.pixel(px, kH - 1 - py);
    }

    std::unique_ptr<GLContext> context;
    Renderer renderer;
    std::unique_ptr<Atlas> atlas;
    std::unique_ptr<SkeletonData> data;
    std::unique_ptr<Skeleton> skeleton;
    SkeletonRenderer drawer;
};

struct Probe {
    const char* part;
    float x, y;
    uint8_t r, g, b, a;
};

TEST_F(SkeletonRender, MidAnimationPoseIsOneDrawCallWithPartsInPlace) {
    AnimationState state(*data);
    state.setAnimation(0, "wave", true);
    state.update(0.5f);  // upper arm turned up by 90 degrees
    state.apply(*skeleton);
    skeleton->updateWorldTransform();
    Image image = drawFrame(Color4B(255, 255, 255, 255));
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 1);

    const Probe probes[] = {
        {"torso", -5, 10, 255, 0, 0, 255},
        {"upper arm above the torso", 6, 46, 0, 255, 0, 255},
        {"eye on the upper arm", 0, 40, 0, 0, 0, 255},
        {"rotated lower arm, near half", 1, 52, 255, 255, 0, 255},
        {"rotated lower arm, far half", 1, 60, 0, 0, 255, 255},
        {"where the arm was in the setup pose", 26, 32, 0, 0, 0, 0},
    };
    for (const Probe& p : probes) {
        const uint8_t* px = at(image, p.x, p.y);
        EXPECT_NEAR(px[0], p.r, 2) << p.part;
        EXPECT_NEAR(px[1], p.g, 2) << p.part;
        EXPECT_NEAR(px[2], p.b, 2) << p.part;
        EXPECT_NEAR(px[3], p.a, 2) << p.part;
    }
}

TEST_F(SkeletonRender, TintAndSlotColourMultiplyPremultiplied) {
    skeleton->findSlot("upper")->color = Color4F(1, 1, 1, 0.5f);
    Image image = drawFrame(Color4B(255, 128, 255, 255));
    const uint8_t* torso = at(image, -5, 10);  // red x tint: red kept
    EXPECT_NEAR(torso[0], 255, 2);
    const uint8_t* upper = at(image, 14, 38);  // setup pose: upper points right; green x 0.5 tint x 0.5 alpha
    EXPECT_NEAR(upper[1], 64, 3);
    EXPECT_NEAR(upper[3], 128, 3);
}

TEST_F(SkeletonRender, HiddenOrTransparentPartsAreNotDrawn) {
    for (const char* s : {"torso", "upper", "lower", "eye"}) skeleton->setAttachment(s, "");
    drawFrame(Color4B(255, 255, 255, 255));
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 0);
    skeleton->setToSetupPose();
    drawFrame(Color4B(255, 255, 255, 0));
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 0);
}

// The upper arm (green) overlaps the top of the torso (red), drawn before it.
struct SlotBlendCase {
    const char* name;
    SlotBlend upperBlend;
    int drawCallsForThree;  // three skeletons drawn one after another
    uint8_t overTorso[3];   // at (2, 26)
};

class SkeletonRenderBlend : public SkeletonRender, public ::testing::WithParamInterface<SlotBlendCase> {};

TEST_P(SkeletonRenderBlend, AdditivePartsAddAndKeepSkeletonsInOneDrawCall) {
    const SlotBlendCase& c = GetParam();
    data->slots[data->findSlotIndex("upper")].blend = c.upperBlend;
    Image image = drawFrame(Color4B(255, 255, 255, 255));
    ASSERT_FALSE(image.empty());
    const uint8_t* px = at(image, 2, 26);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(px[i], c.overTorso[i], 2) << c.name << " channel " << i;
    const uint8_t* alone = at(image, 14, 38);  // the upper arm over nothing
    EXPECT_NEAR(alone[1], 255, 2) << c.name;

    renderer.beginFrame(Rect(0, 0, kW, kH), Rect(0, 0, kW, kH));
    for (int i = 0; i < 3; ++i)
        drawer.draw(renderer, *skeleton, AffineTransform::translation(8.0f * i, 8), Color4B(255, 255, 255, 255));
    renderer.endFrame();
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, c.drawCallsForThree) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Blends, SkeletonRenderBlend,
                         ::testing::Values(SlotBlendCase{"normal", SlotBlend::Normal, 1, {0, 255, 0}},
                                           SlotBlendCase{"additive", SlotBlend::Additive, 1, {255, 255, 0}},
                                           // A blend of its own: torso, upper, rest for each skeleton.
                                           SlotBlendCase{"screen", SlotBlend::Screen, 7, {255, 255, 0}}),
                         [](const ::testing::TestParamInfo<SlotBlendCase>& p) { return std::string(p.param.name); });

TEST_F(SkeletonRender, PageTextureHooksSupplyAndReleaseTheTexture) {
    Image image(32, 16);
    Texture2D* texture = Texture2D::createWithImage(image);
    ASSERT_NE(texture, nullptr);
    texture->retain();  // ours, beyond the autorelease pool
    std::vector<std::string> asked;
    int released = 0;
    struct RestoreHooks {
        ~RestoreHooks() { Atlas::setPageTextureHooks(nullptr, nullptr); }
    } restore;  // even when an assertion below ends the test early
    Atlas::setPageTextureHooks(
        [&](const std::string& path) {
            asked.push_back(path);
            texture->retain();
            return texture;
        },
        [&](Texture2D* t) {
            EXPECT_EQ(t, texture);
            ++released;
            t->release();
        });
    const uint32_t before = texture->referenceCount();
    {
        auto hooked = Atlas::createFromFile(skeltest::dataPath("chain.atlas"));
        ASSERT_TRUE(hooked);
        EXPECT_EQ(asked, (std::vector<std::string>{skeltest::dataPath("chain.png")}));
        EXPECT_EQ(hooked->pages()[0].texture, texture);
        EXPECT_EQ(hooked->pages()[0].width, 32);  // the page takes the texture's size
        EXPECT_FLOAT_EQ(hooked->findRegion("upper")->u, 0.5f);
        EXPECT_EQ(texture->referenceCount(), before + 1);
    }
    EXPECT_EQ(released, 1);
    EXPECT_EQ(texture->referenceCount(), before);
    texture->release();
}

}  // namespace
