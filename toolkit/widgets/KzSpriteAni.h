// KzSpriteAni: a KzSprite that plays a frame animation built from numbered picture
// files (prefix + zero-padded number + ".png"), once, a number of times or forever,
// forwards or backwards, and can go back to the picture it was made with.
// Depends on KzSprite, the engine's Animation, Animate and repeat actions, the
// texture cache and KzUtils' file lists. The running animation is the action tagged
// 1331; nothing else of the sprite's actions is touched by play and stop.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Animation.h"
#include "toolkit/nodes/KzSprite.h"

namespace eng {
class Action;
}

class KzSpriteAni : public KzSprite {
public:
    static constexpr int kAnimationTag = 1331;

    static KzSpriteAni* create(const std::string& file);

    // Stops every action of the sprite and builds a new animation of `count` frames
    // numbered from `startNumber` with at least `digits` digits. A frame whose file
    // cannot be loaded is left out, with a log line.
    void initAni(const char* prefix, int count, float delayPerUnit, int loops, bool restoreOriginalFrame,
                 int startNumber, int digits);
    eng::Animation* getAnimation() const { return animation_.get(); }

    void playAni(bool loopForever, bool restoreFirst, bool reverse);
    // Runs a caller-made action as the animation (tagged 1331).
    void playAni(eng::Action* action, bool restoreFirst);
    void stopAni(bool restore);
    // Shows the picture of the stored file name again, keeping the anchor point.
    void restoreToOriginalFrame();

protected:
    ENG_CREATABLE
    KzSpriteAni() = default;

private:
    eng::RefPtr<eng::Animation> animation_;
};
