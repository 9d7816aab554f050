// Small recording handlers for the touch and keypad dispatcher tests: each writes
// "<name> <report> <ids>" into a shared journal and can run a hook from inside its
// callback (to remove, add or cancel while a pass is running). Also a log capture
// and the base fixture (a dispatcher and a journal).
// Depends on the touch module, the core log and GoogleTest; test code only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/touch/TouchHandlers.h"

namespace touchtest {

using Journal = std::vector<std::string>;
using Lines = std::vector<std::string>;
using TouchHook = std::function<void(eng::Touch*)>;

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

// Collects log lines while alive; restores the previous sink afterwards.
class LogCapture {
public:
    struct Line {
        eng::LogLevel level;
        std::string tag, message;
    };
    LogCapture() {
        previous_ = eng::setLogSink([this](eng::LogLevel l, const std::string& tag, const std::string& msg) {
            lines_.push_back({l, tag, msg});
        });
    }
    ~LogCapture() { eng::setLogSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool saw(eng::LogLevel level, const std::string& tag, const std::string& part) const {
        for (const Line& l : lines_)
            if (l.level == level && l.tag == tag && l.message.find(part) != std::string::npos) return true;
        return false;
    }
    const std::vector<Line>& lines() const { return lines_; }

private:
    eng::LogSink previous_;
    std::vector<Line> lines_;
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
