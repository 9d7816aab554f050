// The Android back and menu keys. Only the most recently added handler hears a key,
// so the dialog on top answers back before the page under it does.
// Depends on core (Log) only; never owns or deletes a handler, which its owner
// removes before it dies (removing from inside a key callback is safe).
#pragma once

#include <vector>

namespace eng {

class KeypadHandler {
public:
    virtual ~KeypadHandler() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

class KeypadDispatcher {
public:
    KeypadDispatcher() = default;
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;

    void addHandler(KeypadHandler* h);
    void removeHandler(KeypadHandler* h);
    bool hasHandler(const KeypadHandler* h) const;
    void dispatchBack();
    void dispatchMenu();

private:
    KeypadHandler* top(const char* key) const;

    std::vector<KeypadHandler*> handlers_;  // the last one gets the key
};

}  // namespace eng
