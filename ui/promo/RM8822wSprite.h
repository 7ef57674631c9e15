// The portal badge: nine letter pictures that pop one after another, 0.1 s apart, along an arc
// over a button that opens the maker's game portal. The badge pops in after 1 s and rests at
// scale 0.8. Its content size is its button's, so scenes place it by that size.
#pragma once

#include "engine/scene/Node.h"

namespace engine {
class MenuItemImage;
class Sprite;
} // namespace engine

class RM8822wSprite : public engine::Node {
public:
    RM8822wSprite() = default;
    static constexpr int kLetterCount = 9;

    // Radius 72, start delay 1.4 s, with the button and the pop-in; null on failure.
    static RM8822wSprite* create();
    // The letters only, without the button and the pop-in.
    static RM8822wSprite* create(float offsetAlpha, float radius, float animStartDelay);

    const engine::Size& getContentSize() const override;
    bool init() override;

    virtual float getRadius() const { return m_radius; }
    virtual void setRadius(float radius) { m_radius = radius; }
    virtual float getOffsetAlpha() const { return m_offsetAlpha; }
    virtual void setOffsetAlpha(float offsetAlpha) { m_offsetAlpha = offsetAlpha; }
    virtual float getAnimStartDelay() const { return m_animStartDelay; }
    virtual void setAnimStartDelay(float delay) { m_animStartDelay = delay; }

    // Opens the portal on the Java side.
    void open8822wClick(engine::Ref* sender);

    engine::Sprite* getLetter(int index) const;
    engine::MenuItemImage* getButton() const { return m_button; }

private:
    // Lays the letters in a row (radius 0) or on the arc and starts their wave.
    bool initSprite();
    bool initMenu();

    engine::Sprite* m_letters[kLetterCount] = {};  // children
    float m_radius = 72;
    float m_offsetAlpha = 0;
    float m_animStartDelay = 1.4f;
    engine::MenuItemImage* m_button = nullptr;  // inside a child menu
};
