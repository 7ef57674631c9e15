// A progress bar drawn from a sprite: only the part of the picture that the percentage
// uncovers is shown. The bar grows from its midpoint (0..1 in the picture, (0, 0) lower left)
// along the axes whose bar change rate is 1; an axis with rate 0 is shown whole. Midpoint and
// rate may change at any time, the next frame draws with them. Percentage is kept in 0..100.
// Opacity and colour are the timer's own, tinting the picture. Only the bar type is drawn.
// Frames trimmed or stored turned in a sheet show as the sprite shows them.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);
    ~ProgressTimer() override;

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_; }

    // The uncovered part of the picture, as fractions (lower-left origin): min and max corners.
    Rect visibleFraction() const;

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint32_t flags) override;

private:
    Sprite* sprite_ = nullptr;
    Type type_ = Type::RADIAL;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverse_ = false;
};

} // namespace engine
