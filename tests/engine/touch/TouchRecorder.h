// Small recording handlers for the touch and keypad dispatcher tests: each writes
// "<name> <report> <ids>" into a shared journal and can run a hook from inside its
// callback (to remove, add or cancel while a pass is running). Also the base
// fixture (a dispatcher and a journal), and the shared log capture by its short name.
// Depends on the touch module, the test log capture and GoogleTest; test code only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/touch/TouchDispatcher.h"
#include "engine/touch/TouchHandlers.h"
#include "tests/harness/LogCapture.h"

namespace touchtest {

using Journal = std::vector<std::string>;
using Lines = std::vector<std::string>;
using TouchHook = std::function<void(eng::Touch*)>;
using eng::test::LogCapture;

inline std::string ids(const std::vector<eng::Touch*>& touches) {
    std::string s;
    for (eng::Touch* t : touches) s += (s.empty() ? "" : ",") + std::to_string(t->getId());
    return s;
}

struct Targeted : eng::TargetedTouchHandler {
    Targeted(std::string n, Journal& j) : name(std::move(n)), journal(j) {}
    std::string name;
    Journal& journal;
    std::function<bool(eng::Touch*)> claims = [](eng::Touch*) { return true; };
    TouchHook onBegan, onMoved, onEnded, onCancelled;

    void note(const char* what, eng::Touch* t, const TouchHook& hook) {
        journal.push_back(name + " " + what + " " + std::to_string(t->getId()));
        if (hook) hook(t);
    }
    bool onTouchBegan(eng::Touch* t) override {
        note("began", t, onBegan);
        return claims(t);
    }
    void onTouchMoved(eng::Touch* t) override { note("moved", t, onMoved); }
    void onTouchEnded(eng::Touch* t) override { note("ended", t, onEnded); }
    void onTouchCancelled(eng::Touch* t) override { note("cancelled", t, onCancelled); }
};

struct AllTouches : eng::AllTouchesHandler {
    AllTouches(std::string n, Journal& j) : name(std::move(n)), journal(j) {}
    std::string name;
    Journal& journal;
    std::function<void(const std::vector<eng::Touch*>&)> onAny;

    void note(const char* what, const std::vector<eng::Touch*>& touches) {
        journal.push_back(name + " " + what + " " + ids(touches));
        if (onAny) onAny(touches);
    }
    void onTouchesBegan(const std::vector<eng::Touch*>& t) override { note("began", t); }
    void onTouchesMoved(const std::vector<eng::Touch*>& t) override { note("moved", t); }
    void onTouchesEnded(const std::vector<eng::Touch*>& t) override { note("ended", t); }
    void onTouchesCancelled(const std::vector<eng::Touch*>& t) override { note("cancelled", t); }
};

struct DispatcherTest : ::testing::Test {
    eng::TouchDispatcher d;
    Journal journal;
    // What was reported since the last call.
    Lines take() {
        Lines out;
        out.swap(journal);
        return out;
    }
};

}  // namespace touchtest
