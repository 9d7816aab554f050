// KzActionShow / KzActionHide: visibility of a node held weakly.
#include "toolkit/actions/KzActionVisibility.h"

#include "engine/core/Log.h"

// Both kinds store their node and direction through initVisibility, and one shared update applies
// them. A null node still initialises successfully, so a sequence can be built around it.
bool KzActionVisibility::initVisibility(eng::Node* node, bool show, const char* kind) {
    node_.reset(node);
    hadNode_ = node != nullptr;
    show_ = show;
    kind_ = kind;
    if (!node) ENG_LOGW("KzActions", "%s: no node given; the step will do nothing", kind);
    return true;
}

void KzActionVisibility::update(float) {
    eng::Node* node = node_.get();
    if (!node) {
        // Logged only if a node was given at creation; a null one was already reported by
        // initVisibility.
        if (hadNode_) ENG_LOGW("KzActions", "%s: the node is gone; nothing done", kind_);
        return;
    }
    node->setVisible(show_);
}

KzActionShow* KzActionShow::create(eng::Node* node) { return eng::createAutoreleased<KzActionShow>(node); }
// Once the node has died this copies a null, so the clone logs at creation instead.
KzActionShow* KzActionShow::clone() const { return create(getNode()); }
eng::ActionInstant* KzActionShow::reverse() const { return KzActionHide::create(getNode()); }

KzActionHide* KzActionHide::create(eng::Node* node) { return eng::createAutoreleased<KzActionHide>(node); }
KzActionHide* KzActionHide::clone() const { return create(getNode()); }
eng::ActionInstant* KzActionHide::reverse() const { return KzActionShow::create(getNode()); }
