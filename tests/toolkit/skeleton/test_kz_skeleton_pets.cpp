// The game's six pets load through the shared cache and draw: each one's pixels
// cover a good part of its bounding box, in one draw call, and playing its
// "animation" moves it.
#include <gtest/gtest.h>

#include "KzSkeletonTestSupport.h"
#include "tests/harness/PixelChecks.h"

namespace kztest {
namespace {

class PetSkeletonTest : public SkeletonFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // Share of the design points inside `rect` (sampled every 4 points) whose pixel is not the black background.
    double coveredShare(const eng::Image& shot, const eng::Rect& rect) {
        int covered = 0, total = 0;
        for (float y = rect.minY(); y < rect.maxY(); y += 4)
            for (float x = rect.minX(); x < rect.maxX(); x += 4) {
                eng::Color4B c;
                if (!eng::test::pixelAt(shot, eng::Vec2(x, y), c)) continue;
                ++total;
                if (c.r + c.g + c.b > 30) ++covered;
            }
        return total ? double(covered) / total : 0;
    }
};

TEST_P(PetSkeletonTest, LoadsThroughTheCacheAndDraws) {
    const std::string base = std::string("game/skeleton/pet/") + GetParam();
    KzSkeletonData* data = KzSkeletonDataCache::getInstance()->addSkeletonData(base + ".json", base + ".atlas");
    ASSERT_NE(data, nullptr);
    KzSkeletonAnimation* pet = KzSkeletonAnimation::createWithData(data);
    ASSERT_NE(pet, nullptr);
    pet->setPosition(eng::Vec2(384, 400));
    scene_->addChild(pet);
    frames(1);
    const eng::Rect box = pet->getContentRectInWorld();
    EXPECT_GT(box.size.width, 100);
    EXPECT_GT(box.size.height, 100);
    eng::Image still = screenshot();
    EXPECT_GT(coveredShare(still, box), 0.35) << "the pet's pictures fill its box";
    EXPECT_EQ(eng::Director::instance().drawCallsLastFrame(), 1) << "one atlas page";

    pet->playAnimation("animation", false, 0);
    advance(0.3);
    eng::Image moving = screenshot();
    int changed = 0;
    for (size_t i = 0; i + 3 < still.data().size(); i += 4 * 97)
        if (still.data()[i] != moving.data()[i] || still.data()[i + 1] != moving.data()[i + 1]) ++changed;
    EXPECT_GT(changed, 0) << "the animation moves the pet";
}

INSTANTIATE_TEST_SUITE_P(SixPets, PetSkeletonTest,
                         ::testing::Values("dog", "cat", "monkey", "rabbit", "tortoise", "raccoon"));

}  // namespace
}  // namespace kztest
