// KzActionDelayTimeRandom: the length is drawn anew at creation and at every start.
#include "toolkit/actions/KzActionDelayTimeRandom.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "platform/kzutils/KzUtils.h"

// The delay is an interval action whose duration is replaced by a random one: init repairs the
// bounds and draws a first length, and each start draws another.
KzActionDelayTimeRandom* KzActionDelayTimeRandom::create(float minimum, float maximum) {
    return eng::createAutoreleased<KzActionDelayTimeRandom>(minimum, maximum);
}

// The minimum is repaired first because the maximum is compared with it: (-1, 2) becomes 0 to 2,
// and (3, 1) becomes 3 to 3.
bool KzActionDelayTimeRandom::init(float minimum, float maximum) {
    if (!std::isfinite(minimum) || minimum < 0) {
        ENG_LOGW("KzActions", "KzActionDelayTimeRandom: minimum %g is not a length; using 0", minimum);
        minimum = 0;
    }
    if (!std::isfinite(maximum) || maximum < minimum) {
        ENG_LOGW("KzActions", "KzActionDelayTimeRandom: maximum %g is below the minimum %g; waiting the minimum",
                 maximum, minimum);
        maximum = minimum;
    }
    minimum_ = minimum;
    maximum_ = maximum;
    if (!initWithDuration(minimum)) return false;
    drawLength();
    return true;
}

void KzActionDelayTimeRandom::drawLength() {
    // Truncated to whole steps of 0.0001 s; ranges beyond what an int holds are capped.
    double steps = (static_cast<double>(maximum_) - minimum_) * 10000.0;
    // The cap comes before the cast, since converting a double too large for int is undefined. A
    // range of 1 to 1.5 s gives 5000 steps.
    int n = steps >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(steps);
    int r = KzUtils::randomInt(n);
    setDuration(static_cast<float>(minimum_ + r / 10000.0));
}

KzActionDelayTimeRandom* KzActionDelayTimeRandom::clone() const { return create(minimum_, maximum_); }
KzActionDelayTimeRandom* KzActionDelayTimeRandom::reverse() const { return clone(); }

// The draw must come before the base start, so that the run begins with its new length.
void KzActionDelayTimeRandom::startWithTarget(eng::Node* target) {
    drawLength();
    eng::ActionInterval::startWithTarget(target);
}
