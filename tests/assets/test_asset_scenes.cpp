// Every scene file of the manifest, built by the game's own scene loader on a
// headless screen: it loads without a single warning (every picture, skeleton
// and widget kind understood), registers each key its page looks up as the
// kind of node the page asks for, holds the timelines the manifest lists, and
// puts something on the screen. With PETCARE_SCENE_SHOTS set to a folder, each
// scene's screen is saved there as <scene>.png for a look.
// Depends on the test harness, KzLayerJson and the manifest reader.
// Never writes into assets/.
#include <cstdlib>
#include <string>

#include "engine/scene/Scene.h"
#include "tests/assets/AssetManifest.h"
#include "tests/harness/HeadlessTest.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"
#include "toolkit/skeleton/KzAtlasPageHooks.h"
#include "toolkit/widgets/KzButton.h"

namespace assetcheck {
namespace {

class SceneFiles : public eng::test::HeadlessTest {
protected:
    // The design area itself, so design points are pixels.
    eng::Size screenSize() const override { return eng::Size(768, 1363); }
    void SetUp() override {
        HeadlessTest::SetUp();
        KzAtlasPageHooks::install();
        ASSERT_TRUE(manifest_.load(repoAssetsFolder()));
        scene_ = eng::Scene::create();
        runScene(scene_);
    }
    void TearDown() override {
        scene_->removeAllChildren();
        HeadlessTest::TearDown();
    }
    AssetManifest manifest_;
    eng::Scene* scene_ = nullptr;
};

// Whether the node under `key` is of the widget kind the page asks for.
bool hasKind(KzLayerJson* layer, const std::string& key, const std::string& kind) {
    if (kind == "Button") return layer->getSubButtonByKey(key) != nullptr;
    if (kind == "ImageView") return layer->getSubSpriteByKey(key) != nullptr;
    if (kind == "Panel") return layer->getSubLayerByKey(key) != nullptr;
    if (kind == "Label") return layer->getSubLabelByKey(key) != nullptr;
    if (kind == "QmSpineView") return layer->getSubSkeletonByKey(key) != nullptr;
    return false;
}

bool anyVisiblePixel(const eng::Image& shot) {
    const auto& d = shot.data();
    for (size_t i = 0; i + 3 < d.size(); i += 4)
        if (d[i] > 16 || d[i + 1] > 16 || d[i + 2] > 16) return true;
    return false;
}

TEST_F(SceneFiles, EverySceneBuildsCleanlyWithTheKeysItsPageLooksUp) {
    auto scenes = manifest_.ofKind("scene");
    ASSERT_FALSE(scenes.empty()) << "the manifest lists no scene";
    const char* shots = std::getenv("PETCARE_SCENE_SHOTS");
    FaultList faults;
    for (const ManifestEntry* e : scenes) {
        SCOPED_TRACE(e->path);
        captureWarnings();
        size_t before = warnings().size();
        KzLayerJson* layer = KzLayerJson::create(e->path);
        if (!layer || layer->getSubNodeCount() == 0) {
            faults.add(e->path, "builds no nodes");
            continue;
        }
        scene_->addChild(layer);
        frames(2);
        for (size_t i = before; i < warnings().size(); ++i) faults.add(e->path, "warned: " + warnings()[i]);
        // kept in locals: items() of a temporary would dangle inside the loop
        const nlohmann::json keys = e->details.value("keys", nlohmann::json::object());
        const nlohmann::json timelines = e->details.value("animations", nlohmann::json::array());
        for (const auto& [key, kind] : keys.items())
            if (!hasKind(layer, key, kind.get<std::string>()))
                faults.add(e->path, "key '" + key + "' is not a " + kind.get<std::string>());
        for (const auto& name : timelines)
            if (layer->getAnimationDuration(name.get<std::string>()) <= 0)
                faults.add(e->path, "timeline '" + name.get<std::string>() + "' has no length");
        if (!anyVisiblePixel(screenshot())) faults.add(e->path, "shows nothing");
        if (shots) {
            std::string base = e->path.substr(e->path.rfind('/') + 1);
            saveScreenshot(std::string(shots) + "/" + base.substr(0, base.size() - 5) + ".png");
        }
        layer->removeFromParent();
        frames(1);
    }
    EXPECT_TRUE(faults.empty()) << faults.report();
}

}  // namespace
}  // namespace assetcheck
