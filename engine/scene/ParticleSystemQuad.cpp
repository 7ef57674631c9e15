#include "engine/scene/ParticleSystemQuad.h"

#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

template <typename Init>
ParticleSystemQuad* make(Init init) {
    auto* system = new ParticleSystemQuad();
    if (!init(system)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

uint8_t byte(float v) { return uint8_t(std::lround(clampf(v, 0.f, 1.f) * 255.f)); }

} // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    return make([&](ParticleSystemQuad* s) { return s->initWithFile(plistFile); });
}

ParticleSystemQuad* ParticleSystemQuad::create(const ValueMap& description, const std::string& folder) {
    if (description.empty()) {
        log("ParticleSystem: empty particle description");
        return nullptr;
    }
    return createWithConfig(ParticleSystemConfig::fromValueMap(description, folder));
}

ParticleSystemQuad* ParticleSystemQuad::createWithConfig(const ParticleSystemConfig& config) {
    return make([&](ParticleSystemQuad* s) { return s->initWithConfig(config); });
}

bool ParticleSystemQuad::initWithFile(const std::string& plistFile) {
    std::optional<ParticleSystemConfig> config = ParticleSystemConfig::fromFile(plistFile);
    return config && initWithConfig(*config);
}

bool ParticleSystemQuad::initWithConfig(const ParticleSystemConfig& config) {
    if (!ParticleSystem::initWithConfig(config)) return false;
    Texture2D* texture = nullptr;
    if (!config.textureFileName.empty() || !config.textureImageData.empty()) texture = config.loadTexture();
    setTexture(texture ? texture : defaultTexture());
    return texture_ != nullptr;
}

Texture2D* ParticleSystemQuad::defaultTexture() {
    static const char* key = "engine#particle-dot";
    TextureCache* cache = TextureCache::getInstance();
    if (Texture2D* t = cache->getTextureForKey(key)) return t;
    // A 32 x 32 white dot fading out towards its rim.
    constexpr int n = 32;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float d = std::hypot(float(x) + 0.5f - n / 2.f, float(y) + 0.5f - n / 2.f) / (n / 2.f);
            const size_t i = size_t(y * n + x) * 4;
            px[i] = px[i + 1] = px[i + 2] = 255;
            px[i + 3] = byte(1.f - d * d);
        }
    Image image;
    if (!image.initWithRawData(px.data(), n, n)) return nullptr;
    return cache->addImage(&image, key);
}

void ParticleSystemQuad::draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint32_t) {
    if (!renderer || !texture_ || particles_.empty()) return;
    const float tw = float(texture_->getPixelsWide()), th = float(texture_->getPixelsHigh());
    const Vec2 worldOrigin = nodeToWorld.apply(Vec2());
    const float opacity = float(displayedOpacity_) / 255.f;
    QuadCommand quad;
    quad.node = this;
    quad.texture = texture_;
    quad.textureRect = Rect(0, 0, tw, th);
    quad.blend = config_.blend;
    for (const Particle& p : particles_) {
        const float half = p.size / 2;
        const float r = -p.rotation * float(M_PI) / 180.f;  // clockwise on screen
        const float cr = std::cos(r), sr = std::sin(r);
        const Vec2 corner[4] = {{-half, -half}, {half, -half}, {-half, half}, {half, half}};
        for (int i = 0; i < 4; ++i) {
            const Vec2 local(p.pos.x + corner[i].x * cr - corner[i].y * sr, p.pos.y + corner[i].x * sr + corner[i].y * cr);
            if (positionType_ == PositionType::FREE) {
                // Emitted particles stay where they were emitted: only the linear part moves them.
                const Vec2 moved = nodeToWorld.apply(local) - worldOrigin;
                quad.corners[i] = p.startPos + moved;
            } else {
                quad.corners[i] = nodeToWorld.apply(local);
            }
        }
        const Color4B c(byte(p.color.r), byte(p.color.g), byte(p.color.b), byte(p.color.a * opacity));
        for (auto& corner : quad.colors) corner = c;
        renderer->addQuad(getGlobalZOrder(), quad);
    }
}

} // namespace engine
