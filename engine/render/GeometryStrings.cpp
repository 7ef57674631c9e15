#include "engine/render/GeometryStrings.h"

#include <charconv>
#include <vector>

namespace engine {

namespace {

// Reads the comma-separated numbers between the braces; the brace nesting is not checked
// beyond balance, which is all the writers of these files vary in.
bool numbers(const std::string& text, size_t wanted, std::vector<float>& out) {
    out.clear();
    int depth = 0;
    std::string token;
    auto takeToken = [&]() {
        size_t b = token.find_first_not_of(" \t");
        size_t e = token.find_last_not_of(" \t");
        if (b == std::string::npos) {  // only spaces, e.g. between "}" and ","
            token.clear();
            return true;
        }
        std::string t = token.substr(b, e - b + 1);
        token.clear();
        float v = 0;
        const char* first = t.data();
        if (*first == '+') ++first;
        auto [ptr, ec] = std::from_chars(first, t.data() + t.size(), v);
        if (ec != std::errc() || ptr != t.data() + t.size()) return false;
        out.push_back(v);
        return true;
    };
    for (char c : text) {
        if (c == '{') {
            if (!token.empty() && token.find_first_not_of(" \t") != std::string::npos) return false;
            token.clear();
            ++depth;
        } else if (c == '}' || c == ',') {
            if (!token.empty() && !takeToken()) return false;
            if (c == '}' && --depth < 0) return false;
        } else {
            token += c;
        }
    }
    if (token.find_first_not_of(" \t") != std::string::npos) return false;
    return depth == 0 && out.size() == wanted;
}

} // namespace

bool GeometryStrings::parsePoint(const std::string& text, Vec2& out) {
    std::vector<float> v;
    out = Vec2();
    if (!numbers(text, 2, v)) return false;
    out = Vec2(v[0], v[1]);
    return true;
}

bool GeometryStrings::parseSize(const std::string& text, Size& out) {
    std::vector<float> v;
    out = Size();
    if (!numbers(text, 2, v)) return false;
    out = Size(v[0], v[1]);
    return true;
}

bool GeometryStrings::parseRect(const std::string& text, Rect& out) {
    std::vector<float> v;
    out = Rect();
    if (!numbers(text, 4, v)) return false;
    out = Rect(v[0], v[1], v[2], v[3]);
    return true;
}

} // namespace engine
