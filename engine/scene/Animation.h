// A frame animation: sprite frames, each shown for a number of delay units, the
// seconds per unit, how many times it plays and whether the sprite gets its
// original frame back at the end. Plain data; Animate plays it on a sprite.
// Depends on SpriteFrame only.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Creatable.h"
#include "engine/scene/SpriteFrame.h"

namespace eng {

class Animation : public Ref {
public:
    struct Frame {
        RefPtr<SpriteFrame> frame;
        float delayUnits = 1;
    };

    static Animation* create();
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops = 1);
    bool init() { return true; }
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);

    // Null frames and non-positive units are refused with a log line.
    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1);
    const std::vector<Frame>& getFrames() const { return frames_; }

    void setDelayPerUnit(float seconds);
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

    float getTotalDelayUnits() const { return totalUnits_; }
    // One pass, in seconds.
    float getDuration() const { return totalUnits_ * delayPerUnit_; }

protected:
    ENG_CREATABLE
    Animation() = default;

private:
    std::vector<Frame> frames_;
    float delayPerUnit_ = 0;
    float totalUnits_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace eng
