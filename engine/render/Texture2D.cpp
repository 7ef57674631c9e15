#include "engine/render/Texture2D.h"

#include "engine/render/Image.h"

namespace engine {

bool Texture2D::initWithImage(Image* image) {
    if (!image || !initWithData(image->getData(), image->getWidth(), image->getHeight())) return false;
    path_ = image->getFilePath();
    return true;
}

bool Texture2D::initWithData(const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    pixels_.assign(rgba, rgba + size_t(width) * size_t(height) * 4);
    ++version_;
    return true;
}

uint32_t Texture2D::getPixelRGBA(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const uint8_t* p = pixels_.data() + (size_t(y) * size_t(width_) + size_t(x)) * 4;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void Texture2D::setTexParameters(const TexParams& params) {
    params_ = params;
    ++version_;
}

void Texture2D::setAntiAliasTexParameters() {
    params_.minFilter = GL_LINEAR;
    params_.magFilter = GL_LINEAR;
    ++version_;
}

void Texture2D::setAliasTexParameters() {
    params_.minFilter = GL_NEAREST;
    params_.magFilter = GL_NEAREST;
    ++version_;
}

} // namespace engine
