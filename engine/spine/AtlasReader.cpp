#include "engine/spine/AtlasReader.h"

#include <cerrno>
#include <cstdlib>

#include "engine/spine/SpineFiles.h"

namespace engine::spine {
namespace {

constexpr uint32_t kNearest = 0x2600;
constexpr uint32_t kLinear = 0x2601;

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

std::vector<std::string> splitValues(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t comma = s.find(',', start);
        out.push_back(trim(s.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

bool parseInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < -1000000000L || v > 1000000000L) return false;
    out = static_cast<int>(v);
    return true;
}

uint32_t filterValue(const std::string& name) {
    if (name == "Nearest") return kNearest;
    if (name == "Linear") return kLinear;
    if (name == "MipMap" || name == "MipMapLinearLinear") return 0x2703;
    if (name == "MipMapNearestNearest") return 0x2700;
    if (name == "MipMapLinearNearest") return 0x2701;
    if (name == "MipMapNearestLinear") return 0x2702;
    return kLinear;
}

} // namespace

bool AtlasReader::read(const std::string& text) {
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string line = trim(text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos));
        ++lineNumber_;
        if (!readLine(line)) return false;
        if (nl == std::string::npos) break;
        pos = nl + 1;
    }
    if (!finishRegion()) return false;
    if (pages_.empty()) return fail("no pages");
    return true;
}

bool AtlasReader::fail(const std::string& why) {
    error_ = "line " + std::to_string(lineNumber_) + ": " + why;
    return false;
}

bool AtlasReader::readInts(const std::vector<std::string>& values, size_t count, int* out, const std::string& key) {
    if (values.size() < count) return fail("'" + key + "' needs " + std::to_string(count) + " numbers");
    for (size_t i = 0; i < count; ++i)
        if (!parseInt(values[i], out[i])) return fail("'" + key + "' has a bad number '" + values[i] + "'");
    return true;
}

bool AtlasReader::readLine(const std::string& line) {
    if (line.empty()) {
        if (!finishRegion()) return false;
        inPage_ = false;
        return true;
    }
    if (!inPage_) {
        AtlasPage page;
        page.name = line;
        page.path = joinPath(folder_, line);
        pages_.push_back(page);
        inPage_ = true;
        return true;
    }
    size_t colon = line.find(':');
    if (colon == std::string::npos) {
        if (!finishRegion()) return false;
        pending_ = PendingRegion{};
        pending_.region.name = line;
        pending_.region.page = static_cast<int>(pages_.size()) - 1;
        havePending_ = true;
        return true;
    }
    std::string key = trim(line.substr(0, colon));
    std::vector<std::string> values = splitValues(line.substr(colon + 1));
    return havePending_ ? regionProperty(key, values) : pageProperty(key, values);
}

bool AtlasReader::pageProperty(const std::string& key, const std::vector<std::string>& values) {
    AtlasPage& page = pages_.back();
    if (key == "size") {
        int size[2];
        if (!readInts(values, 2, size, key)) return false;
        if (size[0] < 0 || size[1] < 0) return fail("negative page size");
        page.width = size[0];
        page.height = size[1];
    } else if (key == "filter") {
        page.minFilter = filterValue(values[0]);
        page.magFilter = filterValue(values.size() > 1 ? values[1] : values[0]);
    } else if (key == "repeat") {
        const std::string& r = values[0];
        page.repeatX = r.find('x') != std::string::npos;
        page.repeatY = r.find('y') != std::string::npos;
    } else if (key == "pma") {
        page.premultipliedAlpha = values[0] == "true";
    }
    return true;  // format and unknown keys do not matter here
}

bool AtlasReader::regionProperty(const std::string& key, const std::vector<std::string>& values) {
    AtlasRegion& r = pending_.region;
    int v[4];
    if (key == "xy") {
        if (!readInts(values, 2, v, key)) return false;
        r.x = v[0]; r.y = v[1];
        pending_.hasPosition = true;
    } else if (key == "size") {
        if (!readInts(values, 2, v, key)) return false;
        r.width = v[0]; r.height = v[1];
        pending_.hasSize = true;
    } else if (key == "bounds") {
        if (!readInts(values, 4, v, key)) return false;
        r.x = v[0]; r.y = v[1]; r.width = v[2]; r.height = v[3];
        pending_.hasPosition = pending_.hasSize = true;
    } else if (key == "orig") {
        if (!readInts(values, 2, v, key)) return false;
        r.originalWidth = v[0]; r.originalHeight = v[1];
        pending_.hasOrig = true;
    } else if (key == "offset") {
        if (!readInts(values, 2, v, key)) return false;
        r.offsetX = v[0]; r.offsetY = v[1];
    } else if (key == "offsets") {
        if (!readInts(values, 4, v, key)) return false;
        r.offsetX = v[0]; r.offsetY = v[1]; r.originalWidth = v[2]; r.originalHeight = v[3];
        pending_.hasOrig = true;
    } else if (key == "rotate") {
        const std::string& s = values[0];
        if (s == "true") r.degrees = 90;
        else if (s == "false") r.degrees = 0;
        else if (!parseInt(s, r.degrees) || r.degrees % 90 != 0 || r.degrees < 0 || r.degrees >= 360)
            return fail("'rotate' must be true, false, 0, 90, 180 or 270");
    } else if (key == "index") {
        if (!readInts(values, 1, v, key)) return false;
        r.index = v[0];
    }
    return true;  // split, pad and unknown keys are not used
}

bool AtlasReader::finishRegion() {
    if (!havePending_) return true;
    havePending_ = false;
    AtlasRegion& r = pending_.region;
    if (!pending_.hasPosition || !pending_.hasSize)
        return fail("region '" + r.name + "' has no position or size");
    if (r.x < 0 || r.y < 0 || r.width < 0 || r.height < 0)
        return fail("region '" + r.name + "' has a negative position or size");
    if (!pending_.hasOrig) {
        r.originalWidth = r.width;
        r.originalHeight = r.height;
    }
    if (r.originalWidth < r.width || r.originalHeight < r.height)
        return fail("region '" + r.name + "' is larger than its original");
    regions_.push_back(r);
    return true;
}

} // namespace engine::spine
