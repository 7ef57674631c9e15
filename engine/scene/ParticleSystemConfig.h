// The description of a particle effect in the particle-designer plist format. Every key has a
// default, so a file that leaves keys out still makes a working effect:
//   maxParticles 100 (at most kMaxParticles); duration -1 (emits for ever); particleLifespan 1;
//   emissionRate maxParticles / lifespan; start size 32, finish size = start size (a finish of
//   -1 too); start colour opaque white, finish colour = start colour; blend source alpha / one
//   minus source alpha (a factor that is not a 32-bit whole number keeps that default);
//   emitterType 0 (gravity); every other number 0.
// A file that is missing or does not parse gives no configuration and one log line.
#pragma once

#include <optional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Value.h"

namespace engine {

class Texture2D;

struct ParticleSystemConfig {
    enum class Mode { GRAVITY = 0, RADIUS = 1 };
    // The most particles a description may ask for; a larger count is read as this one.
    static constexpr int kMaxParticles = 10000;

    int maxParticles = 100;
    float duration = -1;  // seconds; negative: for ever
    float emissionRate = 0;
    float lifespan = 1, lifespanVariance = 0;
    float angle = 0, angleVariance = 0;  // degrees, counter-clockwise from +x
    Vec2 sourcePosition, sourcePositionVariance;
    Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color4F finishColor{1, 1, 1, 1}, finishColorVariance{0, 0, 0, 0};
    float startSize = 32, startSizeVariance = 0;
    float finishSize = 32, finishSizeVariance = 0;
    float rotationStart = 0, rotationStartVariance = 0;  // spin, degrees
    float rotationEnd = 0, rotationEndVariance = 0;
    BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    Mode mode = Mode::GRAVITY;

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;
    bool rotationIsDir = false;

    // Radius mode.
    float startRadius = 0, startRadiusVariance = 0;
    float endRadius = 0, endRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    std::string textureFileName;
    std::string textureImageData;  // base64 of a (usually gzip-compressed) PNG
    std::string folder;            // of the plist, where textureFileName is looked up first

    static std::optional<ParticleSystemConfig> fromFile(const std::string& plist);
    static ParticleSystemConfig fromValueMap(const ValueMap& map, const std::string& folder);

    // The effect's picture: textureFileName beside the plist or through the search paths, else
    // the inline picture. Null (and a log line) when neither gives one; the texture cache owns it.
    Texture2D* loadTexture() const;
};

} // namespace engine
