// Named sprite frames, mostly from packed-sheet plists (the common texture-packer layout:
// "frames" and "metadata"; formats 0 to 3). Game thread only.
#pragma once

#include <set>
#include <string>
#include <unordered_map>

#include "engine/base/Value.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class Texture2D;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // The texture is the metadata's textureFileName beside the plist, or else the plist's
    // name with ".png". A file already added is not read again. False (with a log line) when
    // the plist or its texture is missing or the plist is not a frame sheet.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // Frames described by an already-read plist dictionary.
    bool addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null, and a log line, when no frame has that name (or alias).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;

    void removeSpriteFrames();
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    size_t getSpriteFrameCount() const { return frames_.size(); }

    ~SpriteFrameCache();

private:
    SpriteFrameCache() = default;
    bool addFromFile(const std::string& plist, const std::string& textureFile, Texture2D* texture);
    void put(const std::string& name, SpriteFrame* frame);

    std::unordered_map<std::string, SpriteFrame*> frames_;
    std::unordered_map<std::string, std::string> aliases_;
    // Which frame names each plist brought, by its full path.
    std::unordered_map<std::string, std::set<std::string>> loadedFiles_;
};

} // namespace engine
