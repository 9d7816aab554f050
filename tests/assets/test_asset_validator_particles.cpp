// Every particle file of the manifest loads as the engine's particle system on a
// headless GL context, finds its texture (the one the manifest names) and emits
// particles once it runs.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/GLContext.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "tests/assets/ValidatorTest.h"

namespace assetcheck {
namespace {

class AssetValidatorParticles : public ValidatorTest {
protected:
    void SetUp() override {
        ValidatorTest::SetUp();
        // One context for the binary: the director keeps the renderer it made on it.
        static std::unique_ptr<eng::GLContext> context = eng::GLContext::createHeadless(64, 64);
        ASSERT_TRUE(context) << "no headless GL context (EGL_PLATFORM=surfaceless?)";
        context->makeCurrent();
        eng::Director& d = eng::Director::instance();
        if (!d.isInitialized()) {
            ASSERT_TRUE(d.init(eng::Size(64, 64)));
        }
    }
    void TearDown() override { eng::Director::instance().reset(); }
};

TEST_F(AssetValidatorParticles, ParticleFilesLoadFindTheirTextureAndEmit) {
    FaultList faults;
    for (const ManifestEntry* e : entriesOf("particles")) {
        eng::RefPtr<eng::ParticleSystem> system(eng::ParticleSystem::create(e->path));
        if (!system) {
            faults.add(e->path, "does not load as a particle system");
            continue;
        }
        std::string texture = e->details.value("texture", "");
        if (texture.empty() || !eng::FileUtils::instance().isFileExist(manifest().fullPath(texture)))
            faults.add(e->path, "its texture is missing: " + texture);
        if (!system->getTexture()) faults.add(e->path, "loaded without a texture");
        for (int i = 0; i < 30; ++i) system->update(1.0f / 60);
        if (system->getParticleCount() == 0) faults.add(e->path, "emits nothing in half a second");
    }
    EXPECT_TRUE(faults.empty()) << faults.report();
}

}  // namespace
}  // namespace assetcheck
