// Instant actions that change a setting of the node that runs them, so the change
// can be queued behind moves and fades: its z-order, its toolkit enabled state
// (through its KzBase, recursively if asked) and its toolkit user tag.
// Depends on the engine's ActionInstant and Node and on KzBase. A node without a
// KzBase gets a log line and is left alone; these actions never retain anything.
#pragma once

#include "engine/actions/Action.h"

class KzActionSetZOrder : public eng::ActionInstant {
public:
    static KzActionSetZOrder* create(int zOrder);
    bool init(int zOrder) {
        zOrder_ = zOrder;
        return true;
    }
    KzActionSetZOrder* clone() const override;
    void update(float t) override;
    int getZOrder() const { return zOrder_; }

private:
    int zOrder_ = 0;
};

class KzActionSetEnabled : public eng::ActionInstant {
public:
    static KzActionSetEnabled* create(bool enabled, bool recursive);
    bool init(bool enabled, bool recursive) {
        enabled_ = enabled;
        recursive_ = recursive;
        return true;
    }
    KzActionSetEnabled* clone() const override;
    void update(float t) override;

private:
    bool enabled_ = true;
    bool recursive_ = false;
};

class KzActionSetUserTag : public eng::ActionInstant {
public:
    static KzActionSetUserTag* create(float tag);
    bool init(float tag) {
        tag_ = tag;
        return true;
    }
    KzActionSetUserTag* clone() const override;
    void update(float t) override;

private:
    float tag_ = -1.0f;
};
