// Shared fixture for the action tests: a real node driven by the director's action
// manager on a virtual 60 Hz clock, and a log capture for bad-input cases.
#pragma once

#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "tests/harness/LogCapture.h"

namespace eng {
namespace testing_support {

constexpr float kFrame = 1.0f / 60.0f;

using test::LogCapture;

class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        node = Node::create();
        node->setPosition(10, 20);
    }
    void TearDown() override {
        manager().removeAllActions();
        node = nullptr;
        AutoreleasePool::current().drain();
    }
    static ActionManager& manager() { return Node::actionManager(); }
    // Starts the action unpaused (the node is not in a running scene).
    void run(Action* a, Node* target = nullptr) { manager().addAction(a, target ? target : node.get(), false); }
    static void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) manager().update(dt);
    }
    size_t running(Node* n = nullptr) const { return manager().numberOfRunningActionsInTarget(n ? n : node.get()); }

    RefPtr<Node> node;
};

}  // namespace testing_support
}  // namespace eng
