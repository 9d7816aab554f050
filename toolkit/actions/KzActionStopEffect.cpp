// KzActionStopEffect: one sound effect stopped by id.
#include "toolkit/actions/KzActionStopEffect.h"

#include "platform/kzutils/KzUtils.h"

// Carries an effect id from creation to the step that hands it to KzUtils; a clone receives the
// same id.
KzActionStopEffect* KzActionStopEffect::create(unsigned effectId) {
    return eng::createAutoreleased<KzActionStopEffect>(effectId);
}
KzActionStopEffect* KzActionStopEffect::clone() const { return create(effectId_); }
void KzActionStopEffect::update(float) { KzUtils::stopEffect(effectId_); }
