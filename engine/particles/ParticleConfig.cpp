// ParticleConfig: the property-list keys and the checks on them. Missing keys keep
// the defaults above, as designer files leave out what they do not use.
#include "engine/particles/ParticleConfig.h"

#include <cmath>

namespace eng {
namespace {

// Turns a designer property list into a checked ParticleConfig. Tables pair each key with a member
// pointer, and fromDictionary walks them over a fresh config, so a missing key falls back to the
// value already in the field. Counts, emitter kind, life and blend factors are then checked, and
// the result reaches the caller only when all those checks pass.
float num(const Value& d, const char* key, float def) {
    const Value* v = d.find(key);
    return v ? v->asFloat(def) : def;
}

// Builds four keys from one prefix, such as "startColorRed" to "startColorAlpha". Each channel
// falls back on its own, so a list that gives only the alpha keeps the default red, green and
// blue.
Color4F color(const Value& d, const std::string& prefix, const Color4F& def) {
    return Color4F(num(d, (prefix + "Red").c_str(), def.r), num(d, (prefix + "Green").c_str(), def.g),
                   num(d, (prefix + "Blue").c_str(), def.b), num(d, (prefix + "Alpha").c_str(), def.a));
}

// Keys read as they stand; a missing key keeps the default of ParticleConfig.
struct FloatKey {
    const char* key;
    // A pointer to member, so one loop can fill differently named fields. It is applied with
    // c.*k.field.
    float ParticleConfig::*field;
};
// Several keys differ from the field they fill: "rotationStart" goes to startSpin and
// "particleLifespan" to life. A plain float that needs no check of its own can be added with one
// row here.
const FloatKey kFloatKeys[] = {
    {"duration", &ParticleConfig::duration},
    {"particleLifespan", &ParticleConfig::life},
    {"particleLifespanVariance", &ParticleConfig::lifeVariance},
    {"angle", &ParticleConfig::angle},
    {"angleVariance", &ParticleConfig::angleVariance},
    {"speed", &ParticleConfig::speed},
    {"speedVariance", &ParticleConfig::speedVariance},
    {"radialAcceleration", &ParticleConfig::radialAccel},
    {"radialAccelVariance", &ParticleConfig::radialAccelVariance},
    {"tangentialAcceleration", &ParticleConfig::tangentialAccel},
    {"tangentialAccelVariance", &ParticleConfig::tangentialAccelVariance},
    {"maxRadius", &ParticleConfig::maxRadius},
    {"maxRadiusVariance", &ParticleConfig::maxRadiusVariance},
    {"minRadius", &ParticleConfig::minRadius},
    {"minRadiusVariance", &ParticleConfig::minRadiusVariance},
    {"rotatePerSecond", &ParticleConfig::rotatePerSecond},
    {"rotatePerSecondVariance", &ParticleConfig::rotatePerSecondVariance},
    {"startParticleSize", &ParticleConfig::startSize},
    {"startParticleSizeVariance", &ParticleConfig::startSizeVariance},
    {"finishParticleSize", &ParticleConfig::finishSize},
    {"finishParticleSizeVariance", &ParticleConfig::finishSizeVariance},
    {"rotationStart", &ParticleConfig::startSpin},
    {"rotationStartVariance", &ParticleConfig::startSpinVariance},
    {"rotationEnd", &ParticleConfig::endSpin},
    {"rotationEndVariance", &ParticleConfig::endSpinVariance},
};

struct PointKey {
    const char *x, *y;
    Vec2 ParticleConfig::*field;
};
const PointKey kPointKeys[] = {
    {"sourcePositionx", "sourcePositiony", &ParticleConfig::sourcePosition},
    {"sourcePositionVariancex", "sourcePositionVariancey", &ParticleConfig::sourcePositionVariance},
    {"gravityx", "gravityy", &ParticleConfig::gravity},
};

struct ColorKey {
    const char* prefix;
    Color4F ParticleConfig::*field;
};
const ColorKey kColorKeys[] = {
    {"startColor", &ParticleConfig::startColor},
    {"startColorVariance", &ParticleConfig::startColorVariance},
    {"finishColor", &ParticleConfig::finishColor},
    {"finishColorVariance", &ParticleConfig::finishColorVariance},
};

// The factors a list may name for either side of the blend. Any other number makes fromDictionary
// refuse the list, so it never gets as far as the cast to GLenum.
bool isBlendFactor(int v) {
    switch (v) {
        case GL_ZERO:
        case GL_ONE:
        case GL_SRC_COLOR:
        case GL_ONE_MINUS_SRC_COLOR:
        case GL_SRC_ALPHA:
        case GL_ONE_MINUS_SRC_ALPHA:
        case GL_DST_ALPHA:
        case GL_ONE_MINUS_DST_ALPHA:
        case GL_DST_COLOR:
        case GL_ONE_MINUS_DST_COLOR:
        case GL_SRC_ALPHA_SATURATE: return true;
        default: return false;
    }
}

bool fail(std::string* why, const std::string& text) {
    // The caller may pass null when it does not want the reason.
    if (why) *why = text;
    return false;
}

}  // namespace

bool ParticleConfig::fromDictionary(const Value& d, ParticleConfig& out, std::string* why) {
    if (!d.isDictionary() || !d.has("maxParticles")) return fail(why, "no \"maxParticles\": not a particle list");
    // Starts from the struct's defaults rather than from what `out` holds, so nothing of an
    // earlier configuration shows through where keys are missing.
    ParticleConfig c;
    c.maxParticles = d["maxParticles"].asInt(0);
    // The upper limit matters as much as the lower one: ParticleSystem reserves room for this many
    // particles at once.
    if (c.maxParticles <= 0 || c.maxParticles > kMaxParticlesLimit)
        return fail(why, "maxParticles " + d["maxParticles"].asString() + " is outside 1.." +
                             std::to_string(kMaxParticlesLimit));
    int type = d["emitterType"].asInt(0);
    if (type != 0 && type != 1) return fail(why, "emitterType " + std::to_string(type) + " is neither 0 nor 1");
    // The cast relies on the check above, since 0 and 1 are the values of Gravity and Radius.
    c.mode = static_cast<EmitterMode>(type);
    for (const FloatKey& k : kFloatKeys) c.*k.field = num(d, k.key, c.*k.field);
    for (const PointKey& k : kPointKeys) {
        // The reference still holds the defaults while the new vector is built, so a list with
        // only "gravityy" keeps the default x.
        Vec2& v = c.*k.field;
        v = Vec2(num(d, k.x, v.x), num(d, k.y, v.y));
    }
    for (const ColorKey& k : kColorKeys) c.*k.field = color(d, k.prefix, c.*k.field);
    // Written as a negated comparison because NaN fails every comparison, so !(life >= 0) refuses
    // it as well as negative numbers. Infinity passes that test and needs isfinite.
    if (!(c.life >= 0) || !std::isfinite(c.life)) return fail(why, "particleLifespan must be 0 or more");
    float rate = num(d, "emissionRate", 0);
    // Without a positive "emissionRate" the rate is the one that keeps about maxParticles alive:
    // 100 particles living 2 seconds give 50 births a second. The inner test avoids dividing by a
    // zero life.
    c.emissionRate = rate > 0 ? rate : (c.life > 0 ? c.maxParticles / c.life : 0);

    int src = d["blendFuncSource"].asInt(static_cast<int>(c.blendSource));
    int dst = d["blendFuncDestination"].asInt(static_cast<int>(c.blendDestination));
    if (!isBlendFactor(src) || !isBlendFactor(dst))
        return fail(why, "blend function " + std::to_string(src) + "/" + std::to_string(dst) + " is not a GL factor");
    c.blendSource = static_cast<GLenum>(src);
    c.blendDestination = static_cast<GLenum>(dst);
    c.textureFileName = d["textureFileName"].asString();
    c.textureImageData = d["textureImageData"].asString();
    // Written last, so a refused list leaves the caller's configuration untouched.
    out = c;
    return true;
}

}  // namespace eng
