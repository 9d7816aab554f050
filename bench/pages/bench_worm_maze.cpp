// The cost of the worm maze's physics per frame: one Box2D step (8 velocity,
// 1 position iterations) of the maze's world and the nodes moved to their
// bodies, with the worm resting and with the worm pulled round by a mouse joint
// (200 x its mass, 5 Hz, 0.7) along a circle that presses it into the walls.
#include <benchmark/benchmark.h>

#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_mouse_joint.h>
#include <box2d/b2_world.h>

#include "bench/common/HeadlessEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "pages/care/P001_Froceps_Game.h"

namespace {

void BM_WormMazeStep(benchmark::State& state) {
    using namespace eng;
    host::Runtime runtime;
    const std::string scratch = benchsupport::startHeadlessEngine(state, runtime, 540, 960);
    if (scratch.empty()) return;
    Scene* scene = Scene::create();
    P001_Froceps_Game* game = P001_Froceps_Game::create();
    b2Body* wormBody = game ? game->getWormBody() : nullptr;
    if (!wormBody) {
        state.SkipWithError("the maze has no worm body");
        return;
    }
    scene->addChild(game);
    Director::instance().runWithScene(scene);
    const bool pulled = state.range(0) != 0;
    b2MouseJoint* joint = nullptr;
    const b2Vec2 home = wormBody->GetPosition();
    if (pulled) {
        b2MouseJointDef def;
        def.bodyA = game->getGroundBody();
        def.bodyB = wormBody;
        def.target = home;
        def.maxForce = P001_Froceps_Game::kForcePerMass * wormBody->GetMass();
        b2LinearStiffness(def.stiffness, def.damping, P001_Froceps_Game::kJointHertz, P001_Froceps_Game::kJointDamping,
                          def.bodyA, def.bodyB);
        def.collideConnected = true;
        joint = static_cast<b2MouseJoint*>(game->getWorld()->CreateJoint(&def));
    }
    float t = 0;
    for (auto _ : state) {
        if (joint) {
            // a circle of 3 m round the start cell: through the walls around it
            t += 1.0f / 60;
            joint->SetTarget(home + b2Vec2(3 * std::cos(t * 3), 3 * std::sin(t * 3)));
        }
        game->update(1.0f / 60);
    }
    state.counters["bodies"] = static_cast<double>(game->getWorld()->GetBodyCount());
    Director::instance().reset();
    host::removeTempFolder(scratch);
}

BENCHMARK(BM_WormMazeStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
