// Base for actions that drive one inner action (easing, repeats, speed): holds the
// inner action and starts and stops it together with the wrapper.
// `Base` is the wrapper's own kind (Action or ActionInterval), `Inner` the kind it
// wraps. Header-only; must never step the inner action (each wrapper decides how).
#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Ref.h"

namespace eng {

template <typename Base, typename Inner>
class WrappingAction : public Base {
public:
    Inner* getInnerAction() const { return inner_.get(); }

    void startWithTarget(Node* target) override {
        Base::startWithTarget(target);
        inner_->startWithTarget(target);
    }
    void stop() override {
        if (inner_->isRunning()) inner_->stop();
        Base::stop();
    }

protected:
    RefPtr<Inner> inner_;
};

}  // namespace eng
