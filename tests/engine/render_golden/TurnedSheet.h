// A small picture made by the test and a packed sheet holding it twice: once upright and once
// turned a quarter, as sheet packers store frames, with the trimming data of each.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/Image.h"

// The opaque part of a picture (top-left origin); outside it the picture is transparent.
struct TrimBox {
    int x = 0, y = 0, width = 0, height = 0;
};

struct TestPicture {
    int width = 0, height = 0;
    TrimBox trim;
    std::vector<uint32_t> rgba;  // 0xRRGGBBAA, top row first

    // Every opaque pixel has its own colour, so a turn, a mirror or a shift by one shows.
    static TestPicture make(int w, int h, TrimBox box) {
        TestPicture p{w, h, box, std::vector<uint32_t>(size_t(w) * size_t(h), 0)};
        for (int y = box.y; y < box.y + box.height; ++y)
            for (int x = box.x; x < box.x + box.width; ++x) {
                const uint32_t r = uint32_t(30 + 13 * x) & 0xff, g = uint32_t(30 + 17 * y) & 0xff;
                const uint32_t b = uint32_t(40 * ((x + 2 * y) % 6));
                p.rgba[size_t(y) * size_t(w) + size_t(x)] = r << 24 | g << 16 | b << 8 | 0xff;
            }
        return p;
    }
    uint32_t at(int x, int y) const { return rgba[size_t(y) * size_t(width) + size_t(x)]; }
    // What the picture shows drawn over opaque black.
    uint32_t overBlack(int x, int y) const {
        const uint32_t c = at(x, y);
        return (c & 0xff) ? c : 0x000000ffu;
    }
};

// Where a sheet holds the picture's trimmed part upright and turned a quarter, each with a
// free pixel around it.
struct SheetLayout {
    int width = 0, height = 0;
    int uprightX = 1, uprightY = 1;
    int turnedX = 0, turnedY = 1;
};

inline SheetLayout sheetLayoutFor(const TestPicture& p) {
    SheetLayout l;
    l.turnedX = l.uprightX + p.trim.width + 2;
    l.width = l.turnedX + p.trim.height + 1;
    l.height = 2 + std::max(p.trim.height, p.trim.width);
    return l;
}

// Sprite sheets turn frames clockwise (the picture's top row down the right-hand column);
// skeleton atlases turn regions counter-clockwise (the top row up the left-hand column).
enum class Turn { Clockwise, CounterClockwise };

// The sheet's pixels (straight RGBA bytes, top row first), the rest transparent.
inline std::vector<uint8_t> sheetPixels(const TestPicture& p, const SheetLayout& l, Turn turn) {
    std::vector<uint8_t> px(size_t(l.width) * size_t(l.height) * 4, 0);
    auto put = [&](int x, int y, uint32_t c) {
        uint8_t* d = &px[(size_t(y) * size_t(l.width) + size_t(x)) * 4];
        d[0] = uint8_t(c >> 24), d[1] = uint8_t(c >> 16), d[2] = uint8_t(c >> 8), d[3] = uint8_t(c);
    };
    const TrimBox& t = p.trim;
    for (int j = 0; j < t.height; ++j)
        for (int i = 0; i < t.width; ++i) {
            const uint32_t c = p.at(t.x + i, t.y + j);
            put(l.uprightX + i, l.uprightY + j, c);
            if (turn == Turn::Clockwise)
                put(l.turnedX + (t.height - 1 - j), l.turnedY + i, c);
            else
                put(l.turnedX + j, l.turnedY + (t.width - 1 - i), c);
        }
    return px;
}

inline bool writeSheetPicture(const std::string& file, const TestPicture& p, Turn turn) {
    const SheetLayout l = sheetLayoutFor(p);
    std::vector<uint8_t> px = sheetPixels(p, l, turn);
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    engine::Image image;
    return image.initWithRawData(px.data(), l.width, l.height) && image.saveToFile(file);
}

// A number as a sheet writes it: "3", "-1.5".
inline std::string fmt(double v) {
    std::string s = std::to_string(v);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

// How format 3 writes a turned frame's textureRect: in packed order (as it lies on the sheet,
// as one common exporter does) or in the picture's upright order. spriteSize is upright.
enum class RectOrder { Packed, Upright };

// Writes `base`.png and `base`.plist: frames "upright.png" and "turned.png" in sheet format 2
// or 3.
inline bool writeTurnedSheet(const std::string& base, const TestPicture& p, int format,
                             RectOrder order = RectOrder::Packed) {
    const SheetLayout l = sheetLayoutFor(p);
    if (!writeSheetPicture(base + ".png", p, Turn::Clockwise)) return false;

    const TrimBox& t = p.trim;
    auto str = [](const std::string& key, const std::string& value) {
        return "<key>" + key + "</key><string>" + value + "</string>";
    };
    auto pair = [](double a, double b) { return "{" + fmt(a) + "," + fmt(b) + "}"; };
    auto rect = [&](int x, int y, int w, int h) { return "{" + pair(x, y) + "," + pair(w, h) + "}"; };
    // Centre of the trimmed part from the centre of the whole picture, y up.
    const std::string offset = pair(t.x + t.width / 2.0 - p.width / 2.0, p.height / 2.0 - (t.y + t.height / 2.0));
    auto frame = [&](int x, int y, bool turned) {
        const std::string flag = std::string("<key>") + (format == 3 ? "textureRotated" : "rotated") + "</key>" +
                                 (turned ? "<true/>" : "<false/>");
        if (format == 3) {
            return std::string("<dict><key>aliases</key><array/>") + str("spriteOffset", offset) +
                   str("spriteSize", pair(t.width, t.height)) + str("spriteSourceSize", pair(p.width, p.height)) +
                   str("textureRect", turned && order == RectOrder::Packed ? rect(x, y, t.height, t.width)
                                                                          : rect(x, y, t.width, t.height)) +
                   flag + "</dict>";
        }
        return "<dict>" + str("frame", rect(x, y, t.width, t.height)) + str("offset", offset) + flag +
               str("sourceColorRect", rect(t.x, t.y, t.width, t.height)) + str("sourceSize", pair(p.width, p.height)) +
               "</dict>";
    };
    const std::string name = std::filesystem::path(base).filename().string();
    std::ofstream out(base + ".plist", std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key><dict>"
        << "<key>upright.png</key>" << frame(l.uprightX, l.uprightY, false)
        << "<key>turned.png</key>" << frame(l.turnedX, l.turnedY, true)
        << "</dict><key>metadata</key><dict><key>format</key><integer>" << format << "</integer>"
        << str("textureFileName", name + ".png") << "</dict></dict></plist>";
    return bool(out);
}

// Writes `base`.png and `base`.atlas (a skeleton's text atlas, one page, nearest filtering):
// regions "upright" and "turned" (marked `rotate: true`), trimmed as the picture says.
inline bool writeTurnedAtlas(const std::string& base, const TestPicture& p) {
    const SheetLayout l = sheetLayoutFor(p);
    if (!writeSheetPicture(base + ".png", p, Turn::CounterClockwise)) return false;
    const TrimBox& t = p.trim;
    auto region = [&](const char* name, bool turned, int x, int y) {
        // The offset is the packed part's lower-left corner inside the original, y up.
        return std::string(name) + "\n  rotate: " + (turned ? "true" : "false") + "\n  xy: " + std::to_string(x) +
               ", " + std::to_string(y) + "\n  size: " + std::to_string(t.width) + ", " + std::to_string(t.height) +
               "\n  orig: " + std::to_string(p.width) + ", " + std::to_string(p.height) +
               "\n  offset: " + std::to_string(t.x) + ", " + std::to_string(p.height - t.y - t.height) +
               "\n  index: -1\n";
    };
    const std::string page = std::filesystem::path(base).filename().string() + ".png";
    std::ofstream out(base + ".atlas", std::ios::binary);
    out << "\n" << page << "\nsize: " << l.width << "," << l.height
        << "\nformat: RGBA8888\nfilter: Nearest,Nearest\nrepeat: none\n"
        << region("upright", false, l.uprightX, l.uprightY) << region("turned", true, l.turnedX, l.turnedY);
    return bool(out);
}
