// A picture ready for drawing. It keeps its pixels in memory as straight RGBA8, rows from the
// top, so the headless renderer and tests can read them; a GPU renderer uploads them and
// re-uploads when getVersion() changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/GLConstants.h"

namespace engine {

class Image;

class Texture2D : public Ref {
public:
    // Sampling, in GL enum values (GL_LINEAR, GL_NEAREST, GL_REPEAT, GL_CLAMP_TO_EDGE, ...).
    struct TexParams {
        GLuint minFilter = GL_LINEAR;
        GLuint magFilter = GL_LINEAR;
        GLuint wrapS = GL_CLAMP_TO_EDGE;
        GLuint wrapT = GL_CLAMP_TO_EDGE;
    };

    Texture2D() = default;

    bool initWithImage(Image* image);
    // `rgba` holds width * height * 4 bytes, top row first. Calling it again replaces the
    // picture (render targets do that).
    bool initWithData(const uint8_t* rgba, int width, int height);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSizeInPixels() const { return Size(float(width_), float(height_)); }
    const uint8_t* getPixels() const { return pixels_.data(); }
    // Straight RGBA of one pixel, (0, 0) the top-left; transparent black outside.
    uint32_t getPixelRGBA(int x, int y) const;

    // The full path of the file the picture came from; empty for pictures made in memory.
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }

    void setTexParameters(const TexParams& params);
    const TexParams& getTexParameters() const { return params_; }
    void setAntiAliasTexParameters();  // linear filtering
    void setAliasTexParameters();      // nearest filtering

    // Pixels are never premultiplied.
    bool hasPremultipliedAlpha() const { return false; }
    // Changes whenever the pixels or the parameters change.
    uint32_t getVersion() const { return version_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    std::string path_;
    TexParams params_;
    uint32_t version_ = 0;
};

} // namespace engine
