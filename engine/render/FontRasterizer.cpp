#include "engine/render/FontRasterizer.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

FontRasterizer* FontRasterizer::getInstance() {
    static FontRasterizer* instance = new FontRasterizer();
    return instance;
}

FontRasterizer::~FontRasterizer() {
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
}

const std::string& FontRasterizer::systemFontPath() {
    static const std::string path = [] {
        // WenQuanYi Micro Hei draws Latin and CJK in one face; Droid Sans Fallback has CJK but
        // no Latin letters; DejaVu has Latin only.
        static const char* candidates[] = {
            "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
            "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        };
        for (const char* c : candidates)
            if (FileUtils::getInstance()->isFileExist(c)) return std::string(c);
        return std::string();
    }();
    return path;
}

std::string FontRasterizer::resolveFontFile(const std::string& file) {
    if (file.empty()) return {};
    return FileUtils::getInstance()->fullPathForFilename(file);
}

TTF_Font* FontRasterizer::font(const std::string& path, int pixelSize) {
    if (path.empty() || pixelSize <= 0) return nullptr;
    auto key = std::make_pair(path, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("FontRasterizer: SDL_ttf does not start: %s", TTF_GetError());
        return nullptr;
    }
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) {
        log("FontRasterizer: cannot open font \"%s\": %s", path.c_str(), TTF_GetError());
        return nullptr;
    }
    fonts_[key] = f;
    return f;
}

int FontRasterizer::lineHeight(const std::string& fontPath, int pixelSize) {
    TTF_Font* f = font(fontPath, pixelSize);
    return f ? TTF_FontLineSkip(f) : 0;
}

bool FontRasterizer::rasterize(const std::string& fontPath, int pixelSize, const std::string& text,
                               TextHAlignment hAlign, TextVAlignment vAlign, const Size& box,
                               RasterizedText& out) {
    out = RasterizedText();
    TTF_Font* f = font(fontPath, pixelSize);
    if (!f) return false;
    const int boxW = std::max(0, int(box.width + 0.5f));
    const int boxH = std::max(0, int(box.height + 0.5f));

    SDL_Surface* drawn = nullptr;
    if (!text.empty()) {
        TTF_SetFontWrappedAlign(f, hAlign == TextHAlignment::CENTER  ? TTF_WRAPPED_ALIGN_CENTER
                                   : hAlign == TextHAlignment::RIGHT ? TTF_WRAPPED_ALIGN_RIGHT
                                                                     : TTF_WRAPPED_ALIGN_LEFT);
        drawn = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(boxW));
        if (!drawn) {
            log("FontRasterizer: cannot draw text: %s", TTF_GetError());
            return false;
        }
    }
    SDL_Surface* rgba = drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (drawn) SDL_FreeSurface(drawn);
    if (drawn && !rgba) return false;

    const int textW = rgba ? rgba->w : 0;
    const int textH = rgba ? rgba->h : 0;
    out.width = boxW > 0 && boxH > 0 ? boxW : textW;
    out.height = boxW > 0 && boxH > 0 ? boxH : (textH > 0 ? textH : 0);
    out.rgba.assign(size_t(out.width) * size_t(out.height) * 4, 0);
    if (rgba) {
        int dx = 0, dy = 0;
        if (out.width != textW)
            dx = hAlign == TextHAlignment::CENTER ? (out.width - textW) / 2
                 : hAlign == TextHAlignment::RIGHT ? out.width - textW : 0;
        if (out.height != textH)
            dy = vAlign == TextVAlignment::CENTER ? (out.height - textH) / 2
                 : vAlign == TextVAlignment::BOTTOM ? out.height - textH : 0;
        // Copy what fits of the drawn text into the box.
        for (int y = 0; y < textH; ++y) {
            const int ty = y + dy;
            if (ty < 0 || ty >= out.height) continue;
            const auto* src = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch);
            for (int x = 0; x < textW; ++x) {
                const int tx = x + dx;
                if (tx < 0 || tx >= out.width) continue;
                std::memcpy(&out.rgba[(size_t(ty) * size_t(out.width) + size_t(tx)) * 4], src + size_t(x) * 4, 4);
            }
        }
        SDL_FreeSurface(rgba);
    }
    return true;
}

} // namespace engine
