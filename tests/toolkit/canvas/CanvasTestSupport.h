// Shared by the canvas tests: the headless harness at exactly the design size (one
// screen pixel per design point), a running black scene, a 400 x 400 canvas placed
// by its bottom-left corner at kOrigin with the real brush "pen/solid_brush.png"
// (a white disc 32 pixels across), and readers for the canvas's own pixels and for
// the screen, both in canvas points. Also an event recorder for the canvas handlers.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "tests/harness/HeadlessTest.h"
#include "tests/toolkit/canvas/CaseName.h"
#include "toolkit/canvas/KzCanvas.h"
#include "toolkit/canvas/KzPen.h"

namespace canvastest {

constexpr const char* kBrush = "pen/solid_brush.png";
constexpr int kSize = 400;
const eng::Vec2 kOrigin(100, 300);

// Records the canvas events as text, in order.
class CanvasEvents : public eng::Ref {
public:
    static eng::RefPtr<CanvasEvents> make() {
        eng::RefPtr<CanvasEvents> p(new CanvasEvents());
        p->release();
        return p;
    }
    std::vector<std::string> events;
    std::vector<int> undoCodes;
    void onBegan(KzCanvas* c, eng::Touch*) { events.push_back(c->isTouchDrawing() ? "began" : "began-idle"); }
    void onBeganAfter(KzCanvas*, eng::Touch*) { events.push_back("began-after"); }
    void onDrawing(KzCanvas*, eng::Touch*) { events.push_back("drawing"); }
    void onEnd(KzCanvas* c, eng::Touch*) { events.push_back(c->isTouchDrawing() ? "end" : "end-idle"); }
    void onUndo(KzCanvas*, int code) { undoCodes.push_back(code); }
    void listenTo(KzCanvas* c) {
        c->setOnTouchDrawBegan(this, &CanvasEvents::onBegan);
        c->setOnTouchDrawBeganAfter(this, &CanvasEvents::onBeganAfter);
        c->setOnTouchDrawing(this, &CanvasEvents::onDrawing);
        c->setOnTouchDrawEnd(this, &CanvasEvents::onEnd);
        c->setOnUndoChanged(this, &CanvasEvents::onUndo);
    }

private:
    CanvasEvents() = default;
};

class CanvasTest : public eng::test::HeadlessTest {
protected:
    eng::Size screenSize() const override { return eng::Size(768, 1363); }

    void SetUp() override {
        HeadlessTest::SetUp();
        if (HasFatalFailure()) return;
        scene_ = eng::Scene::create();
        runScene(scene_);
        canvas_ = KzCanvas::create();
        ASSERT_NE(canvas_, nullptr);
        canvas_->setCanvasSize(kSize, kSize);
        canvas_->setPosition(kOrigin);
        pen_ = KzPen::create(kBrush);
        ASSERT_NE(pen_, nullptr);
        canvas_->setPen(pen_);
        canvas_->setTouchDrawEnabled(true);
        scene_->addChild(canvas_);
        frames(1);
    }

    // Canvas points to the design points of the screen.
    static eng::Vec2 world(const eng::Vec2& canvasPoint) { return canvasPoint + kOrigin; }
    static std::vector<eng::Vec2> world(std::vector<eng::Vec2> path) {
        for (auto& p : path) p = world(p);
        return path;
    }

    eng::Image picture() { return canvas_->getCanvasImageNew(); }

    // Paints over the whole of `canvas` a picture whose quarters differ (red top
    // left, green top right, blue bottom left, clear bottom right) and whose rows
    // differ too (a grey step every 8 rows in the red quarter), so a copy that is
    // flipped, turned or shifted by even one pixel does not match it.
    static void paintQuarters(KzCanvas* canvas) {
        const int w = static_cast<int>(canvas->getCanvasSize().width);
        const int h = static_cast<int>(canvas->getCanvasSize().height);
        eng::Image img(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* px = &img.data()[(static_cast<size_t>(y) * w + x) * 4];
                const bool top = y < h / 2, left = x < w / 2;
                if (!top && !left) continue;
                px[0] = top && left ? 255 : 0;
                px[1] = top && !left ? 255 : static_cast<uint8_t>(top ? (y / 8) * 8 % 256 : 0);
                px[2] = !top ? 255 : 0;
                px[3] = 255;
            }
        eng::Sprite* sprite = eng::Sprite::createWithTexture(eng::Texture2D::createWithImage(img));
        canvas->clear(0, 0, 0, 0);
        canvas->drawSprite(sprite, eng::Vec2(w / 2.0f, h / 2.0f));
    }
    // The pixel of the canvas picture covering canvas point p (rows run top first).
    static eng::Color4B at(const eng::Image& img, const eng::Vec2& p) {
        int x = static_cast<int>(p.x), y = img.height() - 1 - static_cast<int>(p.y);
        if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return eng::Color4B(0, 0, 0, 0);
        const uint8_t* px = img.pixel(x, y);
        return eng::Color4B(px[0], px[1], px[2], px[3]);
    }
    static int alpha(const eng::Image& img, const eng::Vec2& p) { return at(img, p).a; }
    // What the screen shows at canvas point p.
    eng::Color4B onScreen(const eng::Vec2& p) {
        eng::Color4B c;
        eng::test::pixelAt(screenshot(), world(p), c);
        return c;
    }

    // Press, a move to each further point on its own frame, release.
    void stroke(const std::vector<eng::Vec2>& canvasPoints, bool lift = true) {
        press(0, world(canvasPoints.front()));
        frames(1);
        for (size_t i = 1; i < canvasPoints.size(); ++i) {
            move(0, world(canvasPoints[i]));
            frames(1);
        }
        if (lift) {
            release(0, world(canvasPoints.back()));
            frames(1);
        }
    }
    // Points from a to b, `step` apart (b included).
    static std::vector<eng::Vec2> line(const eng::Vec2& a, const eng::Vec2& b, float step) {
        std::vector<eng::Vec2> out;
        float d = a.distance(b);
        for (float s = 0; s < d; s += step) out.push_back(a.lerp(b, s / d));
        out.push_back(b);
        return out;
    }

    eng::Scene* scene_ = nullptr;
    KzCanvas* canvas_ = nullptr;
    KzPen* pen_ = nullptr;
};

}  // namespace canvastest
