// libFuzzer target: any bytes as a designer particle list; whatever configuration
// is accepted must simulate for a second (births, motion, deaths) without trapping,
// whatever numbers it holds, and an embedded picture must decode or fail cleanly.
// No GL: the system runs with no texture and no drawing.
#include <cstddef>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/io/PList.h"
#include "engine/particles/EmbeddedPicture.h"
#include "engine/particles/ParticleSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (eng::setLogLevel(eng::LogLevel::Error), true);
    (void)quiet;
    eng::Value dict = eng::PList::readBuffer(reinterpret_cast<const char*>(data), size, "fuzz");
    eng::ParticleConfig config;
    if (!eng::ParticleConfig::fromDictionary(dict, config, nullptr)) return 0;
    if (!config.textureImageData.empty()) {
        eng::Image picture;
        (void)eng::decodeEmbeddedPicture(config.textureImageData, picture, nullptr);
    }
    // Keep each run short: the cap is part of what is checked, not its size.
    if (config.maxParticles > 2000) config.maxParticles = 2000;
    {
        eng::RefPtr<eng::ParticleSystem> p(eng::ParticleSystem::createWithConfig(config, nullptr));
        if (p)
            for (int i = 0; i < 60; ++i) p->update(1.0f / 60);
    }
    eng::AutoreleasePool::current().drain();
    return 0;
}
