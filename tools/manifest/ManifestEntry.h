// One resource of the manifest: the name the game loads it by, its size in design units and
// how the generator makes it.
#pragma once

#include <cstdint>
#include <string>

namespace assets {

enum class Kind { Picture, Sound, Copy };
enum class Shape { Rect, Round, Ellipse, Diamond };

struct Colour {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Colour&) const = default;
};

struct Entry {
    std::string path;        // relative to the resource root, spaces kept
    int width = 0;           // design units; 0 when the entry gives no size
    int height = 0;
    Kind kind = Kind::Picture;
    Shape shape = Shape::Rect;    // pictures
    Colour colour;                // pictures
    double seconds = 0.0;         // sounds
    std::string source;           // copies: relative to the hand-made folder
    std::string origin;           // "area.txt:12", for messages

    bool hasSize() const { return width > 0 && height > 0; }
    // Pixels are half the design size (the game runs at content scale 0.5).
    int pixelWidth() const { return width / 2; }
    int pixelHeight() const { return height / 2; }
};

const char* kindName(Kind kind);
const char* shapeName(Shape shape);

} // namespace assets
