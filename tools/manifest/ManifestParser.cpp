#include "tools/manifest/ManifestParser.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace assets {

const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Picture: return "picture";
    case Kind::Sound: return "sound";
    case Kind::Copy: return "copy";
    }
    return "?";
}

const char* shapeName(Shape shape) {
    switch (shape) {
    case Shape::Rect: return "rect";
    case Shape::Round: return "round";
    case Shape::Ellipse: return "ellipse";
    case Shape::Diamond: return "diamond";
    }
    return "?";
}

namespace {

constexpr int kMaxDesignSide = 8192;
constexpr double kDefaultSoundSeconds = 0.2;
constexpr double kMaxSoundSeconds = 30.0;

std::string_view trim(std::string_view s) {
    const char* blanks = " \t\r";
    size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    size_t last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string extensionOf(std::string_view path) {
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    return lower(path.substr(dot));
}

bool parseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// A path must stay inside the resource root whatever the platform does with it.
std::string checkPath(std::string_view path) {
    if (path.empty()) return "empty path";
    if (path.front() == '/') return "path must be relative";
    if (path.back() == '/') return "path names a folder";
    if (path.find('\\') != std::string_view::npos) return "path uses '\\'";
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return "path has an empty, '.' or '..' part";
        start = end + 1;
    }
    return {};
}

std::string parseSize(std::string_view field, Entry& entry) {
    if (field == "-") return {};
    size_t x = field.find('x');
    int w = 0, h = 0;
    if (x == std::string_view::npos || !parseInt(field.substr(0, x), w) || !parseInt(field.substr(x + 1), h))
        return "size '" + std::string(field) + "' is not WxH or -";
    if (w <= 0 || h <= 0 || w > kMaxDesignSide || h > kMaxDesignSide)
        return "size '" + std::string(field) + "' is out of range";
    if (w % 2 != 0 || h % 2 != 0)
        return "size '" + std::string(field) + "' must be even (pixels are half of it)";
    entry.width = w;
    entry.height = h;
    return {};
}

bool parseColour(std::string_view s, Colour& out) {
    if ((s.size() != 7 && s.size() != 9) || s.front() != '#') return false;
    auto byte = [&](size_t at, uint8_t& v) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(s.data() + at, s.data() + at + 2, value, 16);
        v = static_cast<uint8_t>(value);
        return ec == std::errc() && end == s.data() + at + 2;
    };
    out.a = 255;
    return byte(1, out.r) && byte(3, out.g) && byte(5, out.b) && (s.size() == 7 || byte(7, out.a));
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

std::string parsePicture(const std::vector<std::string_view>& args, Entry& entry) {
    if (args.size() != 2) return "picture takes a shape and a colour";
    static const std::pair<const char*, Shape> shapes[] = {
        {"rect", Shape::Rect}, {"round", Shape::Round}, {"ellipse", Shape::Ellipse}, {"diamond", Shape::Diamond}};
    bool known = false;
    for (const auto& [name, shape] : shapes) {
        if (args[0] == name) {
            entry.shape = shape;
            known = true;
        }
    }
    if (!known) return "unknown shape '" + std::string(args[0]) + "'";
    if (!parseColour(args[1], entry.colour)) return "colour '" + std::string(args[1]) + "' is not #rrggbb or #rrggbbaa";
    if (!entry.hasSize()) return "a picture needs a size";
    std::string ext = extensionOf(entry.path);
    if (ext != ".png" && ext != ".jpg" && ext != ".jpeg") return "a generated picture must be .png, .jpg or .jpeg";
    return {};
}

std::string parseSound(const std::vector<std::string_view>& args, Entry& entry) {
    if (entry.hasSize()) return "a sound has no size (use -)";
    if (args.size() > 1) return "sound takes at most a length in seconds";
    entry.seconds = kDefaultSoundSeconds;
    if (args.size() == 1) {
        std::string text(args[0]);
        char* end = nullptr;
        double seconds = std::strtod(text.c_str(), &end);
        if (end != text.c_str() + text.size() || !std::isfinite(seconds) || seconds <= 0.0 || seconds > kMaxSoundSeconds)
            return "sound length '" + text + "' is not a number of seconds in (0, 30]";
        entry.seconds = seconds;
    }
    std::string ext = extensionOf(entry.path);
    if (ext != ".mp3" && ext != ".wav" && ext != ".ogg") return "a generated sound must be .mp3, .wav or .ogg";
    return {};
}

std::string parseLine(std::string_view line, Entry& entry) {
    size_t bar1 = line.find('|');
    size_t bar2 = bar1 == std::string_view::npos ? bar1 : line.find('|', bar1 + 1);
    if (bar2 == std::string_view::npos) return "expected 'path | size | kind'";
    if (line.find('|', bar2 + 1) != std::string_view::npos) return "too many '|' (a path cannot hold one)";

    entry.path = std::string(trim(line.substr(0, bar1)));
    if (std::string why = checkPath(entry.path); !why.empty()) return why;
    if (std::string why = parseSize(trim(line.substr(bar1 + 1, bar2 - bar1 - 1)), entry); !why.empty()) return why;

    std::string_view how = trim(line.substr(bar2 + 1));
    size_t space = how.find_first_of(" \t");
    std::string_view kind = how.substr(0, space);
    std::string_view rest = space == std::string_view::npos ? std::string_view() : trim(how.substr(space));
    if (kind == "picture") {
        entry.kind = Kind::Picture;
        return parsePicture(words(rest), entry);
    }
    if (kind == "sound") {
        entry.kind = Kind::Sound;
        return parseSound(words(rest), entry);
    }
    if (kind == "copy") {
        entry.kind = Kind::Copy;
        entry.source = rest.empty() ? entry.path : std::string(rest);
        if (std::string why = checkPath(entry.source); !why.empty()) return "source: " + why;
        return {};
    }
    if (kind.empty()) return "missing kind";
    return "unknown kind '" + std::string(kind) + "'";
}

} // namespace

ParseResult parseManifest(std::string_view text, std::string_view fileName) {
    ParseResult result;
    int lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = trim(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;

        Entry entry;
        entry.origin = std::string(fileName) + ":" + std::to_string(lineNumber);
        if (std::string why = parseLine(line, entry); !why.empty())
            result.errors.push_back(entry.origin + ": " + why);
        else
            result.entries.push_back(std::move(entry));
    }
    return result;
}

} // namespace assets
