// Clear stand-in pictures: which files count as clear, and that a sprite showing one
// costs no draw call unless its blend would still change the target; a skeleton
// slot showing one is skipped too, so the pet's batch is not split around it.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "tests/harness/TempFolder.h"
#include "tests/toolkit/base/KzTouchTestSupport.h"
#include "toolkit/nodes/KzClearPicture.h"

namespace kztest {
namespace {

using eng::Vec2;

// A picture of `w` x `h` pixels, all of alpha `alpha`, written as a PNG.
std::string writePicture(const eng::test::TempFolder& folder, const std::string& name, int w, int h, uint8_t alpha) {
    eng::Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &img.data()[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = p[1] = p[2] = alpha;
            p[3] = alpha;
        }
    const std::string path = folder.file(name);
    img.saveToFile(path, false);
    return path;
}

struct PictureCase {
    const char* name;
    int w, h;
    uint8_t alpha;
    bool clear;
};

class ClearPictureFileTest : public KzTouchTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(ClearPictureFileTest, OnlySmallWhollyClearPicturesCount) {
    const PictureCase& c = GetParam();
    eng::test::TempFolder folder("clear-picture");
    EXPECT_EQ(kzIsClearPicture(writePicture(folder, c.name, c.w, c.h, c.alpha)), c.clear);
}

INSTANTIATE_TEST_SUITE_P(Pictures, ClearPictureFileTest,
                         ::testing::Values(PictureCase{"clear4x4.png", 4, 4, 0, true},
                                           PictureCase{"clear1x1.png", 1, 1, 0, true},
                                           PictureCase{"faint4x4.png", 4, 4, 1, false},
                                           // Large pictures are not decoded a second time, clear or not.
                                           PictureCase{"clear300x300.png", 300, 300, 0, false}),
                         [](const ::testing::TestParamInfo<PictureCase>& i) {
                             return "case" + std::to_string(i.index);
                         });

TEST_F(KzTouchTest, ClearPictureRefusesWhatIsNoPicture) {
    eng::test::TempFolder folder("clear-picture");
    eng::test::TempFolder::write(folder.file("text.png"), "not a picture at all, but long enough to look");
    EXPECT_FALSE(kzIsClearPicture(folder.file("text.png")));
    EXPECT_FALSE(kzIsClearPicture(folder.file("missing.png")));
    EXPECT_FALSE(kzIsClearPicture(""));
}

class ClearSpriteTest : public KzTouchTest {
protected:
    int quadsOf(eng::Node* node) {
        frames(1);
        const int with = eng::Director::instance().getRenderer()->lastFrameStats().quads;
        node->setVisible(false);
        frames(1);
        const int without = eng::Director::instance().getRenderer()->lastFrameStats().quads;
        node->setVisible(true);
        return with - without;
    }
    eng::test::TempFolder folder_{"clear-sprite"};
};

TEST_F(ClearSpriteTest, AClearStandInIsSkippedUnlessItsBlendWouldStillChangeThePicture) {
    KzSprite* s = put(KzSprite::create(writePicture(folder_, "hit_area.png", 4, 4, 0)));
    ASSERT_NE(s, nullptr);
    s->setPosition(Vec2(300, 400));
    s->setScale(40);
    EXPECT_EQ(quadsOf(s), 0);
    s->setBlendFunc({GL_SRC_ALPHA, GL_ZERO});  // clear pixels now wipe what is under them
    EXPECT_EQ(quadsOf(s), 1);
    s->setBlendFunc(eng::BlendFunc::premultiplied());
    s->loadSpriteTexture(dataFile("white.png"), false);
    EXPECT_EQ(quadsOf(s), 1) << "a real picture loaded in its place is drawn";
    frames(1);
    EXPECT_TRUE(expectPixelNear(screenshot(), Vec2(300, 400), eng::Color4B(255, 255, 255, 255), 3));
}

}  // namespace
}  // namespace kztest
