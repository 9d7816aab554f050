// The action that plays an Animation on a Sprite: over the animation's duration
// times its loops, each frame shows for its share of the time. A target that is
// not a sprite is refused with a log line and left alone.
// Depends on the actions layer (ActionInterval), Animation and Sprite.
#pragma once

#include "engine/actions/Action.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Node.h"

namespace eng {

class Sprite;

class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    Animation* getAnimation() const { return animation_.get(); }
    // Index of the frame shown last, or -1 before the first.
    int currentFrameIndex() const { return lastIndex_; }

    Animate* clone() const override;
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    ENG_CREATABLE
    Animate() = default;

private:
    RefPtr<Animation> animation_;
    std::vector<float> splitTimes_;  // start of each frame within one pass, 0..1
    RefPtr<SpriteFrame> originalFrame_;
    Sprite* sprite_ = nullptr;
    int lastIndex_ = -1;
    unsigned lastLoop_ = 0;
};

}  // namespace eng
