// Animate: progress to (loop, frame) and the sprite's frame set on each change.
#include "engine/scene/Animate.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"

namespace eng {

// Turns an Animation's delay units into start times within one pass, then maps the action's
// progress to a loop and a frame. init fixes the duration and start times, startWithTarget finds
// the sprite and resets the position, update changes the sprite's frame only when needed, and stop
// puts back the saved frame if there is one.
Animate* Animate::create(Animation* animation) {
    return createWith<Animate>([&](Animate* a) { return a->init(animation); });
}

bool Animate::init(Animation* animation) {
    if (!animation) {
        ENG_LOGW("Animate", "null animation");
        return false;
    }
    if (animation->getFrames().empty()) {
        ENG_LOGW("Animate", "the animation has no frames");
        return false;
    }
    // A loop count of 0 plays once, here and in update; the two must agree.
    if (!initWithDuration(animation->getDuration() * std::max(1u, animation->getLoops()))) return false;
    animation_ = animation;
    splitTimes_.clear();
    float units = 0, total = animation->getTotalDelayUnits();
    for (const auto& f : animation->getFrames()) {
        // Each start is stored before the frame's own units are added: units 1, 2, 1 give starts
        // 0, 0.25 and 0.75.
        splitTimes_.push_back(total > 0 ? units / total : 0);
        units += f.delayUnits;
    }
    return true;
}

Animate* Animate::clone() const { return Animate::create(animation_.get()); }

Animate* Animate::reverse() const {
    const auto& frames = animation_->getFrames();
    Animation* back = Animation::create();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) back->addSpriteFrame(it->frame.get(), it->delayUnits);
    back->setDelayPerUnit(animation_->getDelayPerUnit());
    back->setLoops(animation_->getLoops());
    back->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return Animate::create(back);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_) ENG_LOGW("Animate", "the target is not a sprite; nothing will change");
    originalFrame_ = (sprite_ && animation_->getRestoreOriginalFrame()) ? sprite_->getSpriteFrame() : nullptr;
    // No frame has index -1, so the first update sets one even when it is frame 0.
    lastIndex_ = -1;
    lastLoop_ = 0;
}

void Animate::stop() {
    // Must come before both pointers are cleared; it also applies when the action is stopped
    // part-way.
    if (sprite_ && originalFrame_) sprite_->setSpriteFrame(originalFrame_.get());
    originalFrame_ = RefPtr<SpriteFrame>();
    sprite_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    if (!sprite_) return;
    unsigned loops = std::max(1u, animation_->getLoops());
    // With 2 loops, t = 0.625 gives 1.25: loop 1, a quarter of the way through the pass.
    float scaled = clampf(t, 0, 1) * loops;
    unsigned loop = static_cast<unsigned>(scaled);
    float inPass = scaled - loop;
    // t = 1 ends on the last frame of the last loop, not the first of a new one.
    if (loop >= loops) {
        loop = loops - 1;
        inPass = 1;
    }
    if (loop != lastLoop_) {
        lastLoop_ = loop;
        lastIndex_ = -1;
    }
    int index = 0;
    // The last start not after inPass wins, so a frame shows from exactly its start time.
    for (size_t i = 0; i < splitTimes_.size(); ++i)
        if (splitTimes_[i] <= inPass) index = static_cast<int>(i);
    if (index != lastIndex_) {
        lastIndex_ = index;
        sprite_->setSpriteFrame(animation_->getFrames()[static_cast<size_t>(index)].frame.get());
    }
}

}  // namespace eng
