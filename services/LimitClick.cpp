// LimitClick: swallowing touches that begin outside the allowed rectangle.
#include "services/LimitClick.h"

#include "engine/touch/Touch.h"

LimitClick* LimitClick::creatLimit(const eng::Rect& rect, int touchPriority) {
    return eng::createAutoreleased<LimitClick>(rect, touchPriority);
}

bool LimitClick::init(const eng::Rect& allowed, int touchPriority) {
    if (!eng::Layer::init()) return false;
    // Set before touches are enabled, because onTouchBegan tests against it.
    rect = allowed;
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(touchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

// True claims the touch, and the swallowing set in init then withholds it from handlers behind;
// false lets it pass.
bool LimitClick::onTouchBegan(eng::Touch* touch) { return !rect.containsPoint(touch->getLocation()); }
