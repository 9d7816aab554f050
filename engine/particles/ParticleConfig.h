// What a particle emitter does, as the usual particle-designer property list
// describes it: emitter kind (gravity or radius), counts, rates and lifetimes,
// colours, sizes and spins with their variances, the blend function and the
// texture's file name. Reading a dictionary checks every number it relies on.
// Depends on eng::Value only; loads no texture and knows nothing of nodes.
#pragma once

#include <GLES2/gl2.h>

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/io/Value.h"

namespace eng {

enum class EmitterMode { Gravity = 0, Radius = 1 };

struct ParticleConfig {
    static constexpr float kForever = -1;      // duration
    static constexpr float kSameAsStart = -1;  // finish size
    static constexpr int kMaxParticlesLimit = 100000;

    EmitterMode mode = EmitterMode::Gravity;
    int maxParticles = 100;
    float duration = kForever;  // seconds of emission
    float emissionRate = 10;    // particles per second
    Vec2 sourcePosition, sourcePositionVariance;
    float life = 1, lifeVariance = 0;
    float angle = 90, angleVariance = 0;  // degrees, counter-clockwise from +x

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;

    // Radius mode: particles circle the emitter while the radius goes from max to min.
    float maxRadius = 0, maxRadiusVariance = 0;
    float minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;  // degrees

    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F finishColor, finishColorVariance{0, 0, 0, 0};
    float startSize = 16, startSizeVariance = 0;
    float finishSize = kSameAsStart, finishSizeVariance = 0;
    float startSpin = 0, startSpinVariance = 0;  // degrees, clockwise like node rotation
    float endSpin = 0, endSpinVariance = 0;

    GLenum blendSource = GL_ONE, blendDestination = GL_ONE_MINUS_SRC_ALPHA;
    std::string textureFileName;
    std::string textureImageData;  // base64 picture inside the file, used when the file is missing

    // False, with the reason in `why`, when the dictionary is not a particle list
    // or a number makes no sense (no particles, negative life, unknown blend enum).
    static bool fromDictionary(const Value& dict, ParticleConfig& out, std::string* why);
};

}  // namespace eng
