// Shared by the scene-loader tests: a headless director with this folder's data/
// on the search path (scene files name their pictures from there), a running
// scene to put layers in, and loading helpers. The skeleton cache is emptied of
// unused data after every test so tests do not see each other's.
#pragma once

#include <string>

#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/harness/HeadlessTest.h"
#include "toolkit/scene/KzLayerJson.h"
#include "toolkit/skeleton/KzAtlasPageHooks.h"
#include "toolkit/skeleton/KzSkeletonDataCache.h"

namespace scenetest {

inline std::string dataFile(const std::string& name) { return std::string(PETCARE_TEST_DATA) + "/" + name; }

class SceneFixture : public eng::test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        eng::FileUtils::instance().addSearchPath(PETCARE_TEST_DATA);
        KzAtlasPageHooks::install();
        scene_ = eng::Scene::create();
        runScene(scene_);
    }
    void TearDown() override {
        scene_->removeAllChildren();
        eng::AutoreleasePool::current().drain();
        KzSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
        HeadlessTest::TearDown();
    }
    // The layer built from data/`file`, on stage.
    KzLayerJson* load(const std::string& file) {
        KzLayerJson* layer = KzLayerJson::create(dataFile(file));
        if (layer) scene_->addChild(layer);
        return layer;
    }
    eng::Scene* scene_ = nullptr;
};

}  // namespace scenetest
