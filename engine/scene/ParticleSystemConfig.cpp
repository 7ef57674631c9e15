#include "engine/scene/ParticleSystemConfig.h"

#include "engine/base/Log.h"
#include "engine/platform/Base64.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Inflate.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

float number(const ValueMap& map, const char* key, float fallback) {
    auto it = map.find(key);
    if (it == map.end() || it->second.isNull()) return fallback;
    return it->second.asFloat();
}

std::string text(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? std::string() : it->second.asString();
}

bool has(const ValueMap& map, const char* key) { return map.count(key) != 0; }

// The particle count, truncated and held to [0, kMaxParticles]; not a number gives 0. The
// emitter sets aside room for every particle up front, so a count is bounded here.
int particleCount(float v) {
    if (v >= float(ParticleSystemConfig::kMaxParticles)) return ParticleSystemConfig::kMaxParticles;
    return v >= 1 ? int(v) : 0;
}

// A GL blend factor: a whole number that fits 32 bits unsigned, else the fallback.
uint32_t blendFactor(const ValueMap& map, const char* key, uint32_t fallback) {
    const double v = number(map, key, float(fallback));
    return v >= 0 && v < 4294967296.0 ? uint32_t(v) : fallback;
}

Color4F color(const ValueMap& map, const std::string& prefix, const Color4F& fallback) {
    return Color4F(number(map, (prefix + "Red").c_str(), fallback.r),
                   number(map, (prefix + "Green").c_str(), fallback.g),
                   number(map, (prefix + "Blue").c_str(), fallback.b),
                   number(map, (prefix + "Alpha").c_str(), fallback.a));
}

} // namespace

ParticleSystemConfig ParticleSystemConfig::fromValueMap(const ValueMap& map, const std::string& folder) {
    ParticleSystemConfig c;
    c.folder = folder;
    c.maxParticles = particleCount(number(map, "maxParticles", float(c.maxParticles)));
    c.duration = number(map, "duration", c.duration);
    c.lifespan = number(map, "particleLifespan", c.lifespan);
    c.lifespanVariance = number(map, "particleLifespanVariance", 0);
    c.emissionRate = has(map, "emissionRate")
                         ? number(map, "emissionRate", 0)
                         : (c.lifespan > 0 ? float(c.maxParticles) / c.lifespan : float(c.maxParticles));
    c.angle = number(map, "angle", 0);
    c.angleVariance = number(map, "angleVariance", 0);
    c.sourcePosition = Vec2(number(map, "sourcePositionx", 0), number(map, "sourcePositiony", 0));
    c.sourcePositionVariance = Vec2(number(map, "sourcePositionVariancex", 0),
                                    number(map, "sourcePositionVariancey", 0));
    c.startColor = color(map, "startColor", c.startColor);
    c.startColorVariance = color(map, "startColorVariance", c.startColorVariance);
    c.finishColor = color(map, "finishColor", c.startColor);
    c.finishColorVariance = color(map, "finishColorVariance", c.finishColorVariance);
    c.startSize = number(map, "startParticleSize", c.startSize);
    c.startSizeVariance = number(map, "startParticleSizeVariance", 0);
    c.finishSize = number(map, "finishParticleSize", -1);
    if (c.finishSize < 0) c.finishSize = c.startSize;
    c.finishSizeVariance = number(map, "finishParticleSizeVariance", 0);
    c.rotationStart = number(map, "rotationStart", 0);
    c.rotationStartVariance = number(map, "rotationStartVariance", 0);
    c.rotationEnd = number(map, "rotationEnd", c.rotationStart);
    c.rotationEndVariance = number(map, "rotationEndVariance", 0);
    if (has(map, "blendFuncSource") || has(map, "blendFuncDestination")) {
        c.blend.src = blendFactor(map, "blendFuncSource", c.blend.src);
        c.blend.dst = blendFactor(map, "blendFuncDestination", c.blend.dst);
    }
    const float emitterType = number(map, "emitterType", 0);  // 1 (or 1.x) is radius mode
    c.mode = emitterType >= 1 && emitterType < 2 ? Mode::RADIUS : Mode::GRAVITY;

    c.gravity = Vec2(number(map, "gravityx", 0), number(map, "gravityy", 0));
    c.speed = number(map, "speed", 0);
    c.speedVariance = number(map, "speedVariance", 0);
    c.radialAccel = number(map, "radialAcceleration", 0);
    c.radialAccelVariance = number(map, "radialAccelVariance", 0);
    c.tangentialAccel = number(map, "tangentialAcceleration", 0);
    c.tangentialAccelVariance = number(map, "tangentialAccelVariance", 0);
    c.rotationIsDir = number(map, "rotationIsDir", 0) != 0;

    c.startRadius = number(map, "maxRadius", 0);
    c.startRadiusVariance = number(map, "maxRadiusVariance", 0);
    c.endRadius = number(map, "minRadius", 0);
    c.endRadiusVariance = number(map, "minRadiusVariance", 0);
    c.rotatePerSecond = number(map, "rotatePerSecond", 0);
    c.rotatePerSecondVariance = number(map, "rotatePerSecondVariance", 0);

    c.textureFileName = text(map, "textureFileName");
    c.textureImageData = text(map, "textureImageData");
    return c;
}

std::optional<ParticleSystemConfig> ParticleSystemConfig::fromFile(const std::string& plist) {
    FileUtils* files = FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(plist);
    if (full.empty()) {
        log("ParticleSystem: no particle file \"%s\"", plist.c_str());
        return std::nullopt;
    }
    ValueMap map = files->getValueMapFromFile(full);
    if (map.empty()) {
        log("ParticleSystem: \"%s\" is not a particle description", plist.c_str());
        return std::nullopt;
    }
    const size_t slash = full.rfind('/');
    return fromValueMap(map, slash == std::string::npos ? std::string() : full.substr(0, slash + 1));
}

Texture2D* ParticleSystemConfig::loadTexture() const {
    TextureCache* cache = TextureCache::getInstance();
    FileUtils* files = FileUtils::getInstance();
    if (!textureFileName.empty()) {
        std::string path;
        if (!FileUtils::isAbsolutePath(textureFileName) && files->isFileExist(folder + textureFileName))
            path = folder + textureFileName;
        else if (files->isFileExist(textureFileName))
            path = files->fullPathForFilename(textureFileName);
        if (!path.empty()) {
            if (Texture2D* t = cache->addImage(path)) return t;
        }
    }
    if (!textureImageData.empty()) {
        const std::string key = folder + (textureFileName.empty() ? "particle#inline" : textureFileName);
        if (Texture2D* t = cache->getTextureForKey(key)) return t;
        std::string packed, bytes;
        if (!Base64::decode(textureImageData, packed)) {
            log("ParticleSystem: textureImageData is not base64");
            return nullptr;
        }
        // Designers store the picture gzip-compressed; take it raw when it is not.
        if (!inflateData(packed, bytes)) bytes = packed;
        Image image;
        if (!image.initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) {
            log("ParticleSystem: textureImageData is not a picture");
            return nullptr;
        }
        return cache->addImage(&image, key);
    }
    log("ParticleSystem: no picture (\"%s\")", textureFileName.c_str());
    return nullptr;
}

} // namespace engine
