#include "tools/assetgen/PicturePainter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace assetgen {

namespace {

constexpr int kMinTextSize = 5;
constexpr int kMaxTextSize = 64;
// Below this a name is worth breaking over two lines to write it larger.
constexpr int kComfortableTextSize = 12;

struct Rgba {
    float r, g, b, a;
};

// Signed distance (in pixels) from a point to the shape's edge; negative inside.
float shapeDistance(assets::Shape shape, float px, float py, float hw, float hh) {
    float ax = std::fabs(px), ay = std::fabs(py);
    switch (shape) {
    case assets::Shape::Rect:
        return std::max(ax - hw, ay - hh);
    case assets::Shape::Round: {
        float r = std::min(hw, hh) * 0.35f;
        float qx = ax - (hw - r), qy = ay - (hh - r);
        float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - r;
    }
    case assets::Shape::Ellipse: {
        float k = std::hypot(px / hw, py / hh);
        return (k - 1.0f) * std::min(hw, hh);
    }
    case assets::Shape::Diamond:
        return (ax / hw + ay / hh - 1.0f) * (hw * hh) / std::hypot(hw, hh);
    }
    return 0.0f;
}

// The box the name is fitted into, as fractions of the picture's width and height. Names may
// run a little past a round or pointed edge: the halo keeps them readable there.
struct TextBox {
    float width, height;
};

TextBox textBox(assets::Shape shape) {
    switch (shape) {
    case assets::Shape::Rect: return {0.92f, 0.92f};
    case assets::Shape::Round: return {0.90f, 0.86f};
    case assets::Shape::Ellipse: return {0.85f, 0.60f};
    case assets::Shape::Diamond: return {0.80f, 0.50f};
    }
    return {0.9f, 0.9f};
}

void fillShape(SDL_Surface* surface, const assets::Entry& entry, bool opaqueBackground, int border) {
    const int w = surface->w, h = surface->h;
    const float hw = static_cast<float>(w) * 0.5f, hh = static_cast<float>(h) * 0.5f;
    const Rgba fill{entry.colour.r / 255.0f, entry.colour.g / 255.0f, entry.colour.b / 255.0f,
                    entry.colour.a / 255.0f};
    const Rgba edge{fill.r * 0.55f, fill.g * 0.55f, fill.b * 0.55f, fill.a};
    const Rgba back = opaqueBackground ? Rgba{1, 1, 1, 1} : Rgba{0, 0, 0, 0};
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(pixels + y * surface->pitch);
        for (int x = 0; x < w; ++x) {
            float d = shapeDistance(entry.shape, static_cast<float>(x) + 0.5f - hw, static_cast<float>(y) + 0.5f - hh, hw, hh);
            float outer = std::clamp(0.5f - d, 0.0f, 1.0f);
            float inner = std::clamp(0.5f - (d + static_cast<float>(border)), 0.0f, 1.0f);
            float mix = outer > 0 ? inner / outer : 0.0f;
            Rgba src{edge.r + (fill.r - edge.r) * mix, edge.g + (fill.g - edge.g) * mix,
                     edge.b + (fill.b - edge.b) * mix, fill.a * outer};
            // Source over background, straight alpha out.
            float a = src.a + back.a * (1 - src.a);
            auto channel = [&](float s, float b) {
                float c = a > 0 ? (s * src.a + b * back.a * (1 - src.a)) / a : 0.0f;
                return static_cast<Uint32>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255));
            };
            Uint32 alpha = static_cast<Uint32>(std::lround(a * 255));
            row[x] = alpha << 24 | channel(src.r, back.r) << 16 | channel(src.g, back.g) << 8 | channel(src.b, back.b);
        }
    }
}

std::string stemOf(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// The name on one line, and split in two at the separator nearest its middle (or at the middle).
std::vector<std::vector<std::string>> layouts(const std::string& text) {
    std::vector<std::vector<std::string>> out{{text}};
    if (text.size() < 4) return out;
    size_t middle = text.size() / 2, best = std::string::npos;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == '_' || text[i] == ' ' || text[i] == '-') {
            if (best == std::string::npos || std::labs(static_cast<long>(i) - static_cast<long>(middle)) <
                                                 std::labs(static_cast<long>(best) - static_cast<long>(middle)))
                best = i;
        }
    }
    size_t cut = best == std::string::npos ? middle : best + 1;
    out.push_back({text.substr(0, cut), text.substr(cut)});
    return out;
}

} // namespace

bool isJpegName(const std::string& path) {
    size_t dot = path.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = path.substr(dot);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".jpg" || ext == ".jpeg";
}

PicturePainter::PicturePainter(const std::string& fontPath) {
    font_ = TTF_OpenFont(fontPath.c_str(), kMaxTextSize);
}

PicturePainter::~PicturePainter() {
    if (font_) TTF_CloseFont(font_);
}

void PicturePainter::writeName(SDL_Surface* surface, const assets::Entry& entry, int boxWidth, int boxHeight) {
    const std::string name = stemOf(entry.path);
    if (name.empty() || boxWidth <= 0 || boxHeight <= 0) return;

    // Largest size at which every line fits the box; more lines only when that makes it larger.
    std::vector<std::string> lines;
    int best = -1;
    const auto candidates = layouts(name);
    for (size_t i = 0; i < candidates.size(); ++i) {
        int lo = kMinTextSize, hi = kMaxTextSize, fit = 0;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            TTF_SetFontSize(font_, mid);
            int widest = 0;
            for (const std::string& line : candidates[i]) {
                int lw = 0, lh = 0;
                TTF_SizeUTF8(font_, line.c_str(), &lw, &lh);
                widest = std::max(widest, lw);
            }
            int tall = TTF_FontHeight(font_) * static_cast<int>(candidates[i].size());
            if (widest <= boxWidth && tall <= boxHeight) {
                fit = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        if (i == 0 || (best < kComfortableTextSize && fit > best + 1)) {
            best = fit;
            lines = candidates[i];
        }
    }
    const int size = std::max(best, kMinTextSize);

    const float luminance = 0.299f * entry.colour.r + 0.587f * entry.colour.g + 0.114f * entry.colour.b;
    const bool darkText = luminance > 140 || entry.colour.a < 100;
    const SDL_Color ink = darkText ? SDL_Color{20, 20, 20, 255} : SDL_Color{255, 255, 255, 255};
    const SDL_Color halo = darkText ? SDL_Color{255, 255, 255, 255} : SDL_Color{20, 20, 20, 255};
    const int outline = size >= 12 ? 2 : 1;

    TTF_SetFontSize(font_, size);
    const int lineHeight = TTF_FontHeight(font_);
    int y = (surface->h - lineHeight * static_cast<int>(lines.size())) / 2;
    for (const std::string& line : lines) {
        TTF_SetFontOutline(font_, outline);
        SDL_Surface* back = TTF_RenderUTF8_Blended(font_, line.c_str(), halo);
        TTF_SetFontOutline(font_, 0);
        SDL_Surface* front = TTF_RenderUTF8_Blended(font_, line.c_str(), ink);
        if (back && front) {
            SDL_Rect at{(surface->w - front->w) / 2, y, front->w, front->h};
            SDL_Rect haloAt{at.x - outline, at.y - outline, back->w, back->h};
            SDL_BlitSurface(back, nullptr, surface, &haloAt);
            SDL_BlitSurface(front, nullptr, surface, &at);
        }
        SDL_FreeSurface(back);
        SDL_FreeSurface(front);
        y += lineHeight;
    }
}

SDL_Surface* PicturePainter::render(const assets::Entry& entry) {
    if (!font_ || !entry.hasSize()) return nullptr;
    const int w = std::max(1, entry.pixelWidth()), h = std::max(1, entry.pixelHeight());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    const int border = std::clamp(std::min(w, h) / 24, 1, 6);
    fillShape(surface, entry, isJpegName(entry.path), border);
    const TextBox box = textBox(entry.shape);
    writeName(surface, entry, static_cast<int>(static_cast<float>(w) * box.width) - 2 * border,
              static_cast<int>(static_cast<float>(h) * box.height) - 2 * border);
    return surface;
}

std::string PicturePainter::paint(const assets::Entry& entry, const std::string& outPath) {
    SDL_Surface* surface = render(entry);
    if (!surface) return std::string("cannot draw: ") + SDL_GetError();
    const std::string temp = outPath + ".part";
    int written = isJpegName(entry.path) ? IMG_SaveJPG(surface, temp.c_str(), 90) : IMG_SavePNG(surface, temp.c_str());
    SDL_FreeSurface(surface);
    if (written != 0) {
        std::remove(temp.c_str());
        return std::string("cannot write: ") + SDL_GetError();
    }
    if (std::rename(temp.c_str(), outPath.c_str()) != 0) return "cannot move the written file into place";
    return {};
}

} // namespace assetgen
