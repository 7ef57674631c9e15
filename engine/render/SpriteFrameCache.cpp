#include "engine/render/SpriteFrameCache.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GeometryStrings.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

const Value& field(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? Value::Null : it->second;
}

struct FrameData {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
    ValueVector aliases;
};

// One entry of "frames" in the layout of the sheet's format; false when its geometry is unreadable.
bool readFrame(const ValueMap& f, int format, FrameData& out) {
    switch (format) {
    case 0:
        out.rect = Rect(field(f, "x").asFloat(), field(f, "y").asFloat(), field(f, "width").asFloat(),
                        field(f, "height").asFloat());
        out.offset = Vec2(field(f, "offsetX").asFloat(), field(f, "offsetY").asFloat());
        out.originalSize = Size(std::fabs(field(f, "originalWidth").asFloat()),
                                std::fabs(field(f, "originalHeight").asFloat()));
        return true;
    case 1:
    case 2:
        out.rotated = format == 2 && field(f, "rotated").asBool();
        return GeometryStrings::parseRect(field(f, "frame").asString(), out.rect) &&
               GeometryStrings::parsePoint(field(f, "offset").asString(), out.offset) &&
               GeometryStrings::parseSize(field(f, "sourceSize").asString(), out.originalSize);
    case 3:
        out.rotated = field(f, "textureRotated").asBool();
        if (field(f, "aliases").getType() == Value::Type::VECTOR) out.aliases = field(f, "aliases").asValueVector();
        if (!GeometryStrings::parseRect(field(f, "textureRect").asString(), out.rect) ||
            !GeometryStrings::parsePoint(field(f, "spriteOffset").asString(), out.offset) ||
            !GeometryStrings::parseSize(field(f, "spriteSourceSize").asString(), out.originalSize))
            return false;
        // Some exporters write a turned frame's textureRect in its packed (turned) order;
        // spriteSize always gives the upright size, so it wins when present.
        if (field(f, "spriteSize").getType() != Value::Type::NONE) {
            Size upright;
            if (!GeometryStrings::parseSize(field(f, "spriteSize").asString(), upright)) return false;
            out.rect.size = upright;
        }
        return true;
    default:
        return false;
    }
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return &instance;
}

SpriteFrameCache::~SpriteFrameCache() { removeSpriteFrames(); }

void SpriteFrameCache::put(const std::string& name, SpriteFrame* frame) {
    frame->retain();
    auto [it, inserted] = frames_.emplace(name, frame);
    if (!inserted) {
        it->second->release();
        it->second = frame;
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    put(name, frame);
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture) {
    const Value& frames = field(dictionary, "frames");
    if (!texture || frames.getType() != Value::Type::MAP) {
        log("SpriteFrameCache: no frames or no texture");
        return false;
    }
    int format = 0;
    const Value& metadata = field(dictionary, "metadata");
    if (metadata.getType() == Value::Type::MAP) format = field(metadata.asValueMap(), "format").asInt();
    if (format < 0 || format > 3) {
        log("SpriteFrameCache: unsupported sheet format %d", format);
        return false;
    }
    for (const auto& [name, entry] : frames.asValueMap()) {
        FrameData data;
        if (entry.getType() != Value::Type::MAP || !readFrame(entry.asValueMap(), format, data)) {
            log("SpriteFrameCache: frame \"%s\" is unreadable, skipped", name.c_str());
            continue;
        }
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, data.rect, data.rotated, data.offset,
                                                            data.originalSize);
        if (!frame) continue;
        put(name, frame);
        for (const Value& alias : data.aliases) aliases_[alias.asString()] = name;
    }
    return true;
}

bool SpriteFrameCache::addFromFile(const std::string& plist, const std::string& textureFile, Texture2D* texture) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(plist);
    if (full.empty()) {
        log("SpriteFrameCache: sheet \"%s\" not found", plist.c_str());
        return false;
    }
    if (loadedFiles_.count(full)) return true;
    ValueMap dictionary = files->getValueMapFromFile(full);  // logs a broken file
    if (dictionary.empty()) return false;

    if (!texture) {
        std::string name = textureFile;
        if (name.empty()) {
            const Value& metadata = field(dictionary, "metadata");
            if (metadata.getType() == Value::Type::MAP) {
                const ValueMap& meta = metadata.asValueMap();
                name = field(meta, "textureFileName").asString();
                if (name.empty()) name = field(meta, "realTextureFileName").asString();
            }
            // The texture sits beside the sheet; with no name, it shares the sheet's name.
            if (!name.empty()) {
                name = folderOf(full) + name;
            } else {
                size_t dot = full.find_last_of('.');
                name = (dot == std::string::npos || dot < full.find_last_of('/') ? full : full.substr(0, dot)) + ".png";
            }
        }
        texture = TextureCache::getInstance()->addImage(name);  // logs a miss
        if (!texture) return false;
    }

    if (!addSpriteFramesWithDictionary(dictionary, texture)) return false;
    std::set<std::string>& names = loadedFiles_[full];
    const Value& frames = field(dictionary, "frames");
    for (const auto& [name, entry] : frames.asValueMap())
        if (frames_.count(name)) names.insert(name);
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { return addFromFile(plist, "", nullptr); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    return addFromFile(plist, textureFile, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (!texture) {
        log("SpriteFrameCache: sheet \"%s\" given no texture", plist.c_str());
        return false;
    }
    return addFromFile(plist, "", texture);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    return !full.empty() && loadedFiles_.count(full) > 0;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        if (auto alias = aliases_.find(name); alias != aliases_.end()) it = frames_.find(alias->second);
    }
    if (it == frames_.end()) {
        log("SpriteFrameCache: frame \"%s\" not found", name.c_str());
        return nullptr;
    }
    return it->second;
}

void SpriteFrameCache::removeSpriteFrames() {
    auto frames = std::move(frames_);
    frames_.clear();
    aliases_.clear();
    loadedFiles_.clear();
    for (auto& [name, frame] : frames) frame->release();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    std::string key = name;
    if (!frames_.count(key)) {
        auto alias = aliases_.find(name);
        if (alias == aliases_.end()) return;
        key = alias->second;
    }
    auto it = frames_.find(key);
    if (it == frames_.end()) return;
    it->second->release();
    frames_.erase(it);
    for (auto a = aliases_.begin(); a != aliases_.end();) a = a->second == key ? aliases_.erase(a) : std::next(a);
    // A sheet that lost a frame can be added again to bring it back.
    for (auto f = loadedFiles_.begin(); f != loadedFiles_.end();)
        f = f->second.count(key) ? loadedFiles_.erase(f) : std::next(f);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    auto it = loadedFiles_.find(full);
    if (it == loadedFiles_.end()) return;
    std::set<std::string> names = std::move(it->second);
    loadedFiles_.erase(it);
    for (const std::string& name : names) {
        auto f = frames_.find(name);
        if (f == frames_.end()) continue;
        f->second->release();
        frames_.erase(f);
        for (auto a = aliases_.begin(); a != aliases_.end();) a = a->second == name ? aliases_.erase(a) : std::next(a);
    }
}

} // namespace engine
