#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

float randomMinus1To1() { return Random::instance().nextFloat(-1.f, 1.f); }
float radians(float degrees) { return degrees * float(M_PI) / 180.f; }
float unit(float v) { return clampf(v, 0.f, 1.f); }

Color4F varied(const Color4F& base, const Color4F& variance) {
    return Color4F(unit(base.r + variance.r * randomMinus1To1()), unit(base.g + variance.g * randomMinus1To1()),
                   unit(base.b + variance.b * randomMinus1To1()), unit(base.a + variance.a * randomMinus1To1()));
}

} // namespace

ParticleSystem::~ParticleSystem() {
    if (texture_) texture_->release();
}

bool ParticleSystem::initWithConfig(const ParticleSystemConfig& config) {
    if (!init()) return false;
    config_ = config;
    particles_.reserve(size_t(std::max(0, config_.maxParticles)));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    scheduleUpdate();
    return true;
}

void ParticleSystem::setTotalParticles(int count) {
    config_.maxParticles = std::max(0, count);
    if (particles_.size() > size_t(config_.maxParticles)) particles_.resize(size_t(config_.maxParticles));
}

void ParticleSystem::setTexture(Texture2D* texture) {
    if (texture == texture_) return;
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::addParticle() {
    const ParticleSystemConfig& c = config_;
    Particle p;
    p.timeToLive = std::max(0.f, c.lifespan + c.lifespanVariance * randomMinus1To1());
    p.pos = Vec2(c.sourcePosition.x + c.sourcePositionVariance.x * randomMinus1To1(),
                 c.sourcePosition.y + c.sourcePositionVariance.y * randomMinus1To1());
    p.color = varied(c.startColor, c.startColorVariance);
    const Color4F end = varied(c.finishColor, c.finishColorVariance);
    const float life = p.timeToLive > 0 ? p.timeToLive : 1.f;
    p.deltaColor = Color4F((end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                           (end.a - p.color.a) / life);
    p.size = std::max(0.f, c.startSize + c.startSizeVariance * randomMinus1To1());
    const float endSize = std::max(0.f, c.finishSize + c.finishSizeVariance * randomMinus1To1());
    p.deltaSize = (endSize - p.size) / life;
    p.rotation = c.rotationStart + c.rotationStartVariance * randomMinus1To1();
    const float endRotation = c.rotationEnd + c.rotationEndVariance * randomMinus1To1();
    p.deltaRotation = (endRotation - p.rotation) / life;
    if (positionType_ == PositionType::FREE) p.startPos = getNodeToWorldTransform().apply(Vec2());

    const float a = radians(c.angle + c.angleVariance * randomMinus1To1());
    if (c.mode == ParticleSystemConfig::Mode::GRAVITY) {
        const float speed = c.speed + c.speedVariance * randomMinus1To1();
        p.dir = Vec2(std::cos(a) * speed, std::sin(a) * speed);
        p.radialAccel = c.radialAccel + c.radialAccelVariance * randomMinus1To1();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * randomMinus1To1();
        if (c.rotationIsDir) p.rotation = -std::atan2(p.dir.y, p.dir.x) * 180.f / float(M_PI);
    } else {
        p.radius = c.startRadius + c.startRadiusVariance * randomMinus1To1();
        const float endRadius = c.endRadius + c.endRadiusVariance * randomMinus1To1();
        p.deltaRadius = (endRadius - p.radius) / life;
        p.angle = a;
        p.degreesPerSecond = radians(c.rotatePerSecond + c.rotatePerSecondVariance * randomMinus1To1());
    }
    particles_.push_back(p);
}

bool ParticleSystem::stepParticle(Particle& p, float dt) {
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) return false;
    if (config_.mode == ParticleSystemConfig::Mode::GRAVITY) {
        const Vec2 offset = p.pos - config_.sourcePosition;
        const float len = std::hypot(offset.x, offset.y);
        Vec2 radial = len > 0 ? Vec2(offset.x / len, offset.y / len) : Vec2();
        const Vec2 tangential(-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel);
        radial = radial * p.radialAccel;
        p.dir = p.dir + (radial + tangential + config_.gravity) * dt;
        p.pos = p.pos + p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = config_.sourcePosition + Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    p.color = Color4F(unit(p.color.r + p.deltaColor.r * dt), unit(p.color.g + p.deltaColor.g * dt),
                      unit(p.color.b + p.deltaColor.b * dt), unit(p.color.a + p.deltaColor.a * dt));
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
    return true;
}

void ParticleSystem::update(float dt) {
    if (active_ && config_.emissionRate > 0) {
        const float rate = 1.f / config_.emissionRate;
        if (particles_.size() < size_t(config_.maxParticles)) emitCounter_ += dt;
        while (particles_.size() < size_t(config_.maxParticles) && emitCounter_ > rate) {
            addParticle();
            emitCounter_ -= rate;
        }
        elapsed_ += dt;
        if (config_.duration >= 0 && config_.duration < elapsed_) stopSystem();
    } else if (active_) {
        elapsed_ += dt;
        if (config_.duration >= 0 && config_.duration < elapsed_) stopSystem();
    }
    // Step and drop the dead, keeping the others in emission order.
    size_t kept = 0;
    for (size_t i = 0; i < particles_.size(); ++i)
        if (stepParticle(particles_[i], dt)) particles_[kept++] = particles_[i];
    particles_.resize(kept);

    if (!active_ && particles_.empty() && autoRemoveOnFinish_) {
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}

} // namespace engine
