// Small pictures made by the test itself, written into a test folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/Image.h"

// Straight RGBA rows, top first: pixel (x, y) = (x * 40, y * 60, 200, alpha pattern).
inline std::vector<uint8_t> patternPixels(int w, int h) {
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            px.push_back(uint8_t(x * 40));
            px.push_back(uint8_t(y * 60));
            px.push_back(200);
            px.push_back(uint8_t((x + y) % 3 == 0 ? 255 : (x + y) % 3 == 1 ? 128 : 0));
        }
    return px;
}

// Writes (making folders on the way) a w x h PNG of patternPixels through the engine's own encoder.
inline bool writePatternPng(const std::string& fullPath, int w, int h) {
    std::filesystem::create_directories(std::filesystem::path(fullPath).parent_path());
    engine::Image image;
    std::vector<uint8_t> px = patternPixels(w, h);
    return image.initWithRawData(px.data(), w, h) && image.saveToFile(fullPath);
}

// A solid-colour JPEG through SDL_image's own encoder.
inline bool writeSolidJpeg(const std::string& fullPath, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) return false;
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
    bool ok = IMG_SaveJPG(s, fullPath.c_str(), 95) == 0;
    SDL_FreeSurface(s);
    return ok;
}
