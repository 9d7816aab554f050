// KzActionRemove: the last step of the sequences that close a dialog, drop a menu
// item or pop a bubble; when reached it takes the node that runs it out of its
// parent with cleanup, so the node's other actions and timers stop with it.
// Depends on the engine's ActionInstant and Node. Must never touch the node after
// removing it (the removal may be what destroys it).
#pragma once

#include "engine/actions/Action.h"

class KzActionRemove : public eng::ActionInstant {
public:
    static KzActionRemove* create();
    bool init() { return true; }
    KzActionRemove* clone() const override;
    void update(float t) override;
};
