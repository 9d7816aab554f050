// KzPenDouble: each call on the first brush, then on the second.
#include "toolkit/canvas/KzPenDouble.h"

#include "engine/core/Log.h"
#include "engine/scene/RenderTexture.h"

// Runs each overridden drawing call on the base part of the object and then on second_, with the
// same points. Each pen keeps its own last stamp, gradient and batch, so begin and end calls have
// to reach both. drawSmoothLine needs no override: the base version splits the path and calls the
// virtual line and curve methods, which bring in the second brush.
KzPenDouble* KzPenDouble::create(const std::string& brushFile, uint8_t opacity, const std::string& secondBrushFile) {
    return eng::createWith<KzPenDouble>(
        [&](KzPenDouble* p) { return p->initDouble(brushFile, opacity, secondBrushFile); });
}

bool KzPenDouble::initDouble(const std::string& brushFile, uint8_t opacity, const std::string& secondBrushFile) {
    if (!initWithFile(brushFile)) return false;
    second_ = KzPen::create(secondBrushFile);
    // The other methods use second_ without a null check, so a missing second brush has to fail
    // the whole pen.
    if (!second_) {
        ENG_LOGW("KzPen", "double pen: second brush '%s' could not be loaded", secondBrushFile.c_str());
        return false;
    }
    setPenOpacity(opacity);
    addChild(second_);
    return true;
}

void KzPenDouble::beginDrawContinuousLine() {
    KzPen::beginDrawContinuousLine();
    second_->beginDrawContinuousLine();
}

void KzPenDouble::endDrawContinuousLine() {
    KzPen::endDrawContinuousLine();
    second_->endDrawContinuousLine();
}

bool KzPenDouble::drawLine(const eng::Vec2& a, const eng::Vec2& b) {
    // Both results are stored before the ||, since short-circuiting would leave out the second
    // brush whenever the first had stamped.
    bool first = KzPen::drawLine(a, b);
    bool other = second_->drawLine(a, b);
    return first || other;
}

void KzPenDouble::drawBezier(const eng::Vec2& p0, const eng::Vec2& c1, const eng::Vec2& c2, const eng::Vec2& p1) {
    KzPen::drawBezier(p0, c1, c2, p1);
    second_->drawBezier(p0, c1, c2, p1);
}

void KzPenDouble::drawQuadraticBezier(const eng::Vec2& p0, const eng::Vec2& c, const eng::Vec2& p1) {
    // The base version calls KzPen::drawBezier by its qualified name; a virtual call would reach
    // the override above and stamp the second brush twice.
    KzPen::drawQuadraticBezier(p0, c, p1);
    second_->drawQuadraticBezier(p0, c, p1);
}

void KzPenDouble::setDrawStep(int step) {
    KzPen::setDrawStep(step);
    second_->setDrawStep(step);
}

KzPen* KzPenDouble::clone() const {
    KzPenDouble* p = KzPenDouble::create(getPenImageFileName(), getPenOpacity(), second_->getPenImageFileName());
    if (!p) return nullptr;
    p->KzPen::setPenSize(KzPen::getPenSize(0), 0);
    p->setPenColor(getPenColor());
    p->second_->setPenSize(second_->getPenSize());
    p->second_->setPenColor(second_->getPenColor());
    // create() takes an opacity for the first brush only, so the second one's is copied here.
    p->second_->setPenOpacity(second_->getPenOpacity());
    return p;
}

void KzPenDouble::backupPenColor() {
    KzPen::backupPenColor();
    second_->backupPenColor();
}

void KzPenDouble::restorePenColor() {
    KzPen::restorePenColor();
    second_->restorePenColor();
}

void KzPenDouble::beginBatchMode() {
    KzPen::beginBatchMode();
    second_->beginBatchMode();
}

void KzPenDouble::endBatchMode() {
    KzPen::endBatchMode();
    second_->endBatchMode();
}

void KzPenDouble::beginDraw() {
    KzPen::beginDraw();
    second_->beginDraw();
}

void KzPenDouble::endDraw() {
    KzPen::endDraw();
    // Each pen draws its own pending batch stamps, so the second brush's go down after the
    // first's.
    second_->endDraw();
}

void KzPenDouble::setPenSize(float size) {
    KzPen::setPenSize(size, 0);
    second_->setPenSize(size, 0);
}

void KzPenDouble::setPenRender(eng::RenderTexture* first, eng::RenderTexture* second) {
    setDrawContinuousLineRender(first);
    second_->setDrawContinuousLineRender(second);
}
