#include "engine/render/BMFontConfiguration.h"

#include <charconv>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// "tag key=value key="quoted value" ..." as a tag and its pairs.
struct FntLine {
    std::string tag;
    std::unordered_map<std::string, std::string> values;

    int integer(const char* key, int fallback = 0) const {
        auto it = values.find(key);
        if (it == values.end()) return fallback;
        int v = fallback;
        const std::string& s = it->second;
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        return ec == std::errc() ? v : fallback;
    }
    std::string text(const char* key) const {
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
};

FntLine splitLine(const std::string& line) {
    FntLine out;
    size_t i = 0;
    const size_t n = line.size();
    auto skipSpace = [&] { while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i; };
    skipSpace();
    while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') out.tag += line[i++];
    while (true) {
        skipSpace();
        if (i >= n) break;
        std::string key;
        while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t') key += line[i++];
        std::string value;
        if (i < n && line[i] == '=') {
            ++i;
            if (i < n && line[i] == '"') {
                ++i;
                while (i < n && line[i] != '"') value += line[i++];
                if (i < n) ++i;
            } else {
                while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') value += line[i++];
            }
        }
        if (!key.empty()) out.values[key] = value;
    }
    return out;
}

} // namespace

bool BMFontConfiguration::parseLine(const std::string& raw, const std::string& folder) {
    FntLine line = splitLine(raw);
    if (line.tag == "info") {
        face_ = line.text("face");
        fontSize_ = line.integer("size");
    } else if (line.tag == "common") {
        hasCommon_ = true;
        lineHeight_ = line.integer("lineHeight");
        base_ = line.integer("base");
    } else if (line.tag == "page") {
        const int id = line.integer("id", -1);
        const std::string file = line.text("file");
        if (id < 0 || id > 255 || file.empty()) return false;
        if (pages_.size() <= size_t(id)) pages_.resize(size_t(id) + 1);
        pages_[size_t(id)] = FileUtils::isAbsolutePath(file) ? file : folder + file;
    } else if (line.tag == "char") {
        const int id = line.integer("id", -1);
        if (id < 0) return false;
        BMFontGlyph g;
        g.id = uint32_t(id);
        g.x = line.integer("x");
        g.y = line.integer("y");
        g.width = line.integer("width");
        g.height = line.integer("height");
        g.xOffset = line.integer("xoffset");
        g.yOffset = line.integer("yoffset");
        g.xAdvance = line.integer("xadvance");
        g.page = line.integer("page");
        if (g.width < 0 || g.height < 0 || g.x < 0 || g.y < 0 || g.page < 0) return false;
        glyphs_[g.id] = g;
    } else if (line.tag == "kerning") {
        const int first = line.integer("first", -1);
        const int second = line.integer("second", -1);
        if (first < 0 || second < 0) return false;
        kerning_[{uint32_t(first), uint32_t(second)}] = line.integer("amount");
    }
    // Other tags ("chars", "kernings") only announce counts.
    return true;
}

std::unique_ptr<BMFontConfiguration> BMFontConfiguration::parse(const std::string& text,
                                                                const std::string& fntPath) {
    auto config = std::unique_ptr<BMFontConfiguration>(new BMFontConfiguration());
    const size_t slash = fntPath.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : fntPath.substr(0, slash + 1);
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!config->parseLine(line, folder)) {
            log("BMFont: %s:%d: bad line", fntPath.c_str(), number);
            return nullptr;
        }
    }
    if (!config->hasCommon_ || config->lineHeight_ <= 0) {
        log("BMFont: %s: no line height", fntPath.c_str());
        return nullptr;
    }
    if (config->pages_.empty() || config->glyphs_.empty()) {
        log("BMFont: %s: no page or no character", fntPath.c_str());
        return nullptr;
    }
    for (const auto& [id, g] : config->glyphs_) {
        if (size_t(g.page) >= config->pages_.size() || config->pages_[size_t(g.page)].empty()) {
            log("BMFont: %s: character %u on an unknown page", fntPath.c_str(), id);
            return nullptr;
        }
    }
    return config;
}

std::unique_ptr<BMFontConfiguration> BMFontConfiguration::loadFile(const std::string& file) {
    const std::string full = FileUtils::getInstance()->fullPathForFilename(file);
    if (full.empty()) {
        log("BMFont: no font file \"%s\"", file.c_str());
        return nullptr;
    }
    return parse(FileUtils::getInstance()->getStringFromFile(full), full);
}

namespace {
std::unordered_map<std::string, std::shared_ptr<const BMFontConfiguration>>& fontCache() {
    static auto* cache = new std::unordered_map<std::string, std::shared_ptr<const BMFontConfiguration>>();
    return *cache;
}
} // namespace

std::shared_ptr<const BMFontConfiguration> BMFontConfiguration::cached(const std::string& file) {
    const std::string full = FileUtils::getInstance()->fullPathForFilename(file);
    if (!full.empty()) {
        if (auto it = fontCache().find(full); it != fontCache().end()) return it->second;
    }
    std::shared_ptr<const BMFontConfiguration> config = loadFile(file);
    if (config) fontCache()[full] = config;
    return config;
}

void BMFontConfiguration::purgeCache() { fontCache().clear(); }

const BMFontGlyph* BMFontConfiguration::glyph(uint32_t id) const {
    auto it = glyphs_.find(id);
    return it == glyphs_.end() ? nullptr : &it->second;
}

int BMFontConfiguration::kerning(uint32_t first, uint32_t second) const {
    auto it = kerning_.find({first, second});
    return it == kerning_.end() ? 0 : it->second;
}

} // namespace engine
