// A callback tied to an owner that may die before it runs: an action's end, a
// timer or a deferred call holds it, and once the owner is destroyed the call is
// skipped rather than reaching a freed object. The owner is watched, not kept
// alive (the guard holds no reference). Depends only on Ref.
#pragma once

#include <utility>

#include "engine/core/Ref.h"

namespace eng {

// `fn` with whatever arguments the caller passes (none for a call-function
// action, the node for a call-node action, dt for a timer), run only while
// `owner` lives.
template <typename Fn>
auto guarded(Ref* owner, Fn fn) {
    return [alive = WeakRef<Ref>(owner), fn = std::move(fn)](auto&&... args) {
        if (alive.get()) fn(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace eng
