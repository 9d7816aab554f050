// Animation: the frame list and its timing.
#include "engine/scene/Animation.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace eng {

// Collects frames and keeps their total of delay units up to date, so the length of a pass is a
// single multiplication. Bad values are logged and skipped, leaving earlier ones in place.
Animation* Animation::create() { return createAutoreleased<Animation>(); }

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    return createWith<Animation>([&](Animation* a) { return a->init(frames, delayPerUnit, loops); });
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    // Each frame gets one unit. Null entries are dropped without failing, so the list may end up
    // empty, which Animate::init refuses.
    for (SpriteFrame* f : frames) addSpriteFrame(f);
    setDelayPerUnit(delayPerUnit);
    loops_ = loops;
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits) {
    if (!frame) {
        ENG_LOGW("Animation", "addSpriteFrame: null frame ignored");
        return;
    }
    // Written as a negation so that NaN is refused too.
    if (!(delayUnits > 0)) {
        ENG_LOGW("Animation", "addSpriteFrame: %f delay units ignored", delayUnits);
        return;
    }
    frames_.push_back(Frame{frame, delayUnits});
    totalUnits_ += delayUnits;
}

void Animation::setDelayPerUnit(float seconds) {
    // Zero is accepted here; NaN and negative values are not.
    if (!(seconds >= 0)) {
        ENG_LOGW("Animation", "setDelayPerUnit: %f ignored", seconds);
        return;
    }
    delayPerUnit_ = seconds;
}

}  // namespace eng
