// An invisible layer that makes everything outside one rectangle untouchable: a
// touch that begins outside the rectangle (world coordinates) is claimed and
// swallowed; one that begins inside goes on to the handlers behind it. Pages use
// it to steer the child's next touch to one place.
// Depends on the engine layer and touch dispatch. Draws nothing; registers with the
// dispatcher only while on stage and always removes itself when it leaves.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Layer.h"

class LimitClick : public eng::Layer {
public:
    // A new autoreleased layer; the caller adds it to the page.
    static LimitClick* creatLimit(const eng::Rect& rect, int touchPriority);
    bool init(const eng::Rect& rect, int touchPriority);

    const eng::Rect& getRect() const { return rect; }
    bool onTouchBegan(eng::Touch* touch) override;

protected:
    ENG_CREATABLE
    LimitClick() = default;

private:
    using eng::Layer::init;  // a limiter without a rectangle makes no sense
    eng::Rect rect;
};
