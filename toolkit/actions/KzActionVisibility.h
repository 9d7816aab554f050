// KzActionShow and KzActionHide: switch the visibility of a node named when the
// action is made, which need not be the node that runs the sequence (a dialog's
// sequence can reveal its close button). The node is not retained: it is held
// weakly, so a node destroyed before the step is reached is skipped with a log
// line instead of being touched.
// Depends on the engine's ActionInstant, Node and WeakRef. Must never keep the
// named node alive.
#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

// The shared part: which node, and whether it is shown or hidden.
class KzActionVisibility : public eng::ActionInstant {
public:
    eng::Node* getNode() const { return node_.get(); }
    void update(float t) override;

protected:
    bool initVisibility(eng::Node* node, bool show, const char* kind);

private:
    eng::WeakRef<eng::Node> node_;
    bool show_ = true;
    bool hadNode_ = false;
    const char* kind_ = "";
};

class KzActionShow : public KzActionVisibility {
public:
    // A null node gives an action that does nothing (logged here).
    static KzActionShow* create(eng::Node* node);
    bool init(eng::Node* node) { return initVisibility(node, true, "KzActionShow"); }
    KzActionShow* clone() const override;
    eng::ActionInstant* reverse() const override;  // hides the same node
};

class KzActionHide : public KzActionVisibility {
public:
    static KzActionHide* create(eng::Node* node);
    bool init(eng::Node* node) { return initVisibility(node, false, "KzActionHide"); }
    KzActionHide* clone() const override;
    eng::ActionInstant* reverse() const override;  // shows the same node
};
