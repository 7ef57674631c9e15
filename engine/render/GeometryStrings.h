// The brace notation packed-sheet and particle plists write geometry in:
// "{x,y}" for points, "{w,h}" for sizes, "{{x,y},{w,h}}" for rectangles.
#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {

class GeometryStrings {
public:
    // False (and the output left zero) when the text does not hold exactly the numbers needed.
    static bool parsePoint(const std::string& text, Vec2& out);
    static bool parseSize(const std::string& text, Size& out);
    static bool parseRect(const std::string& text, Rect& out);
};

} // namespace engine
