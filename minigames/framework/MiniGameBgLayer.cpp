/*
 * Both factories end in the same initWithTexture; a file name is first turned into a texture by
 * the shared cache.
 */
#include "minigames/framework/MiniGameBgLayer.h"

#include "engine/render/TextureCache.h"

using namespace engine;

MiniGameBgLayer* MiniGameBgLayer::layerWithFile(const std::string& fileName) {
    return layerWithTexture(TextureCache::getInstance()->addImage(fileName));
}

MiniGameBgLayer* MiniGameBgLayer::layerWithTexture(Texture2D* texture) {
    return createWithInit<MiniGameBgLayer>(&MiniGameBgLayer::initWithTexture, texture);
}
