// KzPen: palettes, random colours and the gradient that steps through a palette a
// few stamps per entry; and the saved colour a smooth redraw starts from again.
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/canvas/KzPen.h"

namespace {
constexpr const char* kTag = "KzPen";

// Both operands are promoted to int, so a falling channel works too: 200 to 100 at t = 0.5 gives
// 150. Fractions are cut off, not rounded.
uint8_t mix(uint8_t a, uint8_t b, float t) { return static_cast<uint8_t>(a + (b - a) * t); }
}  // namespace

void KzPen::setPenColorArray(const eng::Color3B* colors, int count) {
    if (!colors || count <= 0) {
        ENG_LOGW(kTag, "setPenColorArray: no colours (count %d); palette dropped", count);
        penColors_.clear();
        return;
    }
    penColors_.assign(colors, colors + count);
    // A shorter palette could leave the gradient position past its end, so it goes back to the
    // first entry; the step within the entry is kept.
    if (smoothColorIndex_ >= count) smoothColorIndex_ = 0;
}

void KzPen::setSmoothPenColorEveryPoint(bool on, int steps) {
    if (on && steps < 1) {
        ENG_LOGW(kTag, "setSmoothPenColorEveryPoint: %d steps refused (at least 1)", steps);
        return;
    }
    smoothColorEveryPoint_ = on;
    // Steps are stored just when switching on, after the check above, so the divisor in
    // smoothColor stays at least 1.
    if (on) smoothColorSteps_ = steps;
}

// Blends the current entry towards the next, the last one towards the first. Between 0 and 100
// with 4 steps, step 1 gives 25. An empty palette gives the brush's own colour.
eng::Color3B KzPen::smoothColor() const {
    if (penColors_.empty()) return brush_->getColor();
    size_t n = penColors_.size();
    const eng::Color3B& a = penColors_[static_cast<size_t>(smoothColorIndex_) % n];
    const eng::Color3B& b = penColors_[static_cast<size_t>(smoothColorIndex_ + 1) % n];
    float t = static_cast<float>(smoothColorStep_) / smoothColorSteps_;
    return eng::Color3B(mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t));
}

void KzPen::advanceSmoothColor() {
    if (penColors_.empty()) return;
    // The step runs from 0 through smoothColorSteps_ inclusive before the entry changes, which is
    // why setSmoothPenColor counts a run as one more than the steps.
    if (++smoothColorStep_ > smoothColorSteps_) {
        smoothColorStep_ = 0;
        if (++smoothColorIndex_ >= static_cast<int>(penColors_.size())) smoothColorIndex_ = 0;
    }
}

// Moves first and reads afterwards, so from position 0/0 the first colour set is that of step 1.
void KzPen::nextSmoothPenColor(int index) {
    if (penColors_.empty()) return;
    advanceSmoothColor();
    setPenColor(smoothColor(), index);
}

void KzPen::setSmoothPenColor(int index, int step) {
    if (penColors_.empty()) return;
    if (index < 0 || step < 0) {
        ENG_LOGW(kTag, "setSmoothPenColor: position %d/%d refused", index, step);
        return;
    }
    // A step past the end of an entry's run carries into the following entries.
    int run = smoothColorSteps_ + 1;
    // With 3 steps a run is 4, so index 1, step 9 becomes index 3, step 1; a palette of 3 entries
    // then wraps the index to 0.
    index += step / run;
    smoothColorStep_ = step % run;
    smoothColorIndex_ = index % static_cast<int>(penColors_.size());
}

void KzPen::randomSmoothPenColor() {
    if (penColors_.empty()) return;
    setSmoothPenColor(KzUtils::randomInt(static_cast<int>(penColors_.size())),
                      KzUtils::randomInt(smoothColorSteps_ + 1));
}

eng::Color3B KzPen::randomColor() {
    // In gradient mode a random pick also moves the stored gradient position, and later steps
    // continue from there.
    if (smoothColorEveryPoint_ && !penColors_.empty()) {
        randomSmoothPenColor();
        return smoothColor();
    }
    if (!penColors_.empty())
        return penColors_[static_cast<size_t>(KzUtils::randomInt(static_cast<int>(penColors_.size())))];
    auto c = [] { return static_cast<uint8_t>(KzUtils::randomInt(256)); };
    // Separate declarators are evaluated left to right, while the order of constructor arguments
    // is not fixed; this keeps the random numbers going to red, green, blue in turn.
    uint8_t r = c(), g = c(), b = c();
    return eng::Color3B(r, g, b);
}

void KzPen::randomPenColor(int index) { setPenColor(randomColor(), index); }

// The gradient position is saved with the colour, so a redraw after restorePenColor repeats the
// same colour sequence. There is one saved set, and a second backup overwrites it.
void KzPen::backupPenColor() {
    savedColor_ = brush_->getColor();
    savedSmoothIndex_ = smoothColorIndex_;
    savedSmoothStep_ = smoothColorStep_;
}

void KzPen::restorePenColor() {
    brush_->setColor(savedColor_);
    smoothColorIndex_ = savedSmoothIndex_;
    smoothColorStep_ = savedSmoothStep_;
}
