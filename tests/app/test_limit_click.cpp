// The touch limiter: at priority -256 it lets only touches that begin inside its
// rectangle reach the handlers behind it, and it stops limiting once it leaves.
#include "AppTestEnv.h"
#include "services/LimitClick.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"

namespace apptest {
namespace {

// A page-like layer behind the limiter that counts the touches it is offered.
class CountingLayer : public eng::Layer {
public:
    static CountingLayer* create(int priority) {
        CountingLayer* l = eng::createAutoreleased<CountingLayer>();
        l->setTouchPriority(priority);
        l->setTouchEnabled(true);
        return l;
    }
    bool onTouchBegan(eng::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;

protected:
    ENG_CREATABLE
    CountingLayer() = default;
};

class LimitClickTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        scene = eng::Scene::create();
        page = CountingLayer::create(0);
        menu = CountingLayer::create(-128);  // a menu in front of the page, behind the limiter
        scene->addChild(page);
        scene->addChild(menu);
        limit = LimitClick::creatLimit(kAllowed, -256);
        scene->addChild(limit);
        runScene(scene);
        frame();
    }
    const eng::Rect kAllowed = eng::Rect(300, 500, 150, 100);
    eng::Scene* scene = nullptr;
    CountingLayer* page = nullptr;
    CountingLayer* menu = nullptr;
    LimitClick* limit = nullptr;
};

struct TouchCase {
    const char* name;
    eng::Vec2 point;
    bool reachesBehind;
};

TEST_F(LimitClickTest, OnlyTouchesBeginningInsideReachTheHandlersBehind) {
    const TouchCase cases[] = {
        {"centre of the rectangle", {375, 550}, true}, {"just inside the left edge", {301, 550}, true},
        {"just left of it", {298, 550}, false},        {"above it", {375, 620}, false},
        {"far corner of the screen", {20, 20}, false},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        int before = menu->began;
        tap(c.point);
        // The front-most handler behind the limiter swallows, so the page never hears.
        EXPECT_EQ(menu->began - before, c.reachesBehind ? 1 : 0);
        EXPECT_EQ(page->began, 0);
    }
}

TEST_F(LimitClickTest, ATouchThatBeganInsideStaysAllowedWhenItMovesOut) {
    runtime.touches().down(1, {375, 550});
    frame();
    runtime.touches().move(1, {20, 20});
    frame();
    runtime.touches().up(1, {20, 20});
    frame();
    EXPECT_EQ(menu->began, 1);
}

TEST_F(LimitClickTest, RegistersOnlyWhileOnStage) {
    eng::TouchDispatcher& d = eng::Director::instance().getTouchDispatcher();
    EXPECT_TRUE(d.hasHandler(limit));
    EXPECT_EQ(limit->getTouchPriority(), -256);
    EXPECT_TRUE(limit->isSwallowsTouches());
    limit->removeFromParent();
    EXPECT_FALSE(d.hasHandler(limit));
    tap({20, 20});
    EXPECT_EQ(menu->began, 1);
}

TEST_F(LimitClickTest, DrawsNothing) {
    eng::Scene* bare = eng::Scene::create();
    bare->addChild(LimitClick::creatLimit(kAllowed, -256));
    eng::Director::instance().replaceScene(bare);
    frame();
    eng::Image shot = runtime.screenshot();
    ASSERT_FALSE(shot.empty());
    for (int y = 0; y < shot.height(); y += 37)
        for (int x = 0; x < shot.width(); x += 37) {
            const uint8_t* p = shot.pixel(x, y);
            ASSERT_EQ(p[0] + p[1] + p[2], 0) << "at " << x << "," << y;
        }
}

}  // namespace
}  // namespace apptest
