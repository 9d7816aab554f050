// A guarded callback runs while its owner lives and is skipped once it is gone.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Guarded.h"

namespace {

struct Owner : eng::Ref {
    int calls = 0;
};

TEST(Guarded, RunsWhileTheOwnerLivesAndIsSkippedOnceItIsGone) {
    auto* owner = new Owner();
    int ran = 0;
    // Held the way actions and timers hold their callbacks: as a std::function.
    std::function<void()> call = eng::guarded(owner, [owner, &ran] {
        ++owner->calls;
        ++ran;
    });
    call();
    call();
    EXPECT_EQ(owner->calls, 2);
    owner->release();
    call();  // the owner's memory is gone: touching it here would be a use after free
    EXPECT_EQ(ran, 2) << "a guarded call ran after its owner was destroyed";
}

TEST(Guarded, PassesTheCallersArgumentsThrough) {
    auto* owner = new Owner();
    int lastNode = 0, ticks = 0;
    std::function<void(int)> withNode = eng::guarded(owner, [&lastNode](int n) { lastNode = n; });
    std::function<void(float)> timer = eng::guarded(owner, [&ticks](float dt) { ticks += dt > 0 ? 1 : 0; });
    withNode(7);
    timer(0.5f);
    EXPECT_EQ(lastNode, 7);
    EXPECT_EQ(ticks, 1);
    owner->release();
    withNode(8);
    timer(0.5f);
    EXPECT_EQ(lastNode, 7) << "skipped once the owner is gone, whatever the arguments";
    EXPECT_EQ(ticks, 1);
}

TEST(Guarded, DoesNotKeepTheOwnerAlive) {
    auto* owner = new Owner();
    eng::WeakRef<Owner> watch(owner);
    std::function<void()> call = eng::guarded(owner, [] {});
    EXPECT_EQ(owner->referenceCount(), 1u) << "the guard must watch its owner, not hold it";
    owner->release();
    EXPECT_EQ(watch.get(), nullptr);
    call();
}

}  // namespace
