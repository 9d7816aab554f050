// NotificationCenter: delivery order, the sender filter, and observers that add or
// remove observers (themselves included) from inside a callback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/NotificationCenter.h"
#include "tests/harness/LogCapture.h"

namespace eng {
namespace {

// Checks which callbacks a post reaches, and in what order, by having them append words to a
// shared list that is then compared whole. Observers are registered under a target address and a
// name, and a post runs them before it returns. Thing is the reference-counted object sent along:
// it starts with one reference owned by the test, and its destructor raises a flag if one was
// attached, so a test can see when it dies.
class Thing : public Ref {
public:
    Thing() = default;
    ~Thing() override {
        if (destroyed) *destroyed = true;
    }
    bool* destroyed = nullptr;
};

// googletest builds a new fixture for each test, so observers and heard words never carry over.
class NotificationCenterTest : public testing::Test {
protected:
    // Targets are only compared, so distinct addresses are enough.
    int a = 0, b = 0, c = 0;
    NotificationCenter centre;
    std::vector<std::string> heard;

    // The callback keeps its own copy of the word but only a pointer to the fixture, so it must
    // not run after the fixture is gone.
    NotificationFn say(const std::string& what) {
        return [this, what](Ref*) { heard.push_back(what); };
    }
};

// b is added before a, so the expected order b, a cannot come from sorting target addresses or
// words.
TEST_F(NotificationCenterTest, PostReachesObserversOfTheNameInOrderAdded) {
    centre.addObserver(&b, "qmAdColonyNotif", say("b"));
    centre.addObserver(&a, "qmAdColonyNotif", say("a"));
    centre.addObserver(&c, "qmGetFreeClosedNotif", say("c"));
    centre.postNotification("qmAdColonyNotif");
    EXPECT_EQ(heard, (std::vector<std::string>{"b", "a"}));
    centre.postNotification("nobody");
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(NotificationCenterTest, ObjectIsHandedToTheCallback) {
    Thing* thing = new Thing();
    Ref* got = nullptr;
    centre.addObserver(&a, "n", [&](Ref* o) { got = o; });
    centre.postNotification("n", thing);
    EXPECT_EQ(got, thing);
    EXPECT_EQ(thing->referenceCount(), 1u);  // held only during the post
    thing->release();
}

// Traced by post: two reaches only the unfiltered observer, one reaches both in the order added,
// and a post without an object does not satisfy a filter.
TEST_F(NotificationCenterTest, SenderFilterPassesOnlyThatObject) {
    Thing* one = new Thing();
    Thing* two = new Thing();
    centre.addObserver(&a, "n", say("any"));
    centre.addObserver(&b, "n", say("one only"), one);
    centre.postNotification("n", two);
    centre.postNotification("n", one);
    centre.postNotification("n");
    EXPECT_EQ(heard, (std::vector<std::string>{"any", "any", "one only", "any"}));
    one->release();
    two->release();
}

TEST_F(NotificationCenterTest, RemovalByTargetAndName) {
    centre.addObserver(&a, "x", say("a.x"));
    centre.addObserver(&a, "y", say("a.y"));
    centre.addObserver(&b, "x", say("b.x"));
    centre.removeObserver(&a, "x");
    centre.postNotification("x");
    centre.postNotification("y");
    EXPECT_EQ(heard, (std::vector<std::string>{"b.x", "a.y"}));
    // The result counts the observers taken away: a.x went earlier, so only a.y is left, and a
    // second call finds none.
    EXPECT_EQ(centre.removeAllObservers(&a), 1);
    EXPECT_EQ(centre.removeAllObservers(&a), 0);
    EXPECT_FALSE(centre.hasObserver(&a, "y"));
    EXPECT_TRUE(centre.hasObserver(&b, "x"));
}

struct BadObserver {
    const char* name;
    bool nullTarget;
    std::string observed;
    bool withCallback;
    const char* logged;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class NotificationCenterBadObserver : public NotificationCenterTest, public testing::WithParamInterface<BadObserver> {};

TEST_P(NotificationCenterBadObserver, IsRefusedWithALogLine) {
    const BadObserver& p = GetParam();
    // Gives the Duplicate row something to collide with; the final count of 1 shows that the
    // refused observer was not stored.
    centre.addObserver(&a, "dup", say("first"));
    test::LogCapture log;
    NotificationFn fn = p.withCallback ? say("bad") : NotificationFn();
    EXPECT_FALSE(centre.addObserver(p.nullTarget ? nullptr : &a, p.observed, fn));
    EXPECT_EQ(log.count("Notification", {"observer refused", p.logged}), 1);
    EXPECT_EQ(centre.observerCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, NotificationCenterBadObserver,
                         testing::Values(BadObserver{"NullTarget", true, "n", true, "null target"},
                                         BadObserver{"EmptyName", false, "", true, "empty name"},
                                         BadObserver{"NoCallback", false, "n", false, "no callback"},
                                         BadObserver{"Duplicate", false, "dup", true, "already observes \"dup\""}),
                         [](const testing::TestParamInfo<BadObserver>& p) { return std::string(p.param.name); });

// First post: a speaks and removes itself, and b is still reached. Second post: only b is left,
// which gives a, b, b.
TEST_F(NotificationCenterTest, ObserverRemovingItselfDuringPostStillLetsOthersHear) {
    centre.addObserver(&a, "n", [&](Ref*) {
        heard.push_back("a");
        centre.removeObserver(&a, "n");
    });
    centre.addObserver(&b, "n", say("b"));
    centre.postNotification("n");
    centre.postNotification("n");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "b"}));
}

// b was registered when the post began, yet must be skipped, because it is gone by the time its
// turn comes.
TEST_F(NotificationCenterTest, ObserverRemovedByAnEarlierOneIsNotCalled) {
    centre.addObserver(&a, "n", [&](Ref*) {
        heard.push_back("a");
        centre.removeAllObservers(&b);
    });
    centre.addObserver(&b, "n", say("b"));
    centre.addObserver(&c, "n", say("c"));
    centre.postNotification("n");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "c"}));
}

TEST_F(NotificationCenterTest, ObserverAddedDuringPostHearsTheNextOne) {
    centre.addObserver(&a, "n", [&](Ref*) {
        heard.push_back("a");
        centre.addObserver(&b, "n", say("b"));
    });
    centre.postNotification("n");
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
    test::LogCapture log;
    centre.postNotification("n");  // adds b a second time: refused
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "a", "b"}));
    EXPECT_EQ(log.count("Notification", {"already observes"}), 1);
}

TEST_F(NotificationCenterTest, NestedPostAndObjectKeptAliveThroughThePost) {
    bool destroyed = false;
    Thing* thing = new Thing();
    thing->destroyed = &destroyed;
    centre.addObserver(&a, "outer", [&](Ref* o) {
        heard.push_back("outer");
        centre.postNotification("inner");
        o->release();  // the sender's own reference goes away mid-post
    });
    centre.addObserver(&b, "inner", say("inner"));
    // Reads the flag rather than the object, so the check itself touches no freed memory should
    // the object have died early.
    centre.addObserver(&c, "outer", [&](Ref* o) { heard.push_back(destroyed ? "dead" : "alive"); });
    centre.postNotification("outer", thing);
    EXPECT_EQ(heard, (std::vector<std::string>{"outer", "inner", "alive"}));
    // The callback gave up the test's only reference, so the post's own hold was the last one and
    // its end destroys the object.
    EXPECT_TRUE(destroyed);
}

}  // namespace
}  // namespace eng
