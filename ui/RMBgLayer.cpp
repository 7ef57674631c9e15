#include "ui/RMBgLayer.h"

#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "ui/RMUtilities.h"

using namespace engine;

RMBgLayer* RMBgLayer::layerWithFile(const std::string& fileName) {
    return layerWithTexture(TextureCache::getInstance()->addImage(fileName));
}

RMBgLayer* RMBgLayer::layerWithTexture(Texture2D* texture) {
    return createWithInit<RMBgLayer>(&RMBgLayer::initWithTexture, texture);
}

bool RMBgLayer::initWithFile(const std::string& fileName) {
    return initWithTexture(TextureCache::getInstance()->addImage(fileName));
}

bool RMBgLayer::initWithTexture(Texture2D* texture) {
    if (!Layer::init()) return false;
    // A missing picture gives no layer rather than an empty screen.
    if (!texture) return false;
    background_ = Sprite::createWithTexture(texture);
    if (!background_) return false;
    addChild(background_, 0);
    const Size win = Director::getInstance()->getWinSize();
    background_->setPosition(win.width / 2, win.height / 2);
    background_->setScale(calculateFillScaleTimes(background_->getContentSize()));
    return true;
}

float RMBgLayer::calculateFillScaleTimes(const Size& size) { return RMUtilities::calculateFillScaleTimes(size); }

void RMBgLayer::setBackground(const std::string& fileName) {
    setBackground(TextureCache::getInstance()->addImage(fileName));
}

void RMBgLayer::setBackground(Texture2D* texture) {
    if (background_ && texture) background_->setTexture(texture);
}

Texture2D* RMBgLayer::getBackgroundTexture() const { return background_ ? background_->getTexture() : nullptr; }
