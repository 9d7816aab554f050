// P002_page3: perfume mist and the spraying bottle.
#include "pages/spa/P002_page3.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/particles/ParticleSystem.h"
#include "toolkit/nodes/KzSprite.h"

namespace {

// Gives a perfume bottle its mist and its spraying look, both attached to the bottle passed in.
// The two effects are independent, and the action tag lets a repeated PlayAnimation replace its
// own loop.
constexpr int kAnimationTag = 4712;

// Start and end colours of bottles 1 to 4.
const eng::Color4F kMist[4] = {{0, 1, 0, 1}, {50 / 255.0f, 1, 0, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}};

}  // namespace

eng::ParticleSystem* P002_page3::addPerfumeParticle(eng::Node* bottle, int k) {
    if (!bottle || k < 1 || k > 4) return nullptr;
    eng::ParticleSystem* file = eng::ParticleSystem::create("particles/Perfume_" + std::to_string(k) + ".plist");
    if (!file) return nullptr;
    // The file's mist in the bottle's own colour.
    eng::ParticleConfig config = file->getConfig();
    // Only the start and end colours change; the other settings and the texture come from the
    // loaded file, whose own particle system is never added to the bottle.
    config.startColor = config.finishColor = kMist[k - 1];
    eng::ParticleSystem* p = eng::ParticleSystem::createWithConfig(config, file->getTexture());
    if (!p) return nullptr;
    const eng::Size s = bottle->getContentSize();
    // For a bottle 60 wide and 200 high this is (-120, 190), left of the bottle and near its top.
    p->setPosition(-2 * s.width, s.height - 10);
    bottle->addChild(p, 1000, kParticleTag);
    return p;
}

void P002_page3::PlayAnimation(KzSprite* bottle, int id) {
    if (!bottle) return;
    const std::string still = "game/P002/tool_" + std::to_string(id) + ".png";
    const std::string spray = "game/P002/tool_" + std::to_string(id) + "s.png";
    // Without this a second call would leave two loops swapping pictures against each other.
    bottle->stopActionByTag(kAnimationTag);
    // The file names are captured by value because the loop outlives this call.
    eng::Action* frames = eng::RepeatForever::create(
        eng::Sequence::create(eng::CallFuncN::create([still](eng::Node* n) {
                                  if (auto* s = dynamic_cast<KzSprite*>(n)) s->loadSpriteTexture(still, false);
                              }),
                              eng::DelayTime::create(0.3f), eng::CallFuncN::create([spray](eng::Node* n) {
                                  if (auto* s = dynamic_cast<KzSprite*>(n)) s->loadSpriteTexture(spray, false);
                              }),
                              eng::DelayTime::create(0.3f)));
    frames->setTag(kAnimationTag);
    bottle->runAction(frames);
}
