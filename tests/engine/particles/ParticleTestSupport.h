// Shared set-up for the particle tests: the scene fixture (headless GL, director,
// virtual clock), a plain configuration that changes only what a test sets, and
// steps of exactly 10 ms.
#pragma once

#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/scene/SceneTestEnv.h"

namespace eng::test {

inline std::string particleData(const std::string& name) { return std::string(PETCARE_TEST_DATA) + "/" + name; }

class ParticleTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        scene = runEmptyScene();
    }
    // Long-lived, motionless, white, 4 points big, no variances: nothing happens
    // unless the test asks for it.
    static ParticleConfig still() {
        ParticleConfig c;
        c.maxParticles = 1000;
        c.life = 100;
        c.emissionRate = 10;
        c.speed = 0;
        c.startSize = 4;
        c.startColor = c.finishColor = Color4F(1, 1, 1, 1);
        return c;
    }
    // Exactly one particle, born on the first step.
    static ParticleConfig single() {
        ParticleConfig c = still();
        c.maxParticles = 1;
        c.emissionRate = 1000;
        return c;
    }
    // One 12-point particle of a colour, for pixel checks.
    static ParticleConfig dotOf(const Color4F& color) {
        ParticleConfig c = single();
        c.startSize = 12;
        c.startColor = c.finishColor = color;
        return c;
    }
    Texture2D* dot() { return director().getTextureCache()->addImage(particleData("dot.png")); }
    // On stage at (x, y), seeded.
    ParticleSystem* start(const ParticleConfig& c, float x = 128, float y = 128) {
        ParticleSystem* p = ParticleSystem::createWithConfig(c, dot());
        if (!p) return nullptr;
        p->setRandomSeed(42);
        p->setPosition(x, y);
        scene->addChild(p);
        return p;
    }
    void run(float seconds) { frames(static_cast<int>(seconds * 100 + 0.5f), 10); }

    Scene* scene = nullptr;
};

}  // namespace eng::test
