// QmClickReceiver: the (target, member function) pair that the chrome's toolbars
// and photo view hand their button clicks to. The target is held weakly, so a page
// that died before a late click is never called. Header only; depends on Ref and
// Node. It never owns the target and never calls an empty pair.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

// A click handler: a member function of an engine object taking the clicked node.
using QmClickSelector = void (eng::Ref::*)(eng::Node* sender);
#define QM_CLICK(fn) static_cast<QmClickSelector>(fn)

class QmClickReceiver {
public:
    void set(eng::Ref* target, QmClickSelector selector) {
        target_.reset(target);
        selector_ = selector;
    }
    bool isSet() const { return target_.get() && selector_; }
    eng::Ref* target() const { return target_.get(); }
    // Calls target->selector(sender) when both are set; answers whether it did.
    bool call(eng::Node* sender) const {
        eng::Ref* t = target_.get();
        if (!t || !selector_) return false;
        (t->*selector_)(sender);
        return true;
    }

private:
    eng::WeakRef<eng::Ref> target_;
    QmClickSelector selector_ = nullptr;
};
