// A small stage for the instant-action tests: a running scene with one parent
// node, toolkit sprites made under it on demand, and a sequence helper that puts a
// step between two waits and flags when the sequence has gone past it.
#pragma once

#include <memory>

#include "engine/actions/Actions.h"
#include "engine/scene/Scene.h"
#include "platform/kzutils/KzUtils.h"
#include "tests/harness/HeadlessTest.h"
#include "toolkit/nodes/KzSprite.h"

namespace kzactions_test {

class ActionsTest : public eng::test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        KzUtils::resetState();
        KzUtils::randomSeed(20261222);
        scene_ = eng::Scene::create();
        parent_ = eng::Node::create();
        scene_->addChild(parent_);
        runScene(scene_);
    }

    KzSprite* addSprite(eng::Node* under = nullptr) {
        KzSprite* s = KzSprite::create();
        (under ? under : parent_)->addChild(s);
        return s;
    }

    // Runs on `node`: wait 0.2 s, `step`, wait 0.2 s, then set the returned flag.
    std::shared_ptr<bool> runAround(eng::Node* node, eng::FiniteTimeAction* step) {
        auto done = std::make_shared<bool>(false);
        node->runAction(eng::Sequence::create(eng::DelayTime::create(0.2f), step, eng::DelayTime::create(0.2f),
                                              eng::CallFunc::create([done] { *done = true; })));
        return done;
    }

    eng::Scene* scene_ = nullptr;
    eng::Node* parent_ = nullptr;
};

}  // namespace kzactions_test
