// Particle behaviour on a fixed 10 ms step: how many are born at a rate, the cap,
// death at the end of life, duration and auto-removal, gravity pulling down,
// radius mode circling and shrinking, free against grouped positions (pixels),
// one draw call for every particle, and seeded runs repeating exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/engine/particles/ParticleTestSupport.h"

namespace eng::test {
namespace {

// Runs particle systems on the virtual clock and reads the results back from the particle array,
// the screen pixels or the draw call counter. Each test takes a quiet configuration from the
// fixture, changes only the fields it is about, puts the system on stage and then advances time.
// Expected values follow from rate, speed or life multiplied by the time run, with tolerances that
// allow for the 10 ms step. Emission rates and position types are table-driven; the other
// behaviours have a test each.
struct RateCase {
    const char* name;
    float rate, seconds;
    int max;
    int expected;
};

class ParticleEmission : public ParticleTest, public ::testing::WithParamInterface<RateCase> {};

// The expected count is rate times seconds, cut at the cap: 200 a second for 0.25 s gives 50,
// while 500 a second for 1 s stops at 20. The life of 100 s from still() means that no death
// disturbs the count.
TEST_P(ParticleEmission, CountAfterSomeSecondsFollowsTheRateUpToTheCap) {
    const RateCase& c = GetParam();
    ParticleConfig cfg = still();
    cfg.emissionRate = c.rate;
    cfg.maxParticles = c.max;
    ParticleSystem* p = start(cfg);
    ASSERT_NE(p, nullptr);
    run(c.seconds);
    EXPECT_NEAR(static_cast<int>(p->getParticleCount()), c.expected, 1) << c.name;
    // The tolerance of one above would let the cap be exceeded by one; this check does not.
    EXPECT_LE(p->getParticleCount(), static_cast<size_t>(c.max));
}

// The row names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Rates, ParticleEmission,
                         ::testing::Values(RateCase{"tenPerSecondForHalfASecond", 10, 0.5f, 1000, 5},
                                           RateCase{"fiftyPerSecondForOneSecond", 50, 1, 1000, 50},
                                           RateCase{"fastBurstIsCapped", 500, 1, 20, 20},
                                           RateCase{"twoHundredForAQuarter", 200, 0.25f, 1000, 50}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLife) {
    ParticleConfig cfg = still();
    cfg.life = 0.5f;
    cfg.emissionRate = 100;
    // 100 births a second for 0.2 s make about 20 particles, which die between roughly 0.5 s and
    // 0.7 s.
    cfg.duration = 0.2f;
    ParticleSystem* p = start(cfg);
    ASSERT_NE(p, nullptr);
    run(0.3f);
    EXPECT_FALSE(p->isActive()) << "the duration is over";
    size_t born = p->getParticleCount();
    EXPECT_NEAR(static_cast<int>(born), 20, 1);
    // Now at 0.55 s: particles born in the first 0.05 s are past their half second, the later ones
    // are not.
    run(0.25f);
    EXPECT_LT(p->getParticleCount(), born) << "the first ones have lived half a second";
    EXPECT_GT(p->getParticleCount(), 0u) << "the last ones were born at 0.2 s";
    // Now at 0.75 s, past the last possible death at 0.7 s.
    run(0.2f);
    EXPECT_EQ(p->getParticleCount(), 0u);
}

TEST_F(ParticleTest, FinishedSystemRemovesItselfWhenAsked) {
    ParticleConfig cfg = still();
    cfg.life = 0.1f;
    // The last particle is gone after about 0.2 s, 0.1 s of births plus 0.1 s of life, so the run
    // of 0.5 s leaves ample margin.
    cfg.duration = 0.1f;
    cfg.emissionRate = 50;
    ParticleSystem* p = start(cfg);
    ASSERT_NE(p, nullptr);
    p->setAutoRemoveOnFinish(true);
    // Watches the system without keeping it alive. After the run p may dangle, so only the weak
    // reference is used.
    WeakRef<ParticleSystem> weak(p);
    run(0.5f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(weak.get(), nullptr) << "nobody else held it, so it is gone";
}

TEST_F(ParticleTest, StopAndResetControlBirths) {
    ParticleSystem* p = start(still());
    ASSERT_NE(p, nullptr);
    run(0.5f);
    p->stopSystem();
    size_t count = p->getParticleCount();
    run(0.5f);
    // An exact comparison is possible because a life of 100 s rules out deaths in this span.
    EXPECT_EQ(p->getParticleCount(), count) << "no births after stop, and nobody dies yet";
    p->resetSystem();
    EXPECT_EQ(p->getParticleCount(), 0u);
    EXPECT_TRUE(p->isActive());
    run(0.5f);
    // Births start again from an empty system: 10 a second for half a second gives 5.
    EXPECT_NEAR(static_cast<int>(p->getParticleCount()), 5, 1);
}

TEST_F(ParticleTest, GravityPullsParticlesDown) {
    ParticleConfig cfg = single();
    // From rest, one second at 100 points per second squared covers 0.5 * 100 * 1 = 50 points
    // downwards.
    cfg.gravity = Vec2(0, -100);
    ParticleSystem* p = start(cfg);
    ASSERT_NE(p, nullptr);
    run(1);
    ASSERT_EQ(p->getParticleCount(), 1u);
    const Particle& q = p->getParticles()[0];
    // Half of g t squared, give or take the step.
    EXPECT_NEAR(q.pos.y, -50, 2);
    EXPECT_FLOAT_EQ(q.pos.x, 0);
    // dir holds the velocity, not a unit vector, so after one second it has grown to the full 100.
    EXPECT_NEAR(q.dir.y, -100, 2);
}

TEST_F(ParticleTest, SpeedAndAngleSetTheDirection) {
    ParticleConfig cfg = single();
    cfg.speed = 100;
    // Degrees, with 180 pointing left: 100 points a second for one second ends near x = -100, and
    // y stays at 0 but for rounding.
    cfg.angle = 180;
    ParticleSystem* p = start(cfg);
    ASSERT_NE(p, nullptr);
    run(1);
    const Particle& q = p->getParticles()[0];
    EXPECT_NEAR(q.pos.x, -100, 2);
    EXPECT_NEAR(q.pos.y, 0, 0.01);
}

TEST_F(ParticleTest, RadiusModeCirclesTheEmitter) {
    ParticleConfig cfg = single();
    cfg.mode = EmitterMode::Radius;
    cfg.angle = 0;
    // Equal radii keep the distance constant over the whole life, so only the angle changes.
    cfg.maxRadius = cfg.minRadius = 50;
    cfg.rotatePerSecond = 90;
    ParticleSystem* p = start(cfg);
    ASSERT_NE(p, nullptr);
    // One step is needed for the particle to be born; before it there is no element 0 to read.
    frame(10);
    // Copied by value, because the run below moves this same particle.
    Vec2 first = p->getParticles()[0].pos;
    run(1);
    Vec2 later = p->getParticles()[0].pos;
    EXPECT_NEAR(first.length(), 50, 0.01);
    EXPECT_NEAR(later.length(), 50, 0.01);
    // A quarter turn, counter-clockwise, in one second.
    float turned = radiansToDegrees(std::atan2(first.cross(later), first.dot(later)));
    // The atan2 of cross and dot gives a signed angle, positive for counter-clockwise. One step
    // turns 0.9 degrees, so the tolerance covers a step more or less.
    EXPECT_NEAR(turned, 90, 1.5);
}

TEST_F(ParticleTest, RadiusModeShrinksTowardsTheMinimum) {
    ParticleConfig cfg = single();
    cfg.mode = EmitterMode::Radius;
    cfg.life = 2;
    cfg.maxRadius = 60;
    cfg.minRadius = 0;
    cfg.rotatePerSecond = 45;
    ParticleSystem* p = start(cfg);
    ASSERT_NE(p, nullptr);
    run(1);
    // The radius falls from 60 to 0 over a life of 2 s, so halfway through it is 30. One step
    // changes it by 0.3, within the tolerance.
    EXPECT_NEAR(p->getParticles()[0].radius, 30, 0.5);
}

struct PositionCase {
    const char* name;
    ParticlePositionType type;
    int litX;  // where the particle shows after the emitter moved from 60 to 180
};

class ParticlePositions : public ParticleTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(ParticlePositions, MovingTheEmitterMovesOnlyGroupedParticles) {
    ParticleConfig cfg = dotOf(Color4F(1, 0, 0, 1));
    ParticleSystem* p = start(cfg, 60, 128);
    ASSERT_NE(p, nullptr);
    // Set before the first frame, so the particle is already born under the type being tested.
    p->setPositionType(GetParam().type);
    frame(10);
    p->setPosition(180, 128);
    frame(10);
    Image img = screen();
    // The position where the particle must not show. Checking it as well rules out a particle
    // drawn at both places.
    int otherX = GetParam().litX == 60 ? 180 : 60;
    EXPECT_TRUE(pixelNear(at(img, GetParam().litX, 128), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(pixelNear(at(img, otherX, 128), Color4B(0, 0, 0, 255)));
}

// Free and relative agree here because the parent, the scene itself, does not move; the next test
// moves the parent.
INSTANTIATE_TEST_SUITE_P(Types, ParticlePositions,
                         ::testing::Values(PositionCase{"free", ParticlePositionType::Free, 60},
                                           PositionCase{"relative", ParticlePositionType::Relative, 60},
                                           PositionCase{"grouped", ParticlePositionType::Grouped, 180}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ParticleTest, RelativeParticlesFollowTheParentButNotTheEmitter) {
    ParticleConfig cfg = dotOf(Color4F(0, 1, 0, 1));
    Node* holder = Node::create();
    scene->addChild(holder);
    // Built by hand because start() would attach the system to the scene, and here it needs a
    // parent that can move.
    ParticleSystem* p = ParticleSystem::createWithConfig(cfg, dot());
    ASSERT_NE(p, nullptr);
    p->setPositionType(ParticlePositionType::Relative);
    p->setPosition(60, 128);
    holder->addChild(p);
    frame(10);
    // The emitter keeps its own position of 60 inside the holder, so the particle shows at 60 +
    // 100 = 160.
    holder->setPosition(100, 0);  // carries the particle to 160
    frame(10);
    EXPECT_TRUE(pixelNear(at(screen(), 160, 128), Color4B(0, 255, 0, 255)));
}

TEST_F(ParticleTest, EveryParticleGoesOutInOneDrawCall) {
    ParticleConfig cfg = still();
    cfg.emissionRate = 1000;
    cfg.sourcePositionVariance = Vec2(100, 100);
    ParticleSystem* p = start(cfg);
    ASSERT_NE(p, nullptr);
    run(0.3f);
    // 1000 a second for 0.3 s gives about 300; the lower bound makes sure that the single draw
    // call really carries many particles.
    ASSERT_GT(p->getParticleCount(), 250u);
    EXPECT_EQ(director().drawCallsLastFrame(), 1);
}

TEST_F(ParticleTest, ColourMovesFromStartToFinishOverTheLife) {
    ParticleConfig cfg = single();
    cfg.life = 1;
    cfg.startColor = Color4F(1, 0, 0, 1);
    cfg.finishColor = Color4F(0, 0, 1, 0);
    cfg.startSize = 10;
    cfg.finishSize = 30;
    ParticleSystem* p = start(cfg);
    ASSERT_NE(p, nullptr);
    // Half of the one-second life, so each value should be midway: red 1 to 0 gives 0.5, size 10
    // to 30 gives 20. A step changes colour by 0.01 and size by 0.2, both within tolerance.
    run(0.5f);
    const Particle& q = p->getParticles()[0];
    EXPECT_NEAR(q.color.r, 0.5f, 0.02f);
    EXPECT_NEAR(q.color.b, 0.5f, 0.02f);
    EXPECT_NEAR(q.color.a, 0.5f, 0.02f);
    EXPECT_NEAR(q.size, 20, 0.5f);
}

TEST_F(ParticleTest, SameSeedSameParticlesOtherSeedOthers) {
    ParticleConfig cfg = still();
    cfg.speed = 50;
    cfg.angleVariance = 180;
    cfg.speedVariance = 40;
    cfg.lifeVariance = 5;
    ParticleSystem* a = start(cfg);
    ParticleSystem* b = start(cfg);
    ParticleSystem* c = start(cfg);
    ASSERT_TRUE(a && b && c);
    // start() seeds all three with 42, so only c gets another seed, and it must do so before the
    // first step. a and b advance in the same frames, so they can match only if neither disturbs
    // the other's random sequence.
    c->setRandomSeed(7);
    run(1);
    // Must hold before the loop, which indexes b with the count of a.
    ASSERT_EQ(a->getParticleCount(), b->getParticleCount());
    bool allSame = true, anyDifferent = false;
    for (size_t i = 0; i < a->getParticleCount(); ++i) {
        allSame = allSame && a->getParticles()[i].pos == b->getParticles()[i].pos;
        // One differing position is enough; the other seed need not change every particle.
        anyDifferent = anyDifferent || a->getParticles()[i].pos != c->getParticles()[i].pos;
    }
    EXPECT_TRUE(allSame);
    EXPECT_TRUE(anyDifferent);
}

}  // namespace
}  // namespace eng::test
