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
    // The uncovered box, cut to where the sprite's picture lies in it (a trimmed frame covers
    // only part of its untrimmed box).
    const Size& size = getContentSize();
    const Rect pic = sprite_->getPictureRect();
    const float x0 = std::max(f.origin.x * size.width, pic.getMinX());
    const float x1 = std::min((f.origin.x + f.size.width) * size.width, pic.getMaxX());
    const float y0 = std::max(f.origin.y * size.height, pic.getMinY());
    const float y1 = std::min((f.origin.y + f.size.height) * size.height, pic.getMaxY());
    if (x1 <= x0 || y1 <= y0 || pic.size.width <= 0 || pic.size.height <= 0) return;
    // That box as fractions of the picture in texture order (x left to right, y top to
    // bottom), mirrored where the sprite is flipped.
    float tx0 = (x0 - pic.origin.x) / pic.size.width, tx1 = (x1 - pic.origin.x) / pic.size.width;
    float ty0 = (pic.getMaxY() - y1) / pic.size.height, ty1 = (pic.getMaxY() - y0) / pic.size.height;
    if (sprite_->isFlippedX()) { const float a = 1 - tx1, b = 1 - tx0; tx0 = a; tx1 = b; }
    if (sprite_->isFlippedY()) { const float a = 1 - ty1, b = 1 - ty0; ty0 = a; ty1 = b; }
    const Rect& px = sprite_->getTextureRectInPixels();
    const bool turned = sprite_->isTextureRectRotated();
    const float pw = px.size.width, ph = px.size.height;
    QuadCommand quad;
    quad.node = this;
    quad.texture = sprite_->getTexture();
    quad.rotated = turned;
    quad.flippedX = sprite_->isFlippedX();
    quad.flippedY = sprite_->isFlippedY();
    // Stored turned clockwise, the picture's rows run down the texture's columns from the
    // right: a picture point (tx, ty) lies at (1 - ty, tx) of the stored rectangle.
    const Vec2 from = turned ? Vec2(px.origin.x + (1 - ty1) * ph, px.origin.y + tx0 * pw)
                             : Vec2(px.origin.x + tx0 * pw, px.origin.y + ty0 * ph);
    quad.textureRect = Rect(from.x, from.y, (tx1 - tx0) * pw, (ty1 - ty0) * ph);
    quad.corners[0] = nodeToWorld.apply(Vec2(x0, y0));
    quad.corners[1] = nodeToWorld.apply(Vec2(x1, y0));
    quad.corners[2] = nodeToWorld.apply(Vec2(x0, y1));
    quad.corners[3] = nodeToWorld.apply(Vec2(x1, y1));
    const Color3B& sc = sprite_->getDisplayedColor();
    const Color3B& mine = getDisplayedColor();
    const Color4B c(uint8_t(sc.r * mine.r / 255), uint8_t(sc.g * mine.g / 255), uint8_t(sc.b * mine.b / 255),
                    uint8_t(getDisplayedOpacity() * sprite_->getDisplayedOpacity() / 255));
    for (auto& corner : quad.colors) corner = c;
    quad.blend = sprite_->getBlendFunc();
    renderer->addQuad(getGlobalZOrder(), quad);
}

} // namespace engine
