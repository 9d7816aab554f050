// One finger's record: creation and the dispatcher's update on each report.
#include "engine/touch/Touch.h"

#include "engine/core/Clock.h"

namespace eng {

Touch::Touch(int id, const Vec2& location, int64_t timeMs)
    : id_(id), location_(location), previous_(location), start_(location), startTimeMs_(timeMs), timeMs_(timeMs) {}

Touch* Touch::create(int id, const Vec2& location) {
    Touch* t = new Touch(id, location, Clock::instance().nowMs());
    t->autorelease();
    return t;
}

void Touch::moveTo(const Vec2& location, int64_t timeMs) {
    previous_ = location_;
    location_ = location;
    timeMs_ = timeMs;
}

}  // namespace eng
