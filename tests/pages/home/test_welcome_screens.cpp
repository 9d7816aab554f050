// The home page's chrome on phones of other shapes, where the design area is cut at
// the sides (tall phones: the width scale is below 1 and the visible area starts
// right of x = 0) or at the top and bottom (a tablet): the information button sits
// in the visible bottom-left corner, the music switch on the right, the bottom bar
// is centred on what the child sees, and the information window with its four
// buttons fits inside the visible area. Checked in world boxes and on screen.
#include <algorithm>
#include <cmath>
#include <ostream>

#include "chrome/QmToolbar.h"
#include "pages/home/Welcome.h"
#include "tests/pages/home/HomeTestSupport.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/plist/KzSpritePList.h"

namespace hometest {
namespace {

struct Phone {
    const char* name;
    eng::Size pixels;
};

void PrintTo(const Phone& p, std::ostream* os) { *os << p.name; }

class WelcomeScreensTest : public HomePagesTest, public ::testing::WithParamInterface<Phone> {
protected:
    eng::Size screenSize() const override { return GetParam().pixels; }

    // The node's box on screen, in design points.
    static eng::Rect worldBox(const eng::Node* n) {
        const eng::Size& s = n->getContentSize();
        eng::Vec2 a = n->convertToWorldSpace(eng::Vec2(0, 0)), b = n->convertToWorldSpace(eng::Vec2(s.width, s.height));
        return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    }
    ::testing::AssertionResult inside(const eng::Rect& box, const char* what) const {
        const float slack = 0.5f;
        if (box.minX() >= visible_.minX() - slack && box.maxX() <= visible_.maxX() + slack &&
            box.minY() >= visible_.minY() - slack && box.maxY() <= visible_.maxY() + slack)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << what << " x " << box.minX() << ".." << box.maxX() << ", y " << box.minY() << ".." << box.maxY()
               << " leaves the visible x " << visible_.minX() << ".." << visible_.maxX() << ", y " << visible_.minY()
               << ".." << visible_.maxY();
    }
    eng::Rect visible_;
};

TEST_P(WelcomeScreensTest, TheChromeStaysInTheVisibleArea) {
    eng::Director& d = eng::Director::instance();
    visible_ = eng::Rect(d.getVisibleOrigin(), d.getVisibleSize());
    ASSERT_NEAR(TO_SCALE_WIDTH, visible_.size.width / 768.0f, 1e-4f) << "the page must see the phone's width scale";
    runScene(Welcome::scene());
    Welcome* welcome = pageAs<Welcome>();
    ASSERT_NE(welcome, nullptr);
    frames(1);
    const float middle = visible_.midX();

    eng::Rect info = worldBox(welcome->getToolbar()->getItemByTag(Welcome::kTagInfo));
    EXPECT_TRUE(inside(info, "the information button"));
    EXPECT_LT(info.midX(), middle - visible_.size.width / 4) << "the information button left the left side";
    // The toolbar shrinks with the page about the screen's middle, so on a tall phone
    // its buttons rise a little; they stay in the bottom of the screen.
    const float bottomBand = visible_.minY() + visible_.size.height * 0.15f;
    EXPECT_LT(info.minY(), bottomBand) << "the information button left the bottom";

    eng::Rect music = worldBox(welcome->getToolbar()->getItemByTag(Welcome::kTagMusicSwitch));
    EXPECT_TRUE(inside(music, "the music switch"));
    EXPECT_GT(music.midX(), middle + visible_.size.width / 8) << "the music switch drifted to the middle";
    EXPECT_LT(music.minY(), bottomBand) << "the music switch left the bottom";

    eng::Rect bar = worldBox(welcome->getBottomBar());
    EXPECT_NEAR(bar.midX(), middle, 0.5f) << "the bottom bar is not centred on the screen";
    EXPECT_NEAR(bar.minY(), visible_.minY(), 0.5f);
    EXPECT_LE(bar.minX(), visible_.minX());
    EXPECT_GE(bar.maxX(), visible_.maxX()) << "the bottom bar leaves a gap at a side";

    tap(centreOf(welcome->getToolbar()->getItemByTag(Welcome::kTagInfo)));
    advance(0.6);
    KzSpritePList* window = welcome->getInfoWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    eng::Rect box = worldBox(window);
    EXPECT_TRUE(inside(box, "the information window"));
    EXPECT_NEAR(box.midX(), middle, 0.5f);
    for (const char* key : {"btnClose", "btnLikeUs", "btnContactUs", "btnRateForUs"}) {
        KzSprite* button = window->getSubSpriteByKey(key);
        ASSERT_NE(button, nullptr) << key;
        EXPECT_TRUE(inside(worldBox(button), key));
    }
    // The close button works where the child sees it.
    tap(centreOf(window->getSubSpriteByKey("btnClose")));
    advance(0.7);
    EXPECT_FALSE(window->isVisible()) << "the close button did not close the window";
}

INSTANTIATE_TEST_SUITE_P(Phones, WelcomeScreensTest,
                         ::testing::Values(Phone{"design", eng::Size(768, 1363)},
                                           Phone{"tall18by9", eng::Size(1080, 2160)},
                                           Phone{"tall20by9", eng::Size(1080, 2400)},
                                           Phone{"tablet4by3", eng::Size(1536, 2048)}),
                         [](const ::testing::TestParamInfo<Phone>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace hometest
