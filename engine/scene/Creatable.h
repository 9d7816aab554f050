// Two-phase construction for reference-counted engine objects: `new`, run an
// initialiser, hand the object to the autorelease pool, or destroy it and return
// null when the initialiser fails. ENG_CREATABLE lets these helpers (and
// createAutoreleased in core/Ref.h) reach a class's protected constructor, so such
// objects cannot be made on the stack. Header only; depends on Ref.h.
#pragma once

#include <utility>

#include "engine/core/Ref.h"

namespace eng {

// `init` is called with the new object and answers whether it is usable.
template <typename T, typename Init>
T* createWith(Init&& init) {
    T* obj = new T();
    if (!std::forward<Init>(init)(obj)) {
        obj->release();
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

}  // namespace eng

#define ENG_CREATABLE                              \
    template <typename T_, typename... A_>         \
    friend T_* ::eng::createAutoreleased(A_&&...); \
    template <typename T_, typename I_>            \
    friend T_* ::eng::createWith(I_&&);
