// KzPen: a brush that stamps its picture along lines, cubic and quadratic Bézier
// curves and smoothed polylines into whatever render target is current (or into
// its own line render while a stroke is open). Stamps lie exactly `drawStep` points
// apart along a stroke, continuing from the last stamp rather than from the last
// finger position, so slow drags paint evenly. Per stamp it can take a random or
// gradient colour and a random or path-following rotation; batch mode collects up
// to 99 stamps and draws them in one pass; eraser mode removes paint.
// Depends on the engine (Node, Sprite, SpriteBatchNode, RenderTexture, renderer)
// and on KzUtils (random numbers, angles). The pen node stays hidden, so it never
// shows on screen; it draws only between beginDraw() and endDraw().
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace eng {
class RenderTexture;
class Sprite;
class SpriteBatchNode;
}  // namespace eng

class KzPen : public eng::Node {
public:
    static constexpr int kBatchCapacity = 100;

    // Null (with a log line) when the brush picture cannot be loaded.
    static KzPen* create(const std::string& brushFile);

    // ---- strokes and drawing (a double pen forwards each to both brushes) ----------------
    virtual void beginDrawContinuousLine();
    virtual void endDrawContinuousLine();
    bool isDrawContinuousLine() const { return continuousLine_; }
    // Stamps from the last stamp (or `a` on the first step) to `b`; false when the
    // segment was too short to stamp anything.
    virtual bool drawLine(const eng::Vec2& a, const eng::Vec2& b);
    virtual void drawBezier(const eng::Vec2& p0, const eng::Vec2& c1, const eng::Vec2& c2, const eng::Vec2& p1);
    virtual void drawQuadraticBezier(const eng::Vec2& p0, const eng::Vec2& c, const eng::Vec2& p1);
    // A tension of 0 bends each point by its own turn angle.
    virtual void drawSmoothLine(const std::vector<eng::Vec2>& points, float tension);

    // ---- brush (index 0 the brush, i > 0 the i-th batch sprite) --------------------------
    // Batch sprites follow the brush's size, colour, opacity and rotation, except for
    // what a page set on that sprite itself (index 1 .. kBatchCapacity - 1), which it
    // keeps for every later batch.
    virtual void setPenSize(float size, int index);
    virtual float getPenSize(int index) const;
    void setPenSize(float size) { setPenSize(size, 0); }
    float getPenSize() const { return getPenSize(0); }
    virtual void randomPenColor(int index = 0);
    virtual void setDrawStep(int step);  // below 1: refused with a log line
    int getDrawStep() const { return drawStep_; }
    virtual bool isDoublePen() const { return false; }
    // A new pen (autoreleased) of the same brush, size, colour and opacity.
    virtual KzPen* clone() const;
    virtual void backupPenColor();
    virtual void restorePenColor();
    virtual void beginBatchMode();
    virtual void endBatchMode();  // draws what is collected into the current target
    bool isBatchMode() const { return batchMode_; }
    // Show the brush and open a drawing step; endDraw also draws pending batch stamps.
    virtual void beginDraw();
    virtual void endDraw();

    void setPenColor(const eng::Color3B& color, int index = 0);
    eng::Color3B getPenColor(int index = 0) const;
    void setPenOpacity(uint8_t opacity, int index = 0);
    uint8_t getPenOpacity(int index = 0) const;
    void setPenRotate(float degrees, int index = 0);
    void setPenEraserMode(bool on);
    void setPenBlendMode(const eng::BlendFunc& blend);
    eng::BlendFunc getPenBlendMode() const;
    // The larger of the brush's width and height times the pen size.
    float getPenTextureSize() const;
    void setAntiAliasTexParameters();
    const std::string& getPenImageFileName() const { return penImageFileName_; }
    // The extra target this pen paints into while a stroke is open (double pens).
    void setDrawContinuousLineRender(eng::RenderTexture* render);
    eng::RenderTexture* getDrawContinuousLineRender() const { return lineRender_.get(); }

    // ---- colours --------------------------------------------------------------------------
    void setRandomPenColorEveryPoint(bool on) { randomColorEveryPoint_ = on; }
    bool isRandomPenColorEveryPoint() const { return randomColorEveryPoint_; }
    void setPenColorArray(const eng::Color3B* colors, int count);  // copied
    void releasePenColorArray() { penColors_.clear(); }
    int getPenColorCount() const { return static_cast<int>(penColors_.size()); }
    // Each stamp steps along the palette, `steps` stamps per entry (below 1: refused).
    void setSmoothPenColorEveryPoint(bool on, int steps);
    bool isSmoothPenColorEveryPoint() const { return smoothColorEveryPoint_; }
    void nextSmoothPenColor(int index = 0);
    void setSmoothPenColor(int index, int step);
    void randomSmoothPenColor();
    int getSmoothColorIndex() const { return smoothColorIndex_; }
    int getSmoothColorStep() const { return smoothColorStep_; }

    // ---- rotation -------------------------------------------------------------------------
    // Each stamp turns by a whole random number of degrees in (-range, +range].
    void setRandomPenRotate(bool on, int range);
    void setPenAutoRotate(bool on) { penAutoRotate_ = on; }
    bool isPenAutoRotate() const { return penAutoRotate_; }

    // ---- what tests and the canvas read -----------------------------------------------------
    eng::Sprite* getBrush() const { return brush_; }
    const eng::Vec2& getLastStampPoint() const { return lastStampPoint_; }
    // Stamps put since the pen was made (every brush, batch or not).
    long getStampCount() const { return stampCount_; }
    int getBatchIndex() const { return batchIndex_; }

protected:
    ENG_CREATABLE
    KzPen() = default;
    ~KzPen() override;
    bool initWithFile(const std::string& brushFile);

    // The colour the palette gives at the current gradient position.
    eng::Color3B smoothColor() const;
    // One step along the gradient (wrapping through the palette).
    void advanceSmoothColor();
    eng::Color3B randomColor();

private:
    // What a page may set on one batch sprite for good.
    enum LookBit : uint8_t { kLookSize = 1, kLookColor = 2, kLookOpacity = 4, kLookRotation = 8 };
    eng::Sprite* spriteAt(int index) const;
    // The sprite a setter changes: the brush, or batch sprite `index` (made on demand)
    // marked as keeping `bit`; null with a log line for an index out of range.
    eng::Sprite* lookTarget(int index, LookBit bit);
    // Batch sprite `slot` (0-based), made with the brush's look when new; null when
    // it cannot be made.
    eng::Sprite* batchSpriteAt(int slot);
    // Copies the brush's look into batch sprite `slot`, except what it keeps.
    void followBrush(int slot);
    // Switch to this pen's line render while a stroke gives it one (and it is not
    // current already); the answer is handed back to endOwnTarget.
    bool beginOwnTarget();
    void endOwnTarget(bool begun);
    void stamp(const eng::Vec2& at, const eng::Vec2& from, const eng::Vec2& to, bool turn);
    eng::Sprite* nextBatchSprite();
    void flushBatch();
    bool walkLine(const eng::Vec2& a, const eng::Vec2& b);
    void bezierLine(const eng::Vec2& p0, const eng::Vec2& c1, const eng::Vec2& c2, const eng::Vec2& p1);

    eng::SpriteBatchNode* brushBatch_ = nullptr;  // child
    eng::Sprite* brush_ = nullptr;                // child
    std::string penImageFileName_;
    int drawStep_ = 1;
    eng::Vec2 lastStampPoint_{-99999, -99999};
    bool firstStep_ = true;
    int drawStepDepth_ = 0;
    bool continuousLine_ = false;
    eng::RefPtr<eng::RenderTexture> lineRender_;

    bool randomColorEveryPoint_ = false;
    std::vector<eng::Color3B> penColors_;
    bool smoothColorEveryPoint_ = false;
    int smoothColorSteps_ = 1;
    int smoothColorIndex_ = 0, smoothColorStep_ = 0;
    eng::Color3B savedColor_;
    int savedSmoothIndex_ = 0, savedSmoothStep_ = 0;

    bool randomRotate_ = false;
    int randomRotateRange_ = 0;
    bool penAutoRotate_ = false;
    bool autoRotatePending_ = false;

    bool batchMode_ = false;
    int batchIndex_ = 0;
    std::vector<eng::Sprite*> batchSprites_;  // children of the batch, made on first use
    std::vector<uint8_t> batchKeeps_;         // per batch sprite: LookBits set by the page
    long stampCount_ = 0;
};
