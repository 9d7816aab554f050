// Reference counting, the autorelease pool and weak references.
#include <gtest/gtest.h>

#include "engine/core/Ref.h"

namespace {

// Tracks object lifetime with a static counter that the constructor raises and the destructor
// lowers, so a test can see when a reference count frees an object. The tests share that counter
// and compare it with absolute numbers, so each one must release what it creates.
struct Probe : eng::Ref {
    static int alive;
    Probe() { ++alive; }
    ~Probe() override { --alive; }
    bool init(bool ok = true) { return ok; }
};
int Probe::alive = 0;

TEST(Ref, AutoreleasedObjectDiesWhenThePoolDrainsUnlessRetained) {
    eng::AutoreleasePool::current().drain();
    Probe* kept = eng::createAutoreleased<Probe>();
    Probe* dropped = eng::createAutoreleased<Probe>();
    kept->retain();
    ASSERT_EQ(Probe::alive, 2);
    eng::AutoreleasePool::current().drain();
    EXPECT_EQ(Probe::alive, 1);
    (void)dropped;
    kept->release();
    EXPECT_EQ(Probe::alive, 0);
}

TEST(Ref, FailedInitYieldsNullAndFreesTheObject) {
    EXPECT_EQ(eng::createAutoreleased<Probe>(false), nullptr);
    EXPECT_EQ(Probe::alive, 0);
    EXPECT_EQ(eng::AutoreleasePool::current().size(), 0u);
}

TEST(Ref, WeakRefSeesDeath) {
    auto* p = new Probe();
    eng::WeakRef<Probe> weak(p);
    EXPECT_EQ(weak.get(), p);
    p->release();
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_FALSE(weak);
}

TEST(Ref, RefPtrRetainsAndReleases) {
    auto* p = new Probe();
    {
        eng::RefPtr<Probe> a(p);
        eng::RefPtr<Probe> b = a;
        // One reference comes from new and one from each RefPtr; after the release below, the two
        // pointers alone keep the object alive.
        EXPECT_EQ(p->referenceCount(), 3u);
        p->release();
    }
    EXPECT_EQ(Probe::alive, 0);
}

}  // namespace
