// The particle system drawn as one textured square per particle (its size, spin and colour),
// through the renderer's quads. Without a usable picture in the description it draws a soft
// round dot made in memory, so an effect never disappears for want of its texture.
#pragma once

#include <string>

#include "engine/base/Value.h"
#include "engine/scene/ParticleSystem.h"

namespace engine {

class ParticleSystemQuad : public ParticleSystem {
public:
    // Null and a log line when the file is missing or is not a property list.
    static ParticleSystemQuad* create(const std::string& plistFile);
    // From a description already read; `folder` is where its textureFileName is looked up first.
    static ParticleSystemQuad* create(const ValueMap& description, const std::string& folder = std::string());
    static ParticleSystemQuad* createWithConfig(const ParticleSystemConfig& config);

    bool initWithFile(const std::string& plistFile);
    bool initWithConfig(const ParticleSystemConfig& config);

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint32_t flags) override;

    // The picture used when a description gives none.
    static Texture2D* defaultTexture();
};

} // namespace engine
