// The renderer over an SDL_Renderer: the software renderer (headless, into memory) and the
// window's accelerated one share it. World points (design units, y up) map to output pixels
// the way the GL view maps them (show-all viewport), or one to one when there is no view.
//
// Each quad takes the fastest path that draws it exactly:
//   - a plain copy (SDL_RenderCopyF) when it is an upright, unflipped rectangle with one colour;
//     on SDL's software renderer a scaled one copies the picture stretched once to its output
//     size (StretchedPictures), which SDL would otherwise stretch again on every draw;
//   - a rotated or flipped copy (SDL_RenderCopyExF) when it is a rectangle (any turn, any mirror,
//     frames stored turned in their texture included);
//   - geometry (SDL_RenderGeometry) for shear and per-corner colours.
// SDL's software renderer redraws a textured rectangle given as geometry as a plain copy from
// its top-left to its bottom-right texture corner, which loses a stored turn: so a turned frame
// must never reach it as geometry while it is a rectangle of one colour.
// A texture rectangle larger than a repeating texture is cut into one quad per tile. Colours
// and opacity modulate the texture; blend functions map to SDL's blend modes.
// Game thread only.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/StretchedPictures.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace engine {

class Image;
class Texture2D;

class SdlRenderer : public Renderer {
public:
    // How world points land on the output: pixel = ((x, designHeight - y) * scale) + offset.
    struct Mapping {
        float scaleX = 1, scaleY = 1;
        float offsetX = 0, offsetY = 0;
        float designHeight = 0;
    };
    // Quads drawn by each path since the last resetStats().
    struct Stats {
        unsigned copies = 0;
        unsigned stretchedCopies = 0;  // of the copies, those drawn from a kept stretched picture
        unsigned rotatedCopies = 0;
        unsigned geometry = 0;
        unsigned fills = 0;
        unsigned skipped = 0;  // fully transparent or degenerate
    };

    ~SdlRenderer() override;

    // Clears the output and takes the mapping from the director's view.
    void beginFrame() override;
    void endFrame() override;

    void setMapping(const Mapping& mapping) { mapping_ = mapping; }
    const Mapping& getMapping() const { return mapping_; }
    // One to one: design units are output pixels scaled by `pixelsPerUnit`, origin bottom-left.
    void setMappingForDesignSize(float designWidth, float designHeight, float pixelsPerUnit = 1);
    void setClearColor(const Color4B& color) { clearColor_ = color; }
    void clear(const Color4B& color);

    // Clipping in world coordinates, nested (intersected); for scroll views.
    void pushClipRect(const Rect& world);
    void popClipRect();

    // Draws one quad at once, outside the queue.
    void drawQuadNow(const QuadCommand& quad) { drawQuad(quad); }

    int getOutputWidth() const;
    int getOutputHeight() const;
    // The output's pixels as straight RGBA, top row first; empty when reading fails.
    std::vector<uint8_t> readPixels() const;

    const Stats& getStats() const { return stats_; }
    // Stretched pictures kept for the scaled copies of the last frame or two.
    size_t keptStretchedPictures() const;
    void resetStats() { stats_ = Stats(); }

    SDL_Renderer* sdlRenderer() const { return renderer_; }

protected:
    SdlRenderer() = default;
    // The subclass hands over the SDL renderer it made; it is destroyed with this object.
    void attach(SDL_Renderer* renderer);
    // Frees the cached textures and the SDL renderer (before the subclass frees its output).
    void destroyRendererNow();
    void drawQuad(const QuadCommand& quad) override;
    void drawTriangles(const TrianglesCommand& triangles) override;

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        uint32_t version = 0;
        unsigned lastFrame = 0;
        StretchedPictures stretched;
    };
    SDL_Texture* textureFor(Texture2D* texture);
    void dropUnusedTextures();
    void drawTiled(const QuadCommand& quad);
    void drawOne(const QuadCommand& quad);
    // The texture rectangle `src` onto the output rectangle whose corner `origin` shows src's
    // top-left and whose sides along `columns` and `rows` show src's top and left edges.
    void copyRectangle(Texture2D* texture, SDL_Texture* tex, const SDL_Rect& src, const float* origin, Vec2 columns,
                       Vec2 rows);
    // An upright scaled copy from the kept stretched picture, when that draws exactly what SDL's
    // own scaled copy draws; false to leave the copy to SDL.
    bool copyStretched(Texture2D* texture, SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst);
    void drawSolid(const QuadCommand& quad, const float (*pts)[2]);
    void applyClip();
    void toPixels(const Vec2& world, float out[2]) const;

    SDL_Renderer* renderer_ = nullptr;
    Mapping mapping_;
    Color4B clearColor_ = Color4B::BLACK;
    Stats stats_;
    unsigned frame_ = 0;
    std::unordered_map<Texture2D*, Cached> textures_;  // each Texture2D retained while cached
    std::vector<Rect> clipStack_;                      // in output pixels, top-left origin
    bool software_ = false;                            // SDL's software renderer
    bool clipping_ = false;                            // clip_ is set on the SDL renderer
    int clip_[4] = {0, 0, 0, 0};                       // x, y, w, h as set
};

} // namespace engine
