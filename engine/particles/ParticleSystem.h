// A particle emitter node: particles born at a rate around the emitter, moved by
// gravity, speed and radial/tangential acceleration (gravity mode) or circling it
// with a shrinking radius (radius mode), fading from a start to a finish colour,
// size and spin, and dying at the end of their life. All live particles go to the
// renderer as quads in one submission. Positions are free (particles stay where
// they were born in the world), relative (they stay in the parent's space when the
// emitter moves inside it) or grouped (they move with the emitter).
// Depends on Node, the PList reader, the director's texture cache, EmbeddedPicture and
// ParticleConfig. Random numbers come from the system's own seedable generator.
// Never reads files while updating or drawing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleRandom.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace eng {

class Texture2D;

enum class ParticlePositionType { Free, Relative, Grouped };

struct Particle {
    Vec2 pos;       // from the emitter's origin at birth
    Vec2 startPos;  // the emitter at birth: world point (free) or parent point (relative)
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float spin = 0, deltaSpin = 0;  // degrees
    float timeToLive = 0;
    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0, tangentialAccel = 0;
    // Radius mode.
    float angle = 0, degreesPerSecond = 0;  // radians, radians per second
    float radius = 0, deltaRadius = 0;
};

class ParticleSystem : public Node {
public:
    // From a designer property list; the texture is looked up beside the list first.
    // Null, with a log line, when the file is missing or is not a usable particle list.
    static ParticleSystem* create(const std::string& plistFile);
    // Null, with a log line, when the configuration makes no sense. A null texture
    // draws plain coloured squares.
    static ParticleSystem* createWithConfig(const ParticleConfig& config, Texture2D* texture);
    bool initWithFile(const std::string& plistFile);
    bool initWithConfig(const ParticleConfig& config, Texture2D* texture);

    // Emission starts again from zero elapsed time; live particles are removed.
    void resetSystem();
    // No more births; live particles finish their lives.
    void stopSystem();
    bool isActive() const { return active_; }
    // Removed from its parent once stopped (or done) and empty.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    void setPositionType(ParticlePositionType t) { positionType_ = t; }
    ParticlePositionType getPositionType() const { return positionType_; }
    void setRandomSeed(uint64_t seed) { random_.seed(seed); }
    // Systems made from now on draw the same sequence of seeds as after launch, so
    // a test run draws the same particles whatever ran before it in the process.
    static void restartDefaultSeeds();

    const ParticleConfig& getConfig() const { return config_; }
    // Changes take effect for particles born afterwards; maxParticles is fixed.
    void setEmissionRate(float perSecond);
    void setDuration(float seconds) { config_.duration = seconds; }
    void setGravity(const Vec2& g) { config_.gravity = g; }
    void setBlendFunc(const BlendFunc& b) { blend_ = b; }
    BlendFunc getBlendFunc() const { return blend_; }
    Texture2D* getTexture() const { return texture_.get(); }

    size_t getParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& getParticles() const { return particles_; }
    float getElapsed() const { return elapsed_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t displayedOpacity) override;

protected:
    ENG_CREATABLE
    ParticleSystem() = default;

private:
    void addParticle();
    void initParticle(Particle& p);
    void moveParticle(Particle& p, float dt);
    Vec2 emitterOrigin() const;  // where startPos is measured for the position type
    // The particle's centre in this node's space, for drawing.
    Vec2 drawPosition(const Particle& p, const AffineTransform& worldToNode, const Vec2& origin) const;

    ParticleConfig config_;
    RefPtr<Texture2D> texture_;
    BlendFunc blend_;
    bool premultiplyColors_ = false;
    ParticleRandom random_;
    std::vector<Particle> particles_;
    std::vector<Quad> quads_;  // reused from frame to frame
    ParticlePositionType positionType_ = ParticlePositionType::Free;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
    bool autoRemove_ = false;
};

}  // namespace eng
