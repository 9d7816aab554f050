// Back and menu keys go to the top handler only.
#include "engine/touch/KeypadDispatcher.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {
namespace {
constexpr const char* kTag = "Keypad";
}

void KeypadDispatcher::addHandler(KeypadHandler* h) {
    if (!h) {
        ENG_LOGW(kTag, "addHandler: null handler ignored");
        return;
    }
    if (hasHandler(h)) {
        ENG_LOGW(kTag, "addHandler: handler %p is already registered; ignored", static_cast<void*>(h));
        return;
    }
    handlers_.push_back(h);
}

void KeypadDispatcher::removeHandler(KeypadHandler* h) {
    auto it = std::find(handlers_.begin(), handlers_.end(), h);
    if (it == handlers_.end()) {
        ENG_LOGD(kTag, "removeHandler: %p is not registered", static_cast<void*>(h));
        return;
    }
    handlers_.erase(it);
}

bool KeypadDispatcher::hasHandler(const KeypadHandler* h) const {
    return std::find(handlers_.begin(), handlers_.end(), h) != handlers_.end();
}

KeypadHandler* KeypadDispatcher::top(const char* key) const {
    if (handlers_.empty()) {
        ENG_LOGD(kTag, "%s key: no handler", key);
        return nullptr;
    }
    return handlers_.back();
}

// The handler is called through a copy of the pointer: it may remove itself or
// add another handler, which then gets the next key.
void KeypadDispatcher::dispatchBack() {
    if (KeypadHandler* h = top("back")) h->keyBackClicked();
}

void KeypadDispatcher::dispatchMenu() {
    if (KeypadHandler* h = top("menu")) h->keyMenuClicked();
}

}  // namespace eng
