// Actions that do their work once, when reached: visibility switches, placing,
// removing the node from its parent and calling back into game code.
// The toolkit's own instant actions follow the same pattern: derive from
// ActionInstant, override update(float) to do the work and clone().
// Depends on Action and Node's public API; must never keep a callback's captures
// alive beyond the action's own life.
#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace eng {

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    Show* clone() const override;
    ActionInstant* reverse() const override;  // a Hide
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    Hide* clone() const override;
    ActionInstant* reverse() const override;  // a Show
    void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    bool init() { return true; }
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;  // toggles again
    void update(float t) override;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position) {
        position_ = position;
        return true;
    }
    Place* clone() const override;
    void update(float t) override;

private:
    Vec2 position_;
};

// Removes the target from its parent with cleanup, so its other actions stop too.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    bool init() { return true; }
    RemoveSelf* clone() const override;
    void update(float t) override;
};

// Calls back with the node that runs the action.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    bool init(std::function<void(Node*)> fn);
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;  // the same call
    void update(float t) override;

protected:
    // Names the kind in log lines.
    bool initCallback(std::function<void(Node*)> fn, const char* kind);

private:
    std::function<void(Node*)> fn_;
};

// Calls back without arguments.
class CallFunc : public CallFuncN {
public:
    static CallFunc* create(std::function<void()> fn);
    bool init(std::function<void()> fn);
    CallFunc* clone() const override;
    CallFunc* reverse() const override;  // the same call

private:
    std::function<void()> plain_;  // kept for clone()
};

}  // namespace eng
