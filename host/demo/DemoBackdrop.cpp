// Sky, sun, clouds and hills.
#include "host/demo/DemoBackdrop.h"

#include "engine/actions/Actions.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerGradient.h"
#include "host/demo/DemoLayout.h"

namespace eng::host {
namespace {

// Builds the demo's scenery from vector shapes under one root node, added from back to front: sky,
// sun, two clouds, hills. Places come from the visible rectangle, mostly through DemoLayout so
// that heights shrink with the screen. The movement is endless actions attached at creation, so
// nothing has to be updated per frame.
Color4F rgb(int r, int g, int b) { return Color4F(r / 255.f, g / 255.f, b / 255.f, 1); }

Node* makeSun(const Vec2& at) {
    DrawNode* sun = DrawNode::create();
    // Twelve rays 30 degrees apart close the full circle.
    for (int i = 0; i < 12; ++i) {
        Vec2 dir = Vec2(1, 0).rotated(degreesToRadians(30.0f * i));
        sun->drawSegment(dir * 80, dir * 118, 9, rgb(255, 200, 60));
    }
    sun->drawDot(Vec2(), 74, rgb(255, 214, 64));
    sun->drawDot(Vec2(), 60, rgb(255, 232, 110));
    sun->setPosition(at);
    sun->runAction(RepeatForever::create(RotateBy::create(12, 360)));
    return sun;
}

Node* makeCloud(const Vec2& at, float scale, float drift) {
    DrawNode* cloud = DrawNode::create();
    const Vec2 puffs[] = {{-60, 0}, {-20, 22}, {28, 16}, {62, -2}, {0, -8}};
    const float radii[] = {36, 46, 40, 30, 38};
    // A pale rim 4 larger and 4 lower than each puff: level with it at the top, 8 points below it
    // at the bottom. All rims are drawn before any white, or a rim would cut across its neighbour.
    for (int i = 0; i < 5; ++i) cloud->drawDot(puffs[i] + Vec2(0, -4), radii[i] + 4, rgb(200, 228, 250));
    for (int i = 0; i < 5; ++i) cloud->drawDot(puffs[i], radii[i], rgb(255, 255, 255));
    cloud->setPosition(at);
    cloud->setScale(scale);
    // The two moves cancel out, so the cloud does not creep away over many 12-second rounds. A
    // negative drift starts to the left.
    auto* there = EaseSineInOut::create(MoveBy::create(6, Vec2(drift, 0)));
    auto* back = EaseSineInOut::create(MoveBy::create(6, Vec2(-drift, 0)));
    cloud->runAction(RepeatForever::create(Sequence::create(there, back)));
    return cloud;
}

Node* makeHills(const Rect& v) {
    DrawNode* hills = DrawNode::create();
    DemoLayout l(v);
    hills->drawDot(Vec2(l.across(0.15f), l.up(330)), 420 * l.s, rgb(120, 200, 90));
    hills->drawDot(Vec2(l.across(0.9f), l.up(300)), 460 * l.s, rgb(100, 185, 80));
    float grass = l.up(380);
    // Drawn after the two hill discs, so it covers their lower parts. It reaches 10 points past
    // the visible edges to leave no gap there.
    hills->drawPolygon({Vec2(v.minX() - 10, v.minY() - 10), Vec2(v.maxX() + 10, v.minY() - 10),
                        Vec2(v.maxX() + 10, grass), Vec2(v.minX() - 10, grass)},
                       rgb(140, 215, 100), 0, rgb(0, 0, 0));
    // Little flowers on the grass.
    const Color4F petals[] = {rgb(255, 120, 160), rgb(255, 240, 120), rgb(255, 255, 255), rgb(190, 140, 255)};
    for (int i = 0; i < 9; ++i) {
        // The remainder runs 0, 2, 4, 1, 3 and repeats, lifting the flowers by 0, 12, 24, 6 and
        // 18: uneven to the eye but the same on every run.
        Vec2 c(l.across(0.06f + 0.11f * i), l.up(360 + static_cast<float>((i * 37) % 5) * 6));
        for (int k = 0; k < 5; ++k)
            hills->drawDot(c + Vec2(0, 9).rotated(degreesToRadians(72.0f * k)), 7, petals[i % 4]);
        hills->drawDot(c, 6, rgb(255, 190, 40));
    }
    return hills;
}

}  // namespace

Node* createBackdrop(const Rect& visible) {
    Node* root = Node::create();
    LayerGradient* sky = LayerGradient::create(Color4B(110, 190, 255, 255), Color4B(200, 240, 255, 255));
    root->addChild(sky);
    DemoLayout l(visible);
    root->addChild(makeSun(Vec2(visible.maxX() - 130, l.down(150))));
    root->addChild(makeCloud(Vec2(visible.minX() + 170, l.down(240)), l.s, 90));
    root->addChild(makeCloud(Vec2(visible.minX() + 470, l.down(390)), 0.7f * l.s, -70));
    root->addChild(makeHills(visible));
    return root;
}

}  // namespace eng::host
