#include "engine/scene/LayerColor.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

LayerColor* LayerColor::create() { return createWithInit<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new LayerColor();
    if (layer->initWithColor(color)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::init() { return initWithColor(Color4B::TRANSPARENT_BLACK); }

bool LayerColor::initWithColor(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, contentSize_.height)); }
void LayerColor::changeHeight(float height) { setContentSize(Size(contentSize_.width, height)); }
void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

void LayerColor::draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint32_t) {
    if (!renderer) return;
    const Size& size = getContentSize();
    QuadCommand quad;
    quad.node = this;
    quad.corners[0] = nodeToWorld.apply(Vec2(0, 0));
    quad.corners[1] = nodeToWorld.apply(Vec2(size.width, 0));
    quad.corners[2] = nodeToWorld.apply(Vec2(0, size.height));
    quad.corners[3] = nodeToWorld.apply(Vec2(size.width, size.height));
    const Color4B c(displayedColor_, displayedOpacity_);
    for (auto& corner : quad.colors) corner = c;
    quad.blend = blend_;
    renderer->addQuad(getGlobalZOrder(), quad);
}

} // namespace engine
