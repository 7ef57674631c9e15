#include "engine/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

constexpr uint32_t kZero = 0, kOne = 1, kSrcColor = 0x0300, kDstColor = 0x0306;

// SDL knows four fixed blend modes; each GL pair maps to the one that draws it (our textures
// hold straight alpha, so "premultiplied over" draws as plain "over").
SDL_BlendMode blendModeFor(const BlendFunc& f) {
    if (f.src == kOne && f.dst == kZero) return SDL_BLENDMODE_NONE;
    if (f.dst == kOne) return SDL_BLENDMODE_ADD;
    if ((f.src == kDstColor && f.dst == kZero) || (f.src == kZero && f.dst == kSrcColor)) return SDL_BLENDMODE_MOD;
    return SDL_BLENDMODE_BLEND;
}

bool sameColours(const Color4B (&c)[4]) { return c[0] == c[1] && c[0] == c[2] && c[0] == c[3]; }
bool invisible(const Color4B (&c)[4]) { return c[0].a == 0 && c[1].a == 0 && c[2].a == 0 && c[3].a == 0; }

Color4B lerpColour(const Color4B& a, const Color4B& b, float t) {
    auto mix = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (float(y) - float(x)) * t)); };
    return Color4B(mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a));
}

SDL_Color sdlColour(const Color4B& c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

// Within a hundredth of a pixel: corners computed through float transforms land that close.
constexpr float kPixelEpsilon = 0.01f;

// Whether some triangle's texture runs turned on the output: its texture x changes along the
// output's y, or its texture y along the output's x.
bool textureRunsTurned(const std::vector<SDL_Vertex>& v, const std::vector<int>& indices) {
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const SDL_Vertex &a = v[size_t(indices[i])], &b = v[size_t(indices[i + 1])], &c = v[size_t(indices[i + 2])];
        const float x1 = b.position.x - a.position.x, y1 = b.position.y - a.position.y;
        const float x2 = c.position.x - a.position.x, y2 = c.position.y - a.position.y;
        const float det = x1 * y2 - x2 * y1;
        if (std::fabs(det) < kPixelEpsilon) continue;  // a sliver draws nothing to speak of
        const float u1 = b.tex_coord.x - a.tex_coord.x, u2 = c.tex_coord.x - a.tex_coord.x;
        const float v1 = b.tex_coord.y - a.tex_coord.y, v2 = c.tex_coord.y - a.tex_coord.y;
        // The texture's change per output pixel: du/dx, du/dy, dv/dx, dv/dy.
        const float ux = (u1 * y2 - u2 * y1) / det, uy = (u2 * x1 - u1 * x2) / det;
        const float vx = (v1 * y2 - v2 * y1) / det, vy = (v2 * x1 - v1 * x2) / det;
        const float along = std::fabs(ux) + std::fabs(vy);
        if (std::fabs(uy) + std::fabs(vx) > 1e-4f * std::max(along, 1e-6f)) return true;
    }
    return false;
}

} // namespace

SdlRenderer::~SdlRenderer() { destroyRendererNow(); }

void SdlRenderer::destroyRendererNow() {
    for (auto& [tex, cached] : textures_) {
        cached.stretched.clear();
        if (cached.texture) SDL_DestroyTexture(cached.texture);
        tex->release();
    }
    textures_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

void SdlRenderer::attach(SDL_Renderer* renderer) {
    renderer_ = renderer;
    SDL_RendererInfo info;
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

int SdlRenderer::getOutputWidth() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderer::getOutputHeight() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderer::setMappingForDesignSize(float designWidth, float designHeight, float pixelsPerUnit) {
    (void)designWidth;
    mapping_ = Mapping{pixelsPerUnit, pixelsPerUnit, 0, 0, designHeight};
}

void SdlRenderer::beginFrame() {
    ++frame_;
    const int outW = getOutputWidth(), outH = getOutputHeight();
    Director* director = Director::getInstance();
    const GLView* view = director->getOpenGLView();
    if (view && std::lround(view->getFrameSize().width) == outW &&
        std::lround(view->getFrameSize().height) == outH) {
        // Exactly the view's own mapping, so drawing and touches agree.
        mapping_.scaleX = view->getScaleX();
        mapping_.scaleY = view->getScaleY();
        mapping_.offsetX = view->getViewPortRect().origin.x;
        mapping_.offsetY = view->getViewPortRect().origin.y;
        mapping_.designHeight = view->getDesignResolutionSize().height;
    } else {
        // Show the design size whole, centred.
        const Size win = director->getWinSize();
        const float scale = win.width > 0 && win.height > 0
                                ? std::min(float(outW) / win.width, float(outH) / win.height) : 1.f;
        mapping_ = Mapping{scale, scale, (float(outW) - win.width * scale) / 2,
                           (float(outH) - win.height * scale) / 2, win.height};
    }
    clipStack_.clear();
    applyClip();
    clear(clearColor_);
}

void SdlRenderer::endFrame() {
    dropUnusedTextures();
    for (auto& entry : textures_) entry.second.stretched.dropUnused();
}

void SdlRenderer::clear(const Color4B& c) {
    if (!renderer_) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    applyClip();
}

void SdlRenderer::toPixels(const Vec2& p, float out[2]) const {
    out[0] = p.x * mapping_.scaleX + mapping_.offsetX;
    out[1] = (mapping_.designHeight - p.y) * mapping_.scaleY + mapping_.offsetY;
}

void SdlRenderer::pushClipRect(const Rect& world) {
    float a[2], b[2];
    toPixels(world.origin, a);
    toPixels(Vec2(world.origin.x + world.size.width, world.origin.y + world.size.height), b);
    Rect px(std::min(a[0], b[0]), std::min(a[1], b[1]), std::fabs(b[0] - a[0]), std::fabs(b[1] - a[1]));
    if (!clipStack_.empty()) {
        const Rect& top = clipStack_.back();
        const float x0 = std::max(px.origin.x, top.origin.x), y0 = std::max(px.origin.y, top.origin.y);
        const float x1 = std::min(px.origin.x + px.size.width, top.origin.x + top.size.width);
        const float y1 = std::min(px.origin.y + px.size.height, top.origin.y + top.size.height);
        px = Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
    }
    clipStack_.push_back(px);
    applyClip();
}

void SdlRenderer::popClipRect() {
    if (!clipStack_.empty()) clipStack_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    if (!renderer_) return;
    clipping_ = !clipStack_.empty();
    if (clipStack_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& r = clipStack_.back();
    const int x0 = int(std::lround(r.origin.x)), y0 = int(std::lround(r.origin.y));
    const int x1 = int(std::lround(r.origin.x + r.size.width)), y1 = int(std::lround(r.origin.y + r.size.height));
    // SDL treats an empty clip rectangle as "no clipping"; a one-pixel rectangle off the
    // output clips everything instead.
    SDL_Rect rect = x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &rect);
    clip_[0] = rect.x, clip_[1] = rect.y, clip_[2] = rect.w, clip_[3] = rect.h;
}

std::vector<uint8_t> SdlRenderer::readPixels() const {
    const int w = getOutputWidth(), h = getOutputHeight();
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    if (!renderer_ || w <= 0 || h <= 0) return {};
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4) != 0) {
        log("SdlRenderer: cannot read pixels: %s", SDL_GetError());
        return {};
    }
    return px;
}

SDL_Texture* SdlRenderer::textureFor(Texture2D* texture) {
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    if (w <= 0 || h <= 0) return nullptr;
    auto it = textures_.find(texture);
    if (it == textures_.end()) {
        texture->retain();
        it = textures_.emplace(texture, Cached{}).first;
    }
    Cached& c = it->second;
    c.lastFrame = frame_;
    if (c.texture && c.version == texture->getVersion()) return c.texture;
    int tw = 0, th = 0;
    if (c.texture) SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th);
    c.stretched.clear();
    if (c.texture && (tw != w || th != h)) {
        SDL_DestroyTexture(c.texture);
        c.texture = nullptr;
    }
    if (!c.texture) {
        c.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!c.texture) {
            log("SdlRenderer: cannot make a %dx%d texture: %s", w, h, SDL_GetError());
            return nullptr;
        }
    }
    SDL_UpdateTexture(c.texture, nullptr, texture->getPixels(), w * 4);
    const auto& params = texture->getTexParameters();
    SDL_SetTextureScaleMode(c.texture, params.magFilter == GL_NEAREST ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    c.version = texture->getVersion();
    return c.texture;
}

size_t SdlRenderer::keptStretchedPictures() const {
    size_t n = 0;
    for (const auto& entry : textures_) n += entry.second.stretched.size();
    return n;
}

void SdlRenderer::dropUnusedTextures() {
    // A texture only this cache still holds can never be drawn again.
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->first->getReferenceCount() == 1) {
            it->second.stretched.clear();
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it->first->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::drawQuad(const QuadCommand& quad) {
    if (!renderer_) return;
    if (invisible(quad.colors)) {
        ++stats_.skipped;
        return;
    }
    if (!quad.texture) {
        float pts[4][2];
        for (int i = 0; i < 4; ++i) toPixels(quad.corners[i], pts[i]);
        drawSolid(quad, pts);
        return;
    }
    drawTiled(quad);
}

void SdlRenderer::drawTriangles(const TrianglesCommand& t) {
    if (!renderer_ || t.positions.empty() || t.indices.empty()) return;
    SDL_Texture* tex = t.texture ? textureFor(t.texture) : nullptr;
    if (t.texture && !tex) return;
    const float tw = tex ? float(t.texture->getPixelsWide()) : 1.f;
    const float th = tex ? float(t.texture->getPixelsHigh()) : 1.f;
    std::vector<SDL_Vertex> v(t.positions.size());
    for (size_t i = 0; i < v.size(); ++i) {
        float p[2];
        toPixels(t.positions[i], p);
        const Color4B c = i < t.colors.size() ? t.colors[i] : Color4B::WHITE;
        const Vec2 uv = i < t.texCoords.size() ? t.texCoords[i] : Vec2();
        v[i] = SDL_Vertex{{p[0], p[1]}, sdlColour(c), {uv.x / tw, uv.y / th}};
    }
    std::vector<int> indices;
    indices.reserve(t.indices.size());
    for (size_t i = 0; i + 2 < t.indices.size(); i += 3) {
        if (t.indices[i] >= v.size() || t.indices[i + 1] >= v.size() || t.indices[i + 2] >= v.size()) continue;
        indices.insert(indices.end(), {t.indices[i], t.indices[i + 1], t.indices[i + 2]});
    }
    const SDL_BlendMode mode = blendModeFor(t.blend);
    if (tex) {
        SDL_SetTextureBlendMode(tex, mode);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    if (tex && textureRunsTurned(v, indices)) {
        // SDL's software renderer redraws two triangles that make an upright rectangle of one
        // colour as one rectangle copy, which can mirror a texture but not turn it; triangles
        // drawn one a call are never paired.
        for (size_t i = 0; i < indices.size(); i += 3)
            SDL_RenderGeometry(renderer_, tex, v.data(), int(v.size()), indices.data() + i, 3);
    } else {
        SDL_RenderGeometry(renderer_, tex, v.data(), int(v.size()), indices.data(), int(indices.size()));
    }
    ++stats_.geometry;
}

void SdlRenderer::drawSolid(const QuadCommand& quad, const float (*pts)[2]) {
    const SDL_BlendMode mode = blendModeFor(quad.blend);
    const bool upright = std::fabs(pts[0][1] - pts[1][1]) < kPixelEpsilon &&
                         std::fabs(pts[0][0] - pts[2][0]) < kPixelEpsilon;
    if (upright && sameColours(quad.colors)) {
        const float x0 = std::min(pts[0][0], pts[1][0]), x1 = std::max(pts[0][0], pts[1][0]);
        const float y0 = std::min(pts[0][1], pts[2][1]), y1 = std::max(pts[0][1], pts[2][1]);
        const Color4B& c = quad.colors[0];
        SDL_SetRenderDrawBlendMode(renderer_, mode);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        const SDL_FRect rect{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderFillRectF(renderer_, &rect);
        ++stats_.fills;
        return;
    }
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{pts[i][0], pts[i][1]}, sdlColour(quad.colors[i]), {0, 0}};
    static const int indices[6] = {0, 1, 2, 1, 3, 2};
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
    ++stats_.geometry;
}

void SdlRenderer::drawTiled(const QuadCommand& quad) {
    const Rect& r = quad.textureRect;
    if (r.size.width <= 0 || r.size.height <= 0) {
        ++stats_.skipped;
        return;
    }
    const float tw = float(quad.texture->getPixelsWide()), th = float(quad.texture->getPixelsHigh());
    if (tw <= 0 || th <= 0) return;
    // Extents along the texture's own axes (a rotated frame's rectangle lies turned).
    const float spanU = quad.rotated ? r.size.height : r.size.width;
    const float spanV = quad.rotated ? r.size.width : r.size.height;
    const float u0 = r.origin.x, v0 = r.origin.y;
    const bool inside = u0 >= 0 && v0 >= 0 && u0 + spanU <= tw + kPixelEpsilon && v0 + spanV <= th + kPixelEpsilon;
    if (inside) {
        drawOne(quad);
        return;
    }
    if (quad.rotated) {
        log("SdlRenderer: a turned frame outside its texture is not drawn");
        ++stats_.skipped;
        return;
    }
    const auto& params = quad.texture->getTexParameters();
    const bool repeatU = params.wrapS == GL_REPEAT, repeatV = params.wrapT == GL_REPEAT;

    // Cut points along u and v: tile edges for a repeating axis, the texture's bounds otherwise.
    auto cuts = [](float start, float span, float size, bool repeat) {
        std::vector<float> out;
        const float end = start + span;
        if (!repeat) {
            const float a = std::max(start, 0.f), b = std::min(end, size);
            if (b > a) out = {a, b};
            return out;
        }
        out.push_back(start);
        for (float edge = (std::floor(start / size) + 1) * size; edge < end - kPixelEpsilon; edge += size)
            out.push_back(edge);
        out.push_back(end);
        return out;
    };
    const Vec2& bl = quad.corners[0];
    const Vec2 ax = quad.corners[1] - bl;  // quad x, left to right
    const Vec2 ay = quad.corners[2] - bl;  // quad y, bottom to top

    // A strip repeating along u far wider than the output (a scrolling ground) is cut into
    // tiles only where it can show: for an upright quad drawn straight to the output, the part
    // of u whose x lies left or right of the output is left out.
    float uStart = u0, uSpan = r.size.width;
    if (repeatU && !quad.flippedX && mapping_.scaleX > 0 && !SDL_GetRenderTarget(renderer_) && ax.x > 0 &&
        std::fabs(ax.y) < 1e-4f && std::fabs(ay.x) < 1e-4f) {
        const float left = -mapping_.offsetX / mapping_.scaleX;
        const float right = (float(getOutputWidth()) - mapping_.offsetX) / mapping_.scaleX;
        const float f0 = std::max(0.f, (left - bl.x) / ax.x), f1 = std::min(1.f, (right - bl.x) / ax.x);
        if (f1 <= f0) return;
        uStart = u0 + f0 * r.size.width;
        uSpan = (f1 - f0) * r.size.width;
    }
    const std::vector<float> us = cuts(uStart, uSpan, tw, repeatU);
    const std::vector<float> vs = cuts(v0, r.size.height, th, repeatV);
    if (us.size() < 2 || vs.size() < 2) return;
    // Position and colour at a fraction of the quad, (0, 0) bottom-left.
    auto at = [&](float qx, float qy) { return bl + ax * qx + ay * qy; };
    auto colourAt = [&](float qx, float qy) {
        return lerpColour(lerpColour(quad.colors[0], quad.colors[1], qx),
                          lerpColour(quad.colors[2], quad.colors[3], qx), qy);
    };
    for (size_t j = 0; j + 1 < vs.size(); ++j) {
        for (size_t i = 0; i + 1 < us.size(); ++i) {
            const float ua = us[i], ub = us[i + 1], va = vs[j], vb = vs[j + 1];
            // Fractions of the texture rectangle (v from the top), then of the quad (y up).
            float fx0 = (ua - u0) / r.size.width, fx1 = (ub - u0) / r.size.width;
            float fyTop0 = (va - v0) / r.size.height, fyTop1 = (vb - v0) / r.size.height;
            if (quad.flippedX) { fx0 = 1 - fx0; fx1 = 1 - fx1; std::swap(fx0, fx1); }
            if (quad.flippedY) { fyTop0 = 1 - fyTop0; fyTop1 = 1 - fyTop1; std::swap(fyTop0, fyTop1); }
            const float qyBottom = 1 - fyTop1, qyTop = 1 - fyTop0;
            QuadCommand cell = quad;
            const float su = repeatU ? ua - std::floor(ua / tw + kPixelEpsilon / tw) * tw : ua;
            const float sv = repeatV ? va - std::floor(va / th + kPixelEpsilon / th) * th : va;
            cell.textureRect = Rect(su, sv, ub - ua, vb - va);
            cell.corners[0] = at(fx0, qyBottom);
            cell.corners[1] = at(fx1, qyBottom);
            cell.corners[2] = at(fx0, qyTop);
            cell.corners[3] = at(fx1, qyTop);
            cell.colors[0] = colourAt(fx0, qyBottom);
            cell.colors[1] = colourAt(fx1, qyBottom);
            cell.colors[2] = colourAt(fx0, qyTop);
            cell.colors[3] = colourAt(fx1, qyTop);
            drawOne(cell);
        }
    }
}

bool SdlRenderer::copyStretched(Texture2D* texture, SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst) {
    if (!software_ || texture->getTexParameters().magFilter == GL_NEAREST) return false;
    // What SDL's software renderer copies: the source cut to the texture, the destination's
    // corner and size each truncated to whole pixels.
    const SDL_Rect whole{0, 0, texture->getPixelsWide(), texture->getPixelsHigh()};
    SDL_Rect from;
    if (!SDL_IntersectRect(&src, &whole, &from)) return false;
    const SDL_Rect to{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
    if (to.w <= 0 || to.h <= 0 || (to.w == from.w && to.h == from.h)) return false;
    const int outW = getOutputWidth(), outH = getOutputHeight();
    if (to.x >= outW || to.y >= outH || to.x + to.w <= 0 || to.y + to.h <= 0) return false;
    const bool offOutput = to.x < 0 || to.y < 0 || to.x + to.w > outW || to.y + to.h > outH;
    // SDL stretches the whole rectangle and then blends it, clipped, except when a clip
    // rectangle inside the output cuts it: then it stretches only the part inside.
    if (clipping_ && !offOutput) {
        const bool inside = to.x >= clip_[0] && to.y >= clip_[1] && to.x + to.w <= clip_[0] + clip_[2] &&
                            to.y + to.h <= clip_[1] + clip_[3];
        if (!inside) return false;
    }
    auto it = textures_.find(texture);
    if (it == textures_.end()) return false;
    SDL_Texture* stretched = it->second.stretched.get(renderer_, *texture, from, to.w, to.h);
    if (!stretched) return false;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(tex, &r, &g, &b);
    SDL_GetTextureAlphaMod(tex, &a);
    SDL_GetTextureBlendMode(tex, &mode);
    SDL_SetTextureColorMod(stretched, r, g, b);
    SDL_SetTextureAlphaMod(stretched, a);
    SDL_SetTextureBlendMode(stretched, mode);
    SDL_RenderCopy(renderer_, stretched, nullptr, &to);
    ++stats_.stretchedCopies;
    return true;
}

void SdlRenderer::copyRectangle(Texture2D* texture, SDL_Texture* tex, const SDL_Rect& src, const float* origin,
                                Vec2 columns, Vec2 rows) {
    const float lenU = columns.length(), lenV = rows.length();
    const float ex = columns.x / lenU, ey = columns.y / lenU, fx = rows.x / lenV, fy = rows.y / lenV;
    const float cx = origin[0] + (columns.x + rows.x) / 2, cy = origin[1] + (columns.y + rows.y) / 2;
    const SDL_FRect dst{cx - lenU / 2, cy - lenV / 2, lenU, lenV};
    const bool axisAligned = std::fabs(ey) < 1e-4f && std::fabs(fx) < 1e-4f;
    if (axisAligned && ex > 0 && fy > 0) {
        if (!copyStretched(texture, tex, src, dst)) SDL_RenderCopyF(renderer_, tex, &src, &dst);
        ++stats_.copies;
        return;
    }
    ++stats_.rotatedCopies;
    int flip = SDL_FLIP_NONE;
    if (axisAligned) {
        if (ex < 0) flip |= SDL_FLIP_HORIZONTAL;
        if (fy < 0) flip |= SDL_FLIP_VERTICAL;
        SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
        return;
    }
    if (std::fabs(ex) < 1e-4f && std::fabs(fy) < 1e-4f) {
        // A quarter turn (a frame stored turned and drawn upright, or a node turned 90):
        // turned about a corner, so a picture of odd by even size lands on whole pixels as a
        // turn about its centre would not. Mirrored, the corner at the rectangle's origin shows
        // the stored right-hand edge.
        const double angle = fx > 0 ? -90.0 : 90.0;
        if (ey * (fx > 0 ? -1.f : 1.f) < 0) flip |= SDL_FLIP_HORIZONTAL;
        const SDL_FRect quarter{origin[0] + (flip ? columns.x : 0), origin[1] + (flip ? columns.y : 0), lenU, lenV};
        const SDL_FPoint pivot{0, 0};
        SDL_RenderCopyExF(renderer_, tex, &src, &quarter, angle, &pivot, SDL_RendererFlip(flip));
        return;
    }
    // Rows run along R(angle) * (0, 1); columns then run along R(angle) * (+-1, 0).
    const double theta = std::atan2(-double(fx), double(fy));
    if (ex * std::cos(theta) + ey * std::sin(theta) < 0) flip |= SDL_FLIP_HORIZONTAL;
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, theta * 180.0 / M_PI, nullptr, SDL_RendererFlip(flip));
}

void SdlRenderer::drawOne(const QuadCommand& quad) {
    SDL_Texture* tex = textureFor(quad.texture);
    if (!tex) return;
    float p[4][2];
    for (int i = 0; i < 4; ++i) toPixels(quad.corners[i], p[i]);
    const SDL_BlendMode mode = blendModeFor(quad.blend);
    SDL_SetTextureBlendMode(tex, mode);

    // Work in the texture's own order: which output corner shows each corner of the stored
    // rectangle (top-left, top-right, bottom-left, bottom-right, texture y down). Corners are
    // numbered 0 bottom-left, 1 bottom-right, 2 top-left, 3 top-right; a mirror flips bit 0
    // (left/right) or bit 1 (bottom/top) of the picture corner a stored corner shows.
    // A frame stored turned clockwise keeps the picture's bottom-left at its top-left, its
    // top-left at its top-right and its bottom-right at its bottom-left.
    static const int kUpright[4] = {2, 3, 0, 1};
    static const int kTurned[4] = {0, 2, 1, 3};
    const int mirror = (quad.flippedX ? 1 : 0) | (quad.flippedY ? 2 : 0);
    int at[4];
    for (int k = 0; k < 4; ++k) at[k] = (quad.rotated ? kTurned : kUpright)[k] ^ mirror;
    const Rect& r = quad.textureRect;
    const float spanU = quad.rotated ? r.size.height : r.size.width;
    const float spanV = quad.rotated ? r.size.width : r.size.height;

    // Output directions of the texture's columns (left to right) and rows (top to bottom).
    const float* origin = p[at[0]];
    const float ux = p[at[1]][0] - origin[0], uy = p[at[1]][1] - origin[1];
    const float vx = p[at[2]][0] - origin[0], vy = p[at[2]][1] - origin[1];
    const float lenU = std::hypot(ux, uy), lenV = std::hypot(vx, vy);
    if (lenU < kPixelEpsilon || lenV < kPixelEpsilon) {
        ++stats_.skipped;  // zero scale: nothing to see
        return;
    }
    const bool rectangle = std::fabs(ux * vx + uy * vy) <= kPixelEpsilon * (lenU + lenV);

    if (rectangle && sameColours(quad.colors)) {
        const Color4B& c = quad.colors[0];
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        const SDL_Rect src{int(std::lround(r.origin.x)), int(std::lround(r.origin.y)), int(std::lround(spanU)),
                           int(std::lround(spanV))};
        copyRectangle(quad.texture, tex, src, origin, {ux, uy}, {vx, vy});
        return;
    }

    // General quad: two triangles with per-corner colours, in the stored rectangle's order.
    const float tw = float(quad.texture->getPixelsWide()), th = float(quad.texture->getPixelsHigh());
    const float x0 = r.origin.x, y0 = r.origin.y, x1 = x0 + spanU, y1 = y0 + spanV;
    const float uv[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_Vertex v[4];
    for (int k = 0; k < 4; ++k)
        v[k] = SDL_Vertex{{p[at[k]][0], p[at[k]][1]}, sdlColour(quad.colors[at[k]]), {uv[k][0] / tw, uv[k][1] / th}};
    static const int indices[6] = {0, 1, 2, 1, 3, 2};
    SDL_RenderGeometry(renderer_, tex, v, 4, indices, 6);
    ++stats_.geometry;
}

} // namespace engine
