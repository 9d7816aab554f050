// KzPenDouble: a pen that paints with two brushes at once, for example an outline
// and a fill. It is the first brush itself and holds a second KzPen as a child;
// every drawing step, stroke, line, curve and batch call runs on the first brush
// and then on the second. During a canvas stroke each brush paints into its own
// line render, so the canvas can always lay the second over the first.
// Depends on KzPen. Never stamps a brush twice for one call.
#pragma once

#include "toolkit/canvas/KzPen.h"

class KzPenDouble : public KzPen {
public:
    // The first brush at `opacity`, the second at full opacity.
    static KzPenDouble* create(const std::string& brushFile, uint8_t opacity, const std::string& secondBrushFile);

    void beginDrawContinuousLine() override;
    void endDrawContinuousLine() override;
    bool drawLine(const eng::Vec2& a, const eng::Vec2& b) override;
    void drawBezier(const eng::Vec2& p0, const eng::Vec2& c1, const eng::Vec2& c2, const eng::Vec2& p1) override;
    void drawQuadraticBezier(const eng::Vec2& p0, const eng::Vec2& c, const eng::Vec2& p1) override;
    void setDrawStep(int step) override;
    bool isDoublePen() const override { return true; }
    // A double pen again, both brushes with their size, colour and opacity.
    KzPen* clone() const override;
    void backupPenColor() override;
    void restorePenColor() override;
    void beginBatchMode() override;
    void endBatchMode() override;
    void beginDraw() override;
    void endDraw() override;

    using KzPen::getPenSize;
    using KzPen::setPenSize;
    // Both brushes (through a KzPen pointer the one-argument form sets the first only).
    void setPenSize(float size);
    float getPenSize() const { return KzPen::getPenSize(0); }
    // The line renders of the first and the second brush (null: none).
    void setPenRender(eng::RenderTexture* first, eng::RenderTexture* second);
    KzPen* getSecondPen() const { return second_; }

protected:
    ENG_CREATABLE
    KzPenDouble() = default;
    bool initDouble(const std::string& brushFile, uint8_t opacity, const std::string& secondBrushFile);

private:
    KzPen* second_ = nullptr;  // child
};
