// Reads a skeleton in the Spine JSON format (the 3.8 layout, and the older one whose skins
// are an object keyed by name). Positions and sizes are multiplied by the load scale.
// Attachments find their pictures in the atlas; without an atlas (or when a region is
// missing) they keep their geometry and draw nothing.
#pragma once

#include <memory>
#include <set>
#include <string>

#include <rapidjson/document.h>

#include "engine/spine/JsonFields.h"
#include "engine/spine/SkeletonData.h"

namespace engine::spine {

class Atlas;

class SkeletonJson {
public:
    explicit SkeletonJson(const Atlas* atlas = nullptr) : atlas_(atlas) {}

    void setScale(float scale) { scale_ = scale; }
    // Null when the text is malformed; getError() says why.
    std::shared_ptr<SkeletonData> readSkeletonData(const std::string& json);
    // Reads the file (null plus one log line when missing or malformed).
    std::shared_ptr<SkeletonData> readSkeletonDataFile(const std::string& file);
    const std::string& getError() const { return error_; }
    // Parts of the file this runtime does not play (constraints, clipping, ...), by name.
    const std::set<std::string>& getIgnored() const { return ignored_; }
    // Names in that list for the dark half of two-colour tint (slot "dark", two-colour keys)
    // and for skin-only bones and the bone and constraint lists of skins.
    static const char* const kDarkColour;
    static const char* const kSkinBones;

private:
    using Value = rapidjson::Value;

    bool readHeader(const Value& root, SkeletonData& data);
    bool readBones(const Value& root, SkeletonData& data);
    bool readSlots(const Value& root, SkeletonData& data);
    bool readSkins(const Value& root, SkeletonData& data);
    bool readSkin(const std::string& name, const Value& slots, SkeletonData& data);
    std::unique_ptr<Attachment> readAttachment(const Value& map, const std::string& key, const std::string& where);
    std::unique_ptr<Attachment> readRegion(const Value& map, const std::string& name, const std::string& where);
    std::unique_ptr<Attachment> readMesh(const Value& map, const std::string& name, const std::string& where);
    std::unique_ptr<Attachment> readBoundingBox(const Value& map, const std::string& name, const std::string& where);
    // Fills bones/vertices for `vertexCount` vertices from a "vertices" list; weighted when
    // the list is longer than two floats per vertex.
    bool readVertices(const Value& list, int vertexCount, std::vector<int>& bones, std::vector<float>& vertices,
                      const std::string& where);
    bool readEvents(const Value& root, SkeletonData& data);

    const Atlas* atlas_;
    float scale_ = 1;
    int boneCount_ = 0;
    JsonFields fields_;
    std::string error_;
    std::set<std::string> ignored_;
};

} // namespace engine::spine
