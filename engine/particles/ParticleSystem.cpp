// ParticleSystem: loading, birth, motion, death and the one-submission draw.
#include "engine/particles/ParticleSystem.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PList.h"
#include "engine/particles/EmbeddedPicture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace eng {
namespace {

// Runs a particle emitter from loading to drawing. A list or a ready configuration passes through
// initWithConfig, which checks it, seeds the generator and resets the state. Each update then adds
// the births that are due, ages and moves the live particles, and drops the dead ones; draw turns
// the survivors into world-space quads. A particle keeps the emitter's place at birth apart from
// its own offset, and the position type decides how the two are joined again when drawing.
constexpr const char* kTag = "ParticleSystem";

float clamp01(float v) { return clampf(v, 0, 1); }

// Gives each channel its own random offset and clamps the sum to 0..1. A base of 0.9 with variance
// 0.3 and a draw of 0.5 gives 1.05, which becomes 1.
Color4F spread(const Color4F& base, const Color4F& var, ParticleRandom& r) {
    return Color4F(clamp01(base.r + var.r * r.signedUnit()), clamp01(base.g + var.g * r.signedUnit()),
                   clamp01(base.b + var.b * r.signedUnit()), clamp01(base.a + var.a * r.signedUnit()));
}

// Each system draws differently unless a test seeds it.
uint64_t defaultSeedCounter = 0;
uint64_t nextDefaultSeed() { return 0x9E3779B97F4A7C15ULL * ++defaultSeedCounter; }

// The picture beside the list (or on the search paths), else the one inside it.
Texture2D* textureFor(const ParticleConfig& c, const std::string& plistPath, const std::string& plistName) {
    TextureCache* cache = Director::instance().getTextureCache();
    if (!cache) {
        ENG_LOGW(kTag, "%s: no texture cache (director not initialised)", plistName.c_str());
        return nullptr;
    }
    if (!c.textureFileName.empty()) {
        std::string beside = FileUtils::folderOf(plistPath) + c.textureFileName;
        FileUtils& files = FileUtils::instance();
        const std::string& name = files.isFileExist(beside) ? beside : c.textureFileName;
        // A null from addImage does not end the search: control falls through to the picture
        // inside the list.
        if (Texture2D* t = files.isFileExist(name) ? cache->addImage(name) : nullptr) return t;
    }
    std::string why = "the file has no picture inside";
    if (!c.textureImageData.empty()) {
        // The same key serves the lookup and the later addImage, so a picture already cached under
        // it is not decoded again. Building it from the list's path keeps the pictures of
        // different lists apart.
        std::string key = plistPath + "#textureImageData";
        if (Texture2D* t = cache->textureForKey(key)) return t;
        Image image;
        // On failure the decoder's reason replaces the default text in `why` and ends up in the
        // warning below.
        if (decodeEmbeddedPicture(c.textureImageData, image, &why)) return cache->addImage(image, key);
    }
    ENG_LOGW(kTag, "%s: texture '%s' not found (%s); particles are drawn as plain squares", plistName.c_str(),
             c.textureFileName.c_str(), why.c_str());
    return nullptr;
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return createWith<ParticleSystem>([&](ParticleSystem* p) { return p->initWithFile(plistFile); });
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, Texture2D* texture) {
    return createWith<ParticleSystem>([&](ParticleSystem* p) { return p->initWithConfig(config, texture); });
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    std::string path = FileUtils::instance().fullPathForFilename(plistFile);
    if (path.empty()) {
        ENG_LOGW(kTag, "particle file not found: %s", plistFile.c_str());
        return false;
    }
    ParticleConfig config;
    std::string why;
    if (!ParticleConfig::fromDictionary(PList::readFile(path), config, &why)) {
        ENG_LOGW(kTag, "%s is not a usable particle file: %s", plistFile.c_str(), why.c_str());
        return false;
    }
    if (!initWithConfig(config, textureFor(config, path, plistFile))) return false;
    // Designer files place the emitter; the game usually moves it afterwards.
    setPosition(config.sourcePosition);
    return true;
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config, Texture2D* texture) {
    // Repeats limits that fromDictionary applies, because createWithConfig also takes
    // configurations filled in by code. It runs before any member changes, so a refusal leaves the
    // system as it was.
    if (config.maxParticles <= 0 || config.maxParticles > ParticleConfig::kMaxParticlesLimit || !(config.life >= 0)) {
        ENG_LOGW(kTag, "configuration refused: %d particles, life %g", config.maxParticles, config.life);
        return false;
    }
    config_ = config;
    texture_ = texture;
    blend_ = BlendFunc{config.blendSource, config.blendDestination};
    // Textures hold premultiplied pixels, so colours must be premultiplied too, and a
    // source factor of "source alpha" would apply the alpha twice.
    premultiplyColors_ = texture && texture->hasPremultipliedAlpha();
    if (premultiplyColors_ && blend_.src == GL_SRC_ALPHA) blend_.src = GL_ONE;
    // Initialising replaces the seed, so setRandomSeed has an effect only when called afterwards.
    random_.seed(nextDefaultSeed());
    // update never lets the count pass maxParticles, so births do not reallocate the vector.
    particles_.reserve(static_cast<size_t>(config.maxParticles));
    resetSystem();
    return true;
}

void ParticleSystem::restartDefaultSeeds() { defaultSeedCounter = 0; }

void ParticleSystem::setEmissionRate(float perSecond) {
    // The negated comparison also refuses NaN, and isfinite refuses infinity, which would make the
    // birth interval zero and keep the loop in update going until the system is full. Zero is
    // accepted and pauses births.
    if (!(perSecond >= 0) || !std::isfinite(perSecond)) {
        ENG_LOGW(kTag, "setEmissionRate: %g refused", perSecond);
        return;
    }
    config_.emissionRate = perSecond;
}

// Leaves the generator alone, so a restarted system carries on with its random sequence; call
// setRandomSeed as well to repeat the same particles.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // A cleanup (removal) forgets the update; a system added again must move again.
    if (!scheduler().hasUpdate(this)) scheduleUpdate();
}

// Gives the emitter's place in the space the position type measures in: world for Free, the
// parent's for Relative, and zero for Grouped, whose particles need no birth place. initParticle
// stores it at birth and draw asks for it again, so both must use the same space.
Vec2 ParticleSystem::emitterOrigin() const {
    switch (positionType_) {
        case ParticlePositionType::Free: return convertToWorldSpace(Vec2());
        case ParticlePositionType::Relative: return position_;
        case ParticlePositionType::Grouped: break;
    }
    return Vec2();
}

void ParticleSystem::addParticle() {
    particles_.emplace_back();
    initParticle(particles_.back());
}

// Draws a particle's starting values and turns each start and finish pair into a change per
// second, so moveParticle only has to add. Adding or removing a draw here shifts the later ones
// and changes what a seeded run produces.
void ParticleSystem::initParticle(Particle& p) {
    ParticleRandom& r = random_;
    const ParticleConfig& c = config_;
    // A variance larger than the life could give a negative time, which is cut to 0; such a
    // particle is dropped in the same update that made it.
    p.timeToLive = std::max(0.0f, c.life + c.lifeVariance * r.signedUnit());
    p.pos = Vec2(c.sourcePositionVariance.x * r.signedUnit(), c.sourcePositionVariance.y * r.signedUnit());
    p.startPos = emitterOrigin();
    float ttl = p.timeToLive > 0 ? p.timeToLive : 1;  // a particle with no life never changes

    Color4F start = spread(c.startColor, c.startColorVariance, r);
    Color4F end = spread(c.finishColor, c.finishColorVariance, r);
    p.color = start;
    // A channel going from 1 to 0 over a life of 2 seconds changes by -0.5 a second.
    p.deltaColor =
        Color4F((end.r - start.r) / ttl, (end.g - start.g) / ttl, (end.b - start.b) / ttl, (end.a - start.a) / ttl);
    p.size = std::max(0.0f, c.startSize + c.startSizeVariance * r.signedUnit());
    // The marker is compared exactly, so only -1 itself means "same as start". The drawn start
    // size is then reused, deltaSize is 0 and finishSizeVariance is ignored.
    float endSize = c.finishSize == ParticleConfig::kSameAsStart
                        ? p.size
                        : std::max(0.0f, c.finishSize + c.finishSizeVariance * r.signedUnit());
    p.deltaSize = (endSize - p.size) / ttl;
    p.spin = c.startSpin + c.startSpinVariance * r.signedUnit();
    float endSpin = c.endSpin + c.endSpinVariance * r.signedUnit();
    p.deltaSpin = (endSpin - p.spin) / ttl;

    float a = degreesToRadians(c.angle + c.angleVariance * r.signedUnit());
    if (c.mode == EmitterMode::Gravity) {
        float speed = c.speed + c.speedVariance * r.signedUnit();
        p.dir = Vec2(std::cos(a), std::sin(a)) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVariance * r.signedUnit();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * r.signedUnit();
    } else {
        float startRadius = c.maxRadius + c.maxRadiusVariance * r.signedUnit();
        float endRadius = c.minRadius + c.minRadiusVariance * r.signedUnit();
        p.radius = startRadius;
        // Negative when the circle shrinks: from 100 to 0 in 2 seconds is -50 a second.
        p.deltaRadius = (endRadius - startRadius) / ttl;
        p.angle = a;
        // Stored in radians, despite the field's name, so moveParticle can add it straight to the
        // angle.
        p.degreesPerSecond = degreesToRadians(c.rotatePerSecond + c.rotatePerSecondVariance * r.signedUnit());
        // Replaces the position drawn above, so sourcePositionVariance has no effect in radius
        // mode.
        p.pos = Vec2(-std::cos(a), -std::sin(a)) * p.radius;
    }
}

void ParticleSystem::moveParticle(Particle& p, float dt) {
    if (config_.mode == EmitterMode::Gravity) {
        Vec2 radial = p.pos.normalized();  // zero at the emitter itself
        // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        Vec2 tangential(-radial.y, radial.x);
        // Velocity changes first and the position uses the new one. With gravity -10 and a step of
        // 0.1 from rest, the velocity becomes -1 and the particle moves by -0.1 in this same step.
        p.dir += (radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity) * dt;
        p.pos += p.dir * dt;
    } else {
        // The designer tools place radius-mode particles opposite their angle.
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = Vec2(-std::cos(p.angle), -std::sin(p.angle)) * p.radius;
    }
    p.color.r = clamp01(p.color.r + p.deltaColor.r * dt);
    p.color.g = clamp01(p.color.g + p.deltaColor.g * dt);
    p.color.b = clamp01(p.color.b + p.deltaColor.b * dt);
    p.color.a = clamp01(p.color.a + p.deltaColor.a * dt);
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.spin += p.deltaSpin * dt;
}

// Births come before the ageing pass, so a new particle already loses dt of life and moves once in
// the update that creates it.
void ParticleSystem::update(float dt) {
    if (active_ && config_.emissionRate > 0) {
        float interval = 1.0f / config_.emissionRate;
        size_t max = static_cast<size_t>(config_.maxParticles);
        // Time spent full does not pile up into a burst later.
        if (particles_.size() < max) emitCounter_ += dt;
        // The remainder is carried over so that the rate holds across uneven frames. At 10 a
        // second the interval is 0.1; a step of 0.25 makes two particles and leaves 0.05 for the
        // next update.
        while (particles_.size() < max && emitCounter_ >= interval) {
            addParticle();
            emitCounter_ -= interval;
        }
        elapsed_ += dt;
        // Checked after the births, so the step that passes the duration still emits. Particles
        // already alive are left to finish.
        if (config_.duration != ParticleConfig::kForever && elapsed_ > config_.duration) stopSystem();
    }
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            moveParticle(p, dt);
            ++i;
        } else {
            // The last particle fills the gap, which avoids shifting the rest but changes their
            // order. The index stays put because the particle moved here has not been stepped yet.
            p = particles_.back();
            particles_.pop_back();
        }
    }
    if (!active_ && particles_.empty() && autoRemove_ && parent_) {
        // Lives to the end of the frame, as the scheduler is still inside our update.
        retain();
        autorelease();
        removeFromParentAndCleanup(true);
    }
}

Vec2 ParticleSystem::drawPosition(const Particle& p, const AffineTransform& worldToNode, const Vec2& origin) const {
    switch (positionType_) {
        case ParticlePositionType::Free: return worldToNode.apply(p.startPos + p.pos);
        // Undoes the emitter's movement since birth. Born at parent x 10 with an offset of 5, a
        // particle is drawn at 5 + (10 - 30) = -15 once the emitter stands at 30, which is still
        // 15 in the parent.
        case ParticlePositionType::Relative: return p.pos + (p.startPos - origin);
        case ParticlePositionType::Grouped: break;
    }
    return p.pos;
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t displayedOpacity) {
    if (particles_.empty()) return;
    AffineTransform worldToNode = toWorld.inverted();
    Vec2 origin = emitterOrigin();
    quads_.clear();
    for (const Particle& p : particles_) {
        Vec2 c = drawPosition(p, worldToNode, origin);
        float half = p.size / 2;
        // Spin is clockwise, like node rotation.
        float rad = -degreesToRadians(p.spin);
        Vec2 ex = Vec2(half, 0).rotated(rad), ey = Vec2(0, half).rotated(rad);
        Color4B col = p.color.toColor4B();
        // Adding 127 before dividing rounds to nearest: alpha 200 at opacity 128 gives 100.
        col.a = static_cast<uint8_t>((col.a * unsigned(displayedOpacity) + 127) / 255);
        if (premultiplyColors_) {
            // Uses the alpha already reduced by the opacity, so fading the node dims the colour
            // channels too. Multiplying before that step would leave them too bright.
            auto m = [&](uint8_t v) { return static_cast<uint8_t>((v * unsigned(col.a) + 127) / 255); };
            col = Color4B(m(col.r), m(col.g), m(col.b), col.a);
        }
        // Corners are worked out in node space and only then transformed, so the node's scale and
        // rotation apply to the quad as well as to its centre.
        auto corner = [&](const Vec2& q, float u, float v) {
            Vec2 w = toWorld.apply(q);
            return Vertex{w.x, w.y, col, u, v};
        };
        quads_.push_back(Quad{corner(c - ex - ey, 0, 1), corner(c + ex - ey, 1, 1), corner(c - ex + ey, 0, 0),
                              corner(c + ex + ey, 1, 0)});
    }
    renderer.drawQuads(quads_.data(), static_cast<int>(quads_.size()), texture_.get(), blend_,
                       texture_ ? ShaderProgram::TextureColor : ShaderProgram::Color);
}

}  // namespace eng
