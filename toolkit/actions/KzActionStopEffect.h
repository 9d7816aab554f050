// KzActionStopEffect: stops one playing sound effect when the sequence reaches it,
// so a looping sound can end with the animation that goes with it.
// Depends on the engine's ActionInstant and on KzUtils' sound operations. Never
// touches the node that runs it.
#pragma once

#include "engine/actions/Action.h"

class KzActionStopEffect : public eng::ActionInstant {
public:
    // `effectId` as returned by KzUtils::playEffect.
    static KzActionStopEffect* create(unsigned effectId);
    bool init(unsigned effectId) {
        effectId_ = effectId;
        return true;
    }
    KzActionStopEffect* clone() const override;
    void update(float t) override;
    unsigned getEffectId() const { return effectId_; }

private:
    unsigned effectId_ = 0;
};
