// Sprites of pictures that the generator packed into sprite sheets: made by path
// as before, they show the picture's frame in its sheet, at the picture's size,
// drawn pixel for pixel as the loose file draws (also scaled and turned, where
// filtering reaches the frame's border); pictures no sheet holds, and every
// picture with the sheets switched off, load as loose files; background loads,
// clones and slot pictures show the frame too. Runs on the committed assets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/PictureSheets.h"
#include "tests/harness/ShownPicture.h"
#include "tests/toolkit/base/KzTouchTestSupport.h"
#include "toolkit/nodes/KzLayer.h"
#include "toolkit/nodes/KzSprite.h"

namespace kztest {
namespace {

using eng::Vec2;

class KzSpriteSheetTest : public KzTouchTest {
protected:
    void TearDown() override {
        eng::PictureSheets::instance().setEnabled(true);
        KzTouchTest::TearDown();
    }
    static eng::Texture2D* cached(const std::string& file) {
        eng::TextureCache* cache = eng::Director::instance().getTextureCache();
        return cache ? cache->textureForKey(file) : nullptr;
    }
    // The screen with one sprite of `file` on it, scaled and turned.
    eng::Image drawn(const std::string& file, float scale, float rotation) {
        KzSprite* s = KzSprite::create(file);
        EXPECT_NE(s, nullptr) << file;
        if (!s) return eng::Image();
        s->setPosition(Vec2(384, 680));
        s->setScale(scale);
        s->setRotation(rotation);
        scene_->addChild(s);
        frames(1);
        eng::Image shot = screenshot();
        s->removeFromParent();
        return shot;
    }
};

struct Picture {
    const char* file;
    float width, height;  // of the loose picture
};

const Picture kPacked[] = {
    {"button/menu.png", 120, 120},                               // the chrome's sheet
    {"game/P001/tool/003.png", 0, 0},                            // a page's sheet (size read below)
    {"game/P003/choosePage/clothes/maozi/000tihuan.png", 4, 4},  // a clear stand-in, one pixel of it kept
};

TEST_F(KzSpriteSheetTest, APackedPictureShowsItsFrameAtThePicturesSize) {
    for (const Picture& p : kPacked) {
        SCOPED_TRACE(p.file);
        const std::string sheet = eng::PictureSheets::instance().sheetPictureOf(p.file);
        ASSERT_FALSE(sheet.empty()) << "no sheet holds it; pick another picture";
        eng::Image loose;
        ASSERT_TRUE(loose.initWithFile(p.file));
        KzSprite* s = KzSprite::create(p.file);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getTexture(), cached(sheet)) << "drawn from its own texture, not the sheet's";
        EXPECT_EQ(s->getContentSize(), eng::Size(loose.width(), loose.height()));
        if (p.width > 0) {
            EXPECT_EQ(s->getContentSize(), eng::Size(p.width, p.height));
        }
        EXPECT_EQ(s->getSpriteFileName(), p.file) << "the sprite forgot the name it was made with";
        EXPECT_EQ(cached(p.file), nullptr) << "the loose file was loaded as well";
    }
}

TEST_F(KzSpriteSheetTest, ASheetFrameDrawsTheSamePixelsAsTheLooseFile) {
    struct Pose {
        float scale, rotation;
    };
    const Pose poses[] = {{1.0f, 0.0f}, {1.37f, 0.0f}, {0.61f, 17.0f}, {2.5f, -40.0f}};
    for (const char* file : {"button/menu.png", "game/P001/tool/003.png"}) {
        for (const Pose& pose : poses) {
            SCOPED_TRACE(testing::Message() << file << " at scale " << pose.scale << ", turned " << pose.rotation);
            eng::PictureSheets::instance().setEnabled(true);
            const eng::Image fromSheet = drawn(file, pose.scale, pose.rotation);
            eng::PictureSheets::instance().setEnabled(false);
            const eng::Image fromFile = drawn(file, pose.scale, pose.rotation);
            ASSERT_EQ(fromSheet.width(), fromFile.width());
            int worst = 0, differing = 0;
            for (size_t i = 0; i < fromSheet.data().size(); ++i) {
                const int d = std::abs(static_cast<int>(fromSheet.data()[i]) - static_cast<int>(fromFile.data()[i]));
                worst = std::max(worst, d);
                differing += d > 2 ? 1 : 0;
            }
            EXPECT_LE(worst, 2) << differing << " channels differ by more than 2";
        }
    }
}

TEST_F(KzSpriteSheetTest, PicturesNoSheetHoldsAndEveryPictureWithSheetsOffLoadLoose) {
    const char* big = "game/P001/bg.png";  // a backdrop: too big to be worth packing
    ASSERT_FALSE(eng::PictureSheets::instance().holds(big));
    KzSprite* backdrop = KzSprite::create(big);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(eng::test::showsPicture(backdrop, big));
    EXPECT_EQ(backdrop->getTextureRect().size, backdrop->getTexture()->contentSize()) << "the whole loose texture";

    eng::PictureSheets::instance().setEnabled(false);
    KzSprite* menu = KzSprite::create("button/menu.png");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getTexture()->contentSize(), eng::Size(120, 120)) << "sheets are off: the loose file";
}

TEST_F(KzSpriteSheetTest, BackgroundLoadsSuffixSwapsAndClonesShowTheFrame) {
    KzSprite* lazy = KzSprite::spriteWithoutLoad("button/menu.png");
    ASSERT_NE(lazy, nullptr);
    scene_->addChild(lazy);  // kept alive over the frames of the load
    lazy->loadSpriteTexture(true);
    for (int i = 0; i < 120 && !eng::test::showsPicture(lazy, "button/menu.png"); ++i) frames(1);
    EXPECT_TRUE(eng::test::showsPicture(lazy, "button/menu.png")) << "the background load never showed the frame";

    lazy->loadSpriteTexture("button/next.png", false);
    EXPECT_TRUE(eng::test::showsPicture(lazy, "button/next.png"));

    KzLayer* layer = KzLayer::create();
    eng::Sprite* plain = eng::Sprite::create("button/home.png");
    ASSERT_TRUE(layer && plain);
    layer->addChild(plain, 3, 7);
    KzBase* copy = layer->clone(false, true);
    ASSERT_NE(copy, nullptr);
    auto* copied = dynamic_cast<eng::Sprite*>(copy->nodeInstance()->getChildByTag(7));
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(eng::test::showsPicture(copied, "button/home.png")) << "a clone shows the whole sheet";
}

}  // namespace
}  // namespace kztest
