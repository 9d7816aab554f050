// The two ways to listen to touches. A targeted handler is offered one touch at a
// time and claims it by answering true on began; it then hears that touch's moves
// and its end. An all-touches handler gets every touch nobody swallowed, in batches.
// Interfaces only; no dependencies beyond Touch. Handlers are plain pointers that
// their owner removes from the dispatcher before it dies.
#pragma once

#include <vector>

#include "engine/touch/Touch.h"

namespace eng {

class TargetedTouchHandler {
public:
    virtual ~TargetedTouchHandler() = default;
    virtual bool onTouchBegan(Touch* t) = 0;
    virtual void onTouchMoved(Touch* t) {}
    virtual void onTouchEnded(Touch* t) {}
    virtual void onTouchCancelled(Touch* t) {}
};

class AllTouchesHandler {
public:
    virtual ~AllTouchesHandler() = default;
    virtual void onTouchesBegan(const std::vector<Touch*>& touches) {}
    virtual void onTouchesMoved(const std::vector<Touch*>& touches) {}
    virtual void onTouchesEnded(const std::vector<Touch*>& touches) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches) {}
};

}  // namespace eng
