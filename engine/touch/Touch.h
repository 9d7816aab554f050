// One finger on the screen, as handlers see it: id, where it is now, where it was
// at the previous report, where and when it began. Locations are world (design)
// points; times come from the engine Clock so tests on virtual time are exact.
// Depends on core (Ref, Geometry, Clock). A Touch is a Ref so a handler can retain
// one beyond the report; only the touch dispatcher moves it.
#pragma once

#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace eng {

class TouchDispatcher;

class Touch : public Ref {
public:
    // A free-standing touch (autoreleased) that began here and now, for code that
    // builds reports outside the dispatcher, such as a replayed gesture.
    static Touch* create(int id, const Vec2& location);

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    int64_t getStartTimeMs() const { return startTimeMs_; }
    // Engine clock at the latest report (began, moved, ended or cancelled).
    int64_t getTimeMs() const { return timeMs_; }

private:
    friend class TouchDispatcher;
    Touch(int id, const Vec2& location, int64_t timeMs);
    // The previous location becomes the one of the last report.
    void moveTo(const Vec2& location, int64_t timeMs);

    int id_;
    Vec2 location_, previous_, start_;
    int64_t startTimeMs_, timeMs_;
};

}  // namespace eng
