// Shared by the skeleton node tests: a headless-director fixture with the test
// skeleton's files (data/tk.json, data/tk.atlas), a scene to put nodes in, and a
// recorder that collects the node's completion and event handler calls. The cache
// is emptied of unused data after every test so tests do not see each other's.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/harness/HeadlessTest.h"
#include "toolkit/skeleton/KzAtlasPageHooks.h"
#include "toolkit/skeleton/KzSkeletonAnimation.h"
#include "toolkit/skeleton/KzSkeletonDataCache.h"

namespace kztest {

inline std::string dataFile(const std::string& name) { return std::string(PETCARE_TEST_DATA) + "/" + name; }
inline std::string tkJson() { return dataFile("tk.json"); }
inline std::string tkAtlas() { return dataFile("tk.atlas"); }

// One handler call, completion (kind 2) or named event (kind 3).
struct HandlerCall {
    int kind;
    int track;
    std::string name;
    float floatValue = 0;
    int intValue = 0;
    std::string stringValue;
};

class HandlerRecorder : public eng::Ref {
public:
    static HandlerRecorder* create() { return eng::createAutoreleased<HandlerRecorder>(); }
    bool init() { return true; }
    void onCompleted(eng::Node* node, int track) {
        calls.push_back({2, track, "", 0, 0, ""});
        lastNode = node;
    }
    void onEvent(eng::Node* node, const std::string& name, float f, int i, const std::string& s, int track) {
        calls.push_back({3, track, name, f, i, s});
        lastNode = node;
    }
    std::vector<HandlerCall> ofKind(int kind) const {
        std::vector<HandlerCall> out;
        for (const auto& c : calls)
            if (c.kind == kind) out.push_back(c);
        return out;
    }
    std::vector<HandlerCall> calls;
    eng::Node* lastNode = nullptr;
};

class SkeletonFixture : public eng::test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        KzAtlasPageHooks::install();
        scene_ = eng::Scene::create();
        runScene(scene_);
    }
    void TearDown() override {
        recorder_ = eng::RefPtr<HandlerRecorder>();
        scene_->removeAllChildren();
        eng::AutoreleasePool::current().drain();
        KzSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
        HeadlessTest::TearDown();
    }
    // A node from the test files, on stage at `position`.
    KzSkeletonAnimation* addSkeleton(const eng::Vec2& position = eng::Vec2(384, 500)) {
        KzSkeletonAnimation* node = KzSkeletonAnimation::createWithFile(tkJson(), tkAtlas());
        if (!node) return nullptr;
        node->setPosition(position);
        scene_->addChild(node);
        return node;
    }
    // A recorder kept alive until the end of the test.
    HandlerRecorder* recorder() {
        if (!recorder_) recorder_ = HandlerRecorder::create();
        return recorder_.get();
    }
    eng::Scene* scene_ = nullptr;
    eng::RefPtr<HandlerRecorder> recorder_;
};

}  // namespace kztest
