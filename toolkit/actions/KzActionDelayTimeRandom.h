// KzActionDelayTimeRandom: a pause of random length, drawn when the action is made
// and again every time it starts, so a repeated sequence pauses differently on each
// pass. Lengths are minimum + r / 10000 seconds with r from KzUtils::randomInt over
// the range in steps of 0.0001 s, so they stay below the maximum (and equal the
// minimum when the range is empty).
// Depends on the engine's ActionInterval and on KzUtils' random numbers. Does
// nothing to the node that runs it.
#pragma once

#include "engine/actions/Action.h"

class KzActionDelayTimeRandom : public eng::ActionInterval {
public:
    // A maximum below the minimum, or a non-finite bound, is logged and gives a
    // delay of exactly the minimum (0 when the minimum itself is unusable).
    static KzActionDelayTimeRandom* create(float minimum, float maximum);
    bool init(float minimum, float maximum);

    KzActionDelayTimeRandom* clone() const override;
    KzActionDelayTimeRandom* reverse() const override;  // another random delay of the same range
    void startWithTarget(eng::Node* target) override;
    void update(float) override {}

    float getMinimum() const { return minimum_; }
    float getMaximum() const { return maximum_; }

private:
    // Sets the duration to a new random length.
    void drawLength();

    float minimum_ = 0;
    float maximum_ = 0;
};
