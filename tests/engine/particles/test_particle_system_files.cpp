// Particle systems from designer property lists: every key lands in the
// configuration, the texture is found beside the list and the blend is adjusted
// for its premultiplied pixels, a picture carried inside the file, the default
// rate, and one specific log line (and null) for each kind of bad file.
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/particles/ParticleTestSupport.h"
#include "tests/harness/LogCapture.h"

namespace eng::test {
namespace {

// Runs designer files through ParticleSystem::create and checks what comes out: the configuration
// read by getConfig, the texture, the blend and the log. Where a step needs no file, the test
// hands a dictionary to ParticleConfig::fromDictionary or a built configuration to
// createWithConfig instead. Failures fall into two tables: faults in the list give null, while a
// lost picture leaves a working system without a texture. A LogCapture has to exist before the
// call it watches, and exact counts of one also catch a line logged twice.
TEST_F(ParticleTest, DesignerFileFillsTheConfiguration) {
    ParticleSystem* p = ParticleSystem::create(particleData("gravity.plist"));
    ASSERT_NE(p, nullptr);
    const ParticleConfig& c = p->getConfig();
    EXPECT_EQ(c.maxParticles, 40);
    EXPECT_EQ(c.duration, ParticleConfig::kForever);
    EXPECT_EQ(c.mode, EmitterMode::Gravity);
    EXPECT_FLOAT_EQ(c.angle, 90);
    EXPECT_FLOAT_EQ(c.angleVariance, 10);
    EXPECT_FLOAT_EQ(c.speed, 120);
    EXPECT_FLOAT_EQ(c.speedVariance, 20);
    EXPECT_EQ(c.gravity, Vec2(0, -300));
    EXPECT_FLOAT_EQ(c.radialAccel, 5);
    EXPECT_FLOAT_EQ(c.radialAccelVariance, 1);
    EXPECT_FLOAT_EQ(c.tangentialAccel, 7);
    EXPECT_FLOAT_EQ(c.tangentialAccelVariance, 2);
    EXPECT_EQ(c.sourcePositionVariance, Vec2(6, 0));
    EXPECT_EQ(p->getPosition(), Vec2(30, 40)) << "the file places the emitter";
    EXPECT_FLOAT_EQ(c.life, 2);
    EXPECT_FLOAT_EQ(c.lifeVariance, 0.5f);
    EXPECT_FLOAT_EQ(c.startSize, 12);
    // The file's request to keep the size is stored as a marker and not resolved to 12 here; the
    // next test checks its effect on live particles.
    EXPECT_EQ(c.finishSize, ParticleConfig::kSameAsStart);
    EXPECT_FLOAT_EQ(c.startSpin, 10);
    EXPECT_FLOAT_EQ(c.endSpin, 90);
    EXPECT_EQ(c.startColor, Color4F(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(c.finishColor, Color4F(0, 0, 1, 0));
    // 40 particles over a lifespan of 2 seconds give 20 a second; the lifespan variance of 0.5
    // plays no part.
    EXPECT_FLOAT_EQ(c.emissionRate, 20) << "no emissionRate: maxParticles / particleLifespan";
    EXPECT_EQ(c.textureFileName, "dot.png");
    ASSERT_NE(p->getTexture(), nullptr) << "dot.png lies beside the list";
    // Additive source-alpha blending on a premultiplied texture becomes (one, one).
    EXPECT_EQ(p->getBlendFunc(), (BlendFunc{GL_ONE, GL_ONE}));
}

TEST_F(ParticleTest, FinishSizeOfMinusOneKeepsTheStartSize) {
    ParticleSystem* p = ParticleSystem::create(particleData("gravity.plist"));
    ASSERT_NE(p, nullptr);
    p->setRandomSeed(3);
    scene->addChild(p);
    run(0.5f);
    // With no live particle the loop below would pass without checking anything.
    ASSERT_GT(p->getParticleCount(), 0u);
    for (const Particle& q : p->getParticles()) EXPECT_FLOAT_EQ(q.deltaSize, 0);
}

TEST(ParticleConfigTest, RadiusKeysAndExplicitRateAreRead) {
    Value d = Value::dictionary();
    d.set("maxParticles", 30);
    d.set("particleLifespan", 2.0);
    d.set("emitterType", 1);
    d.set("maxRadius", 80.0);
    d.set("maxRadiusVariance", 4.0);
    d.set("minRadius", 10.0);
    d.set("minRadiusVariance", 2.0);
    d.set("rotatePerSecond", 45.0);
    d.set("rotatePerSecondVariance", 5.0);
    ParticleConfig c;
    ASSERT_TRUE(ParticleConfig::fromDictionary(d, c, nullptr));
    EXPECT_EQ(c.mode, EmitterMode::Radius);
    EXPECT_FLOAT_EQ(c.maxRadius, 80);
    EXPECT_FLOAT_EQ(c.maxRadiusVariance, 4);
    EXPECT_FLOAT_EQ(c.minRadius, 10);
    EXPECT_FLOAT_EQ(c.minRadiusVariance, 2);
    EXPECT_FLOAT_EQ(c.rotatePerSecond, 45);
    EXPECT_FLOAT_EQ(c.rotatePerSecondVariance, 5);
    // No rate was given yet, so 30 particles over 2 seconds give 15.
    EXPECT_FLOAT_EQ(c.emissionRate, 15);
    // c still holds the derived 15, so the second read also shows that an explicit rate replaces
    // it.
    d.set("emissionRate", 4.0);
    ASSERT_TRUE(ParticleConfig::fromDictionary(d, c, nullptr));
    EXPECT_FLOAT_EQ(c.emissionRate, 4);
}

// One unusable list. The name becomes the test's suffix, so it must be unique and hold only
// letters, digits and underscores.
struct BadFileCase {
    const char* name;
    const char* file;
    const char* logged;
};

// WithParamInterface adds GetParam without a second testing::Test base, which TestWithParam would
// bring in beside the one from ParticleTest.
class ParticleBadFile : public ParticleTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(ParticleBadFile, GivesNullAndSaysWhy) {
    LogCapture log;
    EXPECT_EQ(ParticleSystem::create(particleData(GetParam().file)), nullptr);
    EXPECT_EQ(log.count("ParticleSystem", {GetParam().logged}), 1) << GetParam().logged;
}

// The cases go deeper one by one: no file, unreadable XML, a readable list without the key, a key
// out of range, and last a bad blend value.
INSTANTIATE_TEST_SUITE_P(
    Files, ParticleBadFile,
    ::testing::Values(BadFileCase{"missing", "nothing_here.plist", "particle file not found"},
                      BadFileCase{"brokenXml", "broken.plist", "not a particle list"},
                      BadFileCase{"notParticles", "not_particles.plist", "no \"maxParticles\""},
                      BadFileCase{"noParticles", "no_particles.plist", "maxParticles 0 is outside 1..100000"},
                      BadFileCase{"badBlend", "bad_blend.plist", "blend function 12345/1 is not a GL factor"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ParticleTest, PictureInsideTheFileIsUsedWhenNoFileHasIt) {
    ParticleSystem* p = ParticleSystem::create(particleData("embedded.plist"));
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->getTexture(), nullptr);
    EXPECT_EQ(p->getTexture()->pixelsWide(), 8);
    Image pixels = p->getTexture()->readImage();
    ASSERT_FALSE(pixels.empty());
    EXPECT_TRUE(pixelNear(pixels.pixel(4, 4), Color4B(255, 0, 0, 255)));
    // Compares pointers, not pixels: a second load must hand back the same texture object, not
    // decode an equal one.
    EXPECT_EQ(ParticleSystem::create(particleData("embedded.plist"))->getTexture(), p->getTexture())
        << "the decoded picture is cached with the file";
}

struct NoPictureCase {
    const char* name;
    const char* file;
    const char* logged;
};

class ParticleNoPicture : public ParticleTest, public ::testing::WithParamInterface<NoPictureCase> {};

TEST_P(ParticleNoPicture, StillEmitsPlainSquaresAndSaysWhy) {
    LogCapture log;
    ParticleSystem* p = ParticleSystem::create(particleData(GetParam().file));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getTexture(), nullptr);
    EXPECT_EQ(log.count("ParticleSystem", {GetParam().logged}), 1) << GetParam().logged;
    p->setPosition(128, 128);
    scene->addChild(p);
    run(0.2f);
    EXPECT_GT(p->getParticleCount(), 0u);
    // A particle count alone would pass with nothing drawn; one draw call shows that the
    // untextured squares reach the renderer.
    EXPECT_EQ(director().drawCallsLastFrame(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ParticleNoPicture,
    ::testing::Values(NoPictureCase{"missingFile", "missing_texture.plist",
                                    "texture 'nothere.png' not found (the file has no picture inside)"},
                      NoPictureCase{"brokenInside", "embedded_bad.plist",
                                    "texture 'absent.png' not found (textureImageData is not base64)"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ParticleTest, NonsenseConfigurationIsRefused) {
    LogCapture log;
    ParticleConfig c = still();
    // A configuration built in code does not pass through fromDictionary, so createWithConfig has
    // to refuse a zero count itself.
    c.maxParticles = 0;
    EXPECT_EQ(ParticleSystem::createWithConfig(c, nullptr), nullptr);
    EXPECT_EQ(log.count("ParticleSystem", {"configuration refused: 0 particles"}), 1);
}

}  // namespace
}  // namespace eng::test
