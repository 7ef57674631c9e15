// A particle emitter node simulated from a ParticleSystemConfig: gravity mode (direction,
// speed, gravity, radial and tangential acceleration) or radius mode (particles circling the
// source while their radius moves from start to end). Particles live in design units.
//
// Position types: FREE (the default) leaves emitted particles where they were emitted when the
// node moves; RELATIVE and GROUPED carry them with the node. The node's scale, rotation and
// parents' transforms apply to the particles' offsets in every mode.
//
// The simulation runs in the node's per-frame update, so it only advances while the node runs.
// With auto-remove on, the node removes itself (with cleanup) on the first update after its
// emission is over and no particle is alive; an endless emitter never does until stopped.
// Random numbers come from engine::Random.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystemConfig.h"

namespace engine {

class Texture2D;

class ParticleSystem : public Node {
public:
    enum class PositionType { FREE, RELATIVE, GROUPED };
    static constexpr float DURATION_INFINITY = -1;

    struct Particle {
        Vec2 pos;        // from the source, design units
        Vec2 startPos;   // FREE: the emitter's world origin at emission; else unused
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;  // degrees, clockwise
        float timeToLive = 0;
        // gravity mode
        Vec2 dir;
        float radialAccel = 0, tangentialAccel = 0;
        // radius mode
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };

    ParticleSystem() = default;
    ~ParticleSystem() override;
    bool initWithConfig(const ParticleSystemConfig& config);

    void update(float dt) override;

    // Emission stops; living particles run out their lives.
    void stopSystem();
    // Emission starts again from the beginning; living particles are dropped.
    void resetSystem();
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& getParticles() const { return particles_; }
    float getElapsed() const { return elapsed_; }

    void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }

    ParticleSystemConfig& config() { return config_; }
    const ParticleSystemConfig& config() const { return config_; }
    void setDuration(float seconds) { config_.duration = seconds; }
    float getDuration() const { return config_.duration; }
    void setEmissionRate(float perSecond) { config_.emissionRate = perSecond; }
    float getEmissionRate() const { return config_.emissionRate; }
    void setTotalParticles(int count);
    int getTotalParticles() const { return config_.maxParticles; }
    void setSourcePosition(const Vec2& p) { config_.sourcePosition = p; }
    const Vec2& getSourcePosition() const { return config_.sourcePosition; }
    void setBlendFunc(const BlendFunc& blend) { config_.blend = blend; }
    const BlendFunc& getBlendFunc() const { return config_.blend; }

    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }

protected:
    void addParticle();
    bool stepParticle(Particle& p, float dt);

    ParticleSystemConfig config_;
    std::vector<Particle> particles_;
    Texture2D* texture_ = nullptr;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    PositionType positionType_ = PositionType::FREE;
    float elapsed_ = 0;
    float emitCounter_ = 0;
};

} // namespace engine
