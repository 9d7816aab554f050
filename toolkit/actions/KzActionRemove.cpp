// KzActionRemove: removal of the running node from its parent.
#include "toolkit/actions/KzActionRemove.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

// Detaches the target from its parent with cleanup, but only after checking that both exist; a
// missing target is passed over silently, a missing parent is logged. Clones need no copied state.
KzActionRemove* KzActionRemove::create() { return eng::createAutoreleased<KzActionRemove>(); }

KzActionRemove* KzActionRemove::clone() const { return create(); }

void KzActionRemove::update(float) {
    eng::Node* node = getTarget();
    if (!node) return;
    if (!node->getParent()) {
        ENG_LOGW("KzActions", "KzActionRemove: the node has no parent; nothing removed");
        return;
    }
    node->removeFromParentAndCleanup(true);
}
