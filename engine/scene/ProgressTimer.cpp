#include "engine/scene/ProgressTimer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        delete timer;
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

ProgressTimer::~ProgressTimer() {
    if (sprite_) sprite_->release();
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!init()) return false;
    if (!sprite) {
        log("ProgressTimer: no sprite");
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite == sprite_) return;
    if (sprite) sprite->retain();
    if (sprite_) sprite_->release();
    sprite_ = sprite;
    setContentSize(sprite_ ? sprite_->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = clampf(percentage, 0.f, 100.f); }

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = Vec2(clampf(midpoint.x, 0.f, 1.f), clampf(midpoint.y, 0.f, 1.f));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    barChangeRate_ = Vec2(clampf(rate.x, 0.f, 1.f), clampf(rate.y, 0.f, 1.f));
}

Rect ProgressTimer::visibleFraction() const {
    const float alpha = percentage_ / 100.f;
    // Along a changing axis the visible length is alpha; along a fixed one it is 1.
    const float lenX = 1 - barChangeRate_.x + barChangeRate_.x * alpha;
    const float lenY = 1 - barChangeRate_.y + barChangeRate_.y * alpha;
    auto span = [](float mid, float len) {
        float lo = mid - len / 2, hi = mid + len / 2;
        if (lo < 0) { hi -= lo; lo = 0; }
        if (hi > 1) { lo -= hi - 1; hi = 1; }
        return std::make_pair(std::max(0.f, lo), std::min(1.f, hi));
    };
    const auto [x0, x1] = span(midpoint_.x, lenX);
    const auto [y0, y1] = span(midpoint_.y, lenY);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint32_t) {
    if (!renderer || !sprite_ || !sprite_->getTexture()) return;
    Rect f = type_ == Type::BAR ? visibleFraction() : Rect(0, 0, percentage_ > 0 ? 1.f : 0.f, 1);
    if (reverse_ && type_ == Type::BAR) {
        // Mirrored about the midpoint's axes.
        f.origin.x = barChangeRate_.x > 0 ? 1 - f.origin.x - f.size.width : f.origin.x;
        f.origin.y = barChangeRate_.y > 0 ? 1 - f.origin.y - f.size.height : f.origin.y;
    }
    if (f.size.width <= 0 || f.size.height <= 0) return;
    const Rect& px = sprite_->getTextureRectInPixels();
    const bool turned = sprite_->isTextureRectRotated();
    if (turned) f = Rect(0, 0, 1, 1);
    // The picture's fractions in texture order (x left to right, y top to bottom), mirrored
    // where the sprite is flipped.
    float tx0 = f.origin.x, tx1 = f.origin.x + f.size.width;
    float ty0 = 1 - (f.origin.y + f.size.height), ty1 = 1 - f.origin.y;
    if (sprite_->isFlippedX()) { const float a = 1 - tx1, b = 1 - tx0; tx0 = a; tx1 = b; }
    if (sprite_->isFlippedY()) { const float a = 1 - ty1, b = 1 - ty0; ty0 = a; ty1 = b; }
    QuadCommand quad;
    quad.node = this;
    quad.texture = sprite_->getTexture();
    quad.rotated = turned;
    quad.flippedX = sprite_->isFlippedX();
    quad.flippedY = sprite_->isFlippedY();
    quad.textureRect = turned ? px
                              : Rect(px.origin.x + tx0 * px.size.width, px.origin.y + ty0 * px.size.height,
                                     (tx1 - tx0) * px.size.width, (ty1 - ty0) * px.size.height);
    const Size& size = getContentSize();
    const Vec2 lo(f.origin.x * size.width, f.origin.y * size.height);
    const Vec2 hi((f.origin.x + f.size.width) * size.width, (f.origin.y + f.size.height) * size.height);
    quad.corners[0] = nodeToWorld.apply(lo);
    quad.corners[1] = nodeToWorld.apply(Vec2(hi.x, lo.y));
    quad.corners[2] = nodeToWorld.apply(Vec2(lo.x, hi.y));
    quad.corners[3] = nodeToWorld.apply(hi);
    const Color3B& sc = sprite_->getDisplayedColor();
    const Color3B& mine = getDisplayedColor();
    const Color4B c(uint8_t(sc.r * mine.r / 255), uint8_t(sc.g * mine.g / 255), uint8_t(sc.b * mine.b / 255),
                    uint8_t(getDisplayedOpacity() * sprite_->getDisplayedOpacity() / 255));
    for (auto& corner : quad.colors) corner = c;
    quad.blend = sprite_->getBlendFunc();
    renderer->addQuad(getGlobalZOrder(), quad);
}

} // namespace engine
