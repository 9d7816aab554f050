// Z-order, enabled and user-tag steps for the running node.
#include "toolkit/actions/KzActionNodeSettings.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "toolkit/base/KzBase.h"

namespace {

// The toolkit part of the running node, or null with a log line naming the step.
KzBase* toolkitPartOf(eng::Node* node, const char* kind) {
    // A missing target is passed over silently; only a node without a toolkit part is logged.
    if (!node) return nullptr;
    KzBase* kz = KzBase::convertToKzBase(node);
    if (!kz) ENG_LOGW("KzActions", "%s: the node is not a toolkit node; nothing done", kind);
    return kz;
}

}  // namespace

KzActionSetZOrder* KzActionSetZOrder::create(int zOrder) { return eng::createAutoreleased<KzActionSetZOrder>(zOrder); }
KzActionSetZOrder* KzActionSetZOrder::clone() const { return create(zOrder_); }
// Works on any node, because z-order belongs to the engine's Node and needs no toolkit part. The
// progress argument is ignored.
void KzActionSetZOrder::update(float) {
    if (eng::Node* node = getTarget()) node->setLocalZOrder(zOrder_);
}

// The recursive flag is stored and handed to setEnabled unchanged when the step runs.
KzActionSetEnabled* KzActionSetEnabled::create(bool enabled, bool recursive) {
    return eng::createAutoreleased<KzActionSetEnabled>(enabled, recursive);
}
KzActionSetEnabled* KzActionSetEnabled::clone() const { return create(enabled_, recursive_); }
void KzActionSetEnabled::update(float) {
    // On a plain engine node the lookup returns null, so the step logs its name and changes
    // nothing.
    if (KzBase* kz = toolkitPartOf(getTarget(), "KzActionSetEnabled")) kz->setEnabled(enabled_, recursive_);
}

KzActionSetUserTag* KzActionSetUserTag::create(float tag) { return eng::createAutoreleased<KzActionSetUserTag>(tag); }
// Copies the stored tag, not the target, so the clone can run on another node.
KzActionSetUserTag* KzActionSetUserTag::clone() const { return create(tag_); }
void KzActionSetUserTag::update(float) {
    if (KzBase* kz = toolkitPartOf(getTarget(), "KzActionSetUserTag")) kz->setUserTag(tag_);
}
