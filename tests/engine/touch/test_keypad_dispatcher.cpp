// Back and menu keys: only the most recently added handler hears them, removal
// (also from inside the key callback) hands the key down, and bad registrations
// are refused with a log line.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/touch/KeypadDispatcher.h"
#include "tests/engine/touch/TouchRecorder.h"

namespace {

using eng::KeypadDispatcher;
using eng::LogLevel;
using touchtest::Journal;
using touchtest::Lines;
using touchtest::LogCapture;

// Recording handlers are registered with a keypad dispatcher, back and menu keys are sent, and the
// shared journal is compared with the expected lines. take() empties that journal, so checks later
// in a test see just what came after the previous one. The hook run from the back callback lets a
// test change the registrations while a key is being delivered. A table covers plain add and
// remove sequences, and the separate tests cover changes made mid-delivery and refused
// registrations.
struct Keys : eng::KeypadHandler {
    Keys(std::string n, Journal& j) : name(std::move(n)), journal(j) {}
    std::string name;
    Journal& journal;
    std::function<void()> onBack;
    void keyBackClicked() override {
        journal.push_back(name + " back");
        if (onBack) onBack();
    }
    void keyMenuClicked() override { journal.push_back(name + " menu"); }
};

struct KeypadTest : ::testing::Test {
    KeypadDispatcher d;
    Journal journal;
    // Members are destroyed in reverse order, so the handlers go before the journal they refer to
    // and before the dispatcher, which may still have them registered.
    Keys page{"page", journal}, dialog{"dialog", journal}, menu{"menu", journal};
    Lines take() {
        Lines out;
        out.swap(journal);
        return out;
    }
};

struct RouteCase {
    const char* title;
    std::vector<int> add;     // 0 page, 1 dialog, 2 menu, in order
    std::vector<int> remove;  // then removed
    Lines expected;           // after one back and one menu key
};
std::ostream& operator<<(std::ostream& os, const RouteCase& c) { return os << c.title; }

class KeypadRouting : public KeypadTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(KeypadRouting, TopHandlerOnly) {
    const RouteCase& c = GetParam();
    Keys* all[] = {&page, &dialog, &menu};
    // The numbers in a case index the array above. In middle_removed, adding 0, 1, 2 and removing
    // 1 leaves page below menu, so menu still gets both keys.
    for (int i : c.add) d.addHandler(all[i]);
    for (int i : c.remove) d.removeHandler(all[i]);
    d.dispatchBack();
    d.dispatchMenu();
    EXPECT_EQ(take(), c.expected) << c.title;
}

INSTANTIATE_TEST_SUITE_P(Keys, KeypadRouting,
                         ::testing::Values(RouteCase{"single", {0}, {}, {"page back", "page menu"}},
                                           RouteCase{"latest_wins", {0, 1, 2}, {}, {"menu back", "menu menu"}},
                                           RouteCase{"top_removed", {0, 1, 2}, {2}, {"dialog back", "dialog menu"}},
                                           RouteCase{"middle_removed", {0, 1, 2}, {1}, {"menu back", "menu menu"}},
                                           RouteCase{"all_removed", {0, 1}, {1, 0}, {}}),
                         [](const auto& p) { return std::string(p.param.title); });

TEST_F(KeypadTest, HandlerClosingItselfOnBackPassesTheNextKeyDown) {
    d.addHandler(&page);
    d.addHandler(&dialog);
    // The hook runs after "dialog back" is written, so the removal happens during delivery. The
    // same key must not fall through to page, or "page back" would appear twice.
    dialog.onBack = [&] { d.removeHandler(&dialog); };
    d.dispatchBack();
    d.dispatchBack();
    EXPECT_EQ(take(), (Lines{"dialog back", "page back"}));
}

TEST_F(KeypadTest, HandlerOpeningAnotherOnBackGivesItTheNextKey) {
    d.addHandler(&page);
    // The dialog goes on top while page is still handling the key, so it must wait for the second
    // one.
    page.onBack = [&] { d.addHandler(&dialog); };
    d.dispatchBack();
    d.dispatchBack();
    EXPECT_EQ(take(), (Lines{"page back", "dialog back"}));
}

TEST_F(KeypadTest, BadRegistrationsAreLoggedAndIgnored) {
    LogCapture log;
    d.addHandler(nullptr);
    EXPECT_TRUE(log.saw(LogLevel::Warn, "Keypad", "addHandler: null handler"));
    d.addHandler(&page);
    d.addHandler(&dialog);
    d.addHandler(&page);  // must not jump back on top
    EXPECT_TRUE(log.saw(LogLevel::Warn, "Keypad", "already registered"));
    d.dispatchBack();
    EXPECT_EQ(take(), (Lines{"dialog back"}));

    // menu was not added in this test, so the removal has nothing to take out and is reported at
    // debug level, not as a warning.
    d.removeHandler(&menu);
    EXPECT_TRUE(log.saw(LogLevel::Debug, "Keypad", "removeHandler"));
    d.removeHandler(&dialog);
    d.removeHandler(&page);
    d.dispatchMenu();
    EXPECT_TRUE(log.saw(LogLevel::Debug, "Keypad", "menu key: no handler"));
    EXPECT_TRUE(take().empty());
}

}  // namespace
