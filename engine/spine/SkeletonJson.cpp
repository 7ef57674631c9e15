#include "engine/spine/SkeletonJson.h"

#include <rapidjson/error/en.h>

#include "engine/base/Log.h"
#include "engine/spine/Atlas.h"
#include "engine/spine/BoundingBoxAttachment.h"
#include "engine/spine/JsonAnimationReader.h"
#include "engine/spine/MeshAttachment.h"
#include "engine/spine/RegionAttachment.h"
#include "engine/spine/SpineFiles.h"

namespace engine::spine {
namespace {

constexpr int kMaxVertices = 65536;  // mesh triangles index vertices with 16 bits

bool transformModeFromName(const std::string& name, TransformMode& mode) {
    if (name == "normal") mode = TransformMode::Normal;
    else if (name == "onlyTranslation") mode = TransformMode::OnlyTranslation;
    else if (name == "noRotationOrReflection") mode = TransformMode::NoRotationOrReflection;
    else if (name == "noScale") mode = TransformMode::NoScale;
    else if (name == "noScaleOrReflection") mode = TransformMode::NoScaleOrReflection;
    else return false;
    return true;
}

bool blendModeFromName(const std::string& name, BlendMode& mode) {
    if (name == "normal") mode = BlendMode::Normal;
    else if (name == "additive") mode = BlendMode::Additive;
    else if (name == "multiply") mode = BlendMode::Multiply;
    else if (name == "screen") mode = BlendMode::Screen;
    else return false;
    return true;
}

std::string quoted(const std::string& s) { return "'" + s + "'"; }

} // namespace

const char* const SkeletonJson::kDarkColour = "dark colours of two-colour tint";
const char* const SkeletonJson::kSkinBones = "skin bones and skin constraints";

std::shared_ptr<SkeletonData> SkeletonJson::readSkeletonData(const std::string& json) {
    fields_ = JsonFields();
    error_.clear();
    ignored_.clear();
    boneCount_ = 0;

    rapidjson::Document doc;
    // Iterative parsing: deeply nested input cannot exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (doc.HasParseError()) {
        error_ = std::string("not JSON: ") + rapidjson::GetParseError_En(doc.GetParseError()) + " at offset " +
                 std::to_string(doc.GetErrorOffset());
        return nullptr;
    }
    if (!doc.IsObject()) {
        error_ = "the top level is not an object";
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    bool ok = readHeader(doc, *data) && readBones(doc, *data) && readSlots(doc, *data) && readSkins(doc, *data) &&
              readEvents(doc, *data);
    if (ok) {
        JsonAnimationReader animations(fields_, scale_, ignored_);
        ok = animations.read(doc, *data);
    }
    for (const char* part : {"ik", "transform", "path"}) {
        const Value* v = fields_.member(doc, part);
        if (v && v->IsArray() && !v->Empty()) ignored_.insert(std::string(part) + " constraints");
    }
    if (!ok || fields_.failed()) {
        error_ = fields_.failed() ? fields_.error() : "malformed skeleton";
        return nullptr;
    }
    return data;
}

std::shared_ptr<SkeletonData> SkeletonJson::readSkeletonDataFile(const std::string& file) {
    std::string text, path;
    if (!readResourceText(file, text, path)) {
        error_ = "file not found";
        log("spine: skeleton '%s' not found", file.c_str());
        return nullptr;
    }
    auto data = readSkeletonData(text);
    if (!data) {
        log("spine: skeleton '%s' is malformed: %s", file.c_str(), error_.c_str());
        return nullptr;
    }
    if (!ignored_.empty()) {
        std::string list;
        for (const std::string& part : ignored_) list += (list.empty() ? "" : ", ") + part;
        log("spine: skeleton '%s': not played: %s", file.c_str(), list.c_str());
    }
    return data;
}

bool SkeletonJson::readHeader(const Value& root, SkeletonData& data) {
    const Value* header = fields_.object(root, "skeleton", "skeleton");
    if (!header) return !fields_.failed();
    SkeletonData::Header& h = data.header_;
    h.hash = fields_.string(*header, "hash", "", "skeleton");
    h.version = fields_.string(*header, "spine", "", "skeleton");
    h.x = fields_.number(*header, "x", 0, "skeleton") * scale_;
    h.y = fields_.number(*header, "y", 0, "skeleton") * scale_;
    h.width = fields_.number(*header, "width", 0, "skeleton") * scale_;
    h.height = fields_.number(*header, "height", 0, "skeleton") * scale_;
    return !fields_.failed();
}

bool SkeletonJson::readBones(const Value& root, SkeletonData& data) {
    const Value* bones = fields_.array(root, "bones", "skeleton");
    if (!bones) return fields_.fail("the skeleton has no bones");
    for (const Value& map : bones->GetArray()) {
        if (!map.IsObject()) return fields_.fail("a bone is not an object");
        BoneData bone;
        bone.name = fields_.string(map, "name", "", "bone");
        if (bone.name.empty()) return fields_.fail("a bone has no name");
        const std::string where = "bone " + quoted(bone.name);
        if (data.boneIndex_.count(bone.name)) return fields_.fail(where + " is defined twice");
        bone.index = static_cast<int>(data.bones_.size());
        if (auto parent = fields_.optionalString(map, "parent", where)) {
            auto it = data.boneIndex_.find(*parent);
            if (it == data.boneIndex_.end()) return fields_.fail(where + ": parent " + quoted(*parent) + " not found");
            bone.parent = it->second;
        }
        bone.length = fields_.number(map, "length", 0, where) * scale_;
        bone.x = fields_.number(map, "x", 0, where) * scale_;
        bone.y = fields_.number(map, "y", 0, where) * scale_;
        bone.rotation = fields_.number(map, "rotation", 0, where);
        bone.scaleX = fields_.number(map, "scaleX", 1, where);
        bone.scaleY = fields_.number(map, "scaleY", 1, where);
        bone.shearX = fields_.number(map, "shearX", 0, where);
        bone.shearY = fields_.number(map, "shearY", 0, where);
        if (auto mode = fields_.optionalString(map, "transform", where)) {
            if (!transformModeFromName(*mode, bone.transformMode))
                return fields_.fail(where + ": unknown transform " + quoted(*mode));
        } else {
            // Older files say which parts the bone inherits.
            bool rotation = fields_.boolean(map, "inheritRotation", true, where);
            bool scale = fields_.boolean(map, "inheritScale", true, where);
            if (!rotation && !scale) bone.transformMode = TransformMode::OnlyTranslation;
            else if (!rotation) bone.transformMode = TransformMode::NoRotationOrReflection;
            else if (!scale) bone.transformMode = TransformMode::NoScale;
        }
        // Bones that only a skin turns on are posed and drawn like every other bone.
        if (fields_.boolean(map, "skin", false, where)) ignored_.insert(kSkinBones);
        if (fields_.failed()) return false;
        data.boneIndex_[bone.name] = bone.index;
        data.bones_.push_back(std::move(bone));
    }
    if (data.bones_.empty()) return fields_.fail("the skeleton has no bones");
    boneCount_ = static_cast<int>(data.bones_.size());
    return true;
}

bool SkeletonJson::readSlots(const Value& root, SkeletonData& data) {
    const Value* slots = fields_.array(root, "slots", "skeleton");
    if (!slots) return !fields_.failed();
    for (const Value& map : slots->GetArray()) {
        if (!map.IsObject()) return fields_.fail("a slot is not an object");
        SlotData slot;
        slot.name = fields_.string(map, "name", "", "slot");
        if (slot.name.empty()) return fields_.fail("a slot has no name");
        const std::string where = "slot " + quoted(slot.name);
        if (data.slotIndex_.count(slot.name)) return fields_.fail(where + " is defined twice");
        slot.index = static_cast<int>(data.slots_.size());
        std::string bone = fields_.string(map, "bone", "", where);
        auto it = data.boneIndex_.find(bone);
        if (it == data.boneIndex_.end()) return fields_.fail(where + ": bone " + quoted(bone) + " not found");
        slot.bone = it->second;
        slot.color = fields_.color(map, "color", Color4F(), where);
        slot.attachmentName = fields_.string(map, "attachment", "", where);
        std::string blend = fields_.string(map, "blend", "normal", where);
        if (!blendModeFromName(blend, slot.blendMode)) return fields_.fail(where + ": unknown blend " + quoted(blend));
        if (fields_.member(map, "dark")) ignored_.insert(kDarkColour);
        if (fields_.failed()) return false;
        data.slotIndex_[slot.name] = slot.index;
        data.slots_.push_back(std::move(slot));
    }
    return true;
}

bool SkeletonJson::readSkins(const Value& root, SkeletonData& data) {
    const Value* skins = fields_.member(root, "skins");
    if (!skins) return true;
    if (skins->IsArray()) {
        for (const Value& skin : skins->GetArray()) {
            if (!skin.IsObject()) return fields_.fail("a skin is not an object");
            std::string name = fields_.string(skin, "name", "", "skin");
            if (name.empty()) return fields_.fail("a skin has no name");
            const Value* attachments = fields_.object(skin, "attachments", "skin " + quoted(name));
            if (fields_.failed()) return false;
            for (const char* part : {"bones", "ik", "transform", "path"}) {
                const Value* list = fields_.member(skin, part);
                if (list && list->IsArray() && !list->Empty()) ignored_.insert(kSkinBones);
            }
            rapidjson::Value empty(rapidjson::kObjectType);
            if (!readSkin(name, attachments ? *attachments : empty, data)) return false;
        }
        return true;
    }
    if (!skins->IsObject()) return fields_.fail("'skins' is neither a list nor an object");
    // The older layout: skin name -> slots.
    for (auto it = skins->MemberBegin(); it != skins->MemberEnd(); ++it) {
        std::string name(it->name.GetString(), it->name.GetStringLength());
        if (!it->value.IsObject()) return fields_.fail("skin " + quoted(name) + " is not an object");
        if (!readSkin(name, it->value, data)) return false;
    }
    return true;
}

bool SkeletonJson::readSkin(const std::string& name, const Value& slots, SkeletonData& data) {
    const std::string where = "skin " + quoted(name);
    if (data.skinIndex_.count(name)) return fields_.fail(where + " is defined twice");
    auto skin = std::make_unique<Skin>(name);
    for (auto s = slots.MemberBegin(); s != slots.MemberEnd(); ++s) {
        std::string slotName(s->name.GetString(), s->name.GetStringLength());
        auto slotIt = data.slotIndex_.find(slotName);
        if (slotIt == data.slotIndex_.end()) return fields_.fail(where + ": slot " + quoted(slotName) + " not found");
        if (!s->value.IsObject()) return fields_.fail(where + ": slot " + quoted(slotName) + " is not an object");
        for (auto a = s->value.MemberBegin(); a != s->value.MemberEnd(); ++a) {
            std::string key(a->name.GetString(), a->name.GetStringLength());
            const std::string attachmentWhere = where + " attachment " + quoted(key);
            if (!a->value.IsObject()) return fields_.fail(attachmentWhere + " is not an object");
            auto attachment = readAttachment(a->value, key, attachmentWhere);
            if (fields_.failed()) return false;
            if (attachment) skin->addAttachment(slotIt->second, key, std::move(attachment));
        }
    }
    const Skin* raw = skin.get();
    data.skinIndex_[name] = raw;
    if (name == "default") data.defaultSkin_ = raw;
    data.skins_.push_back(std::move(skin));
    return true;
}

std::unique_ptr<Attachment> SkeletonJson::readAttachment(const Value& map, const std::string& key,
                                                         const std::string& where) {
    std::string name = fields_.string(map, "name", key, where);
    std::string type = fields_.string(map, "type", "region", where);
    if (fields_.failed()) return nullptr;
    if (type == "region") return readRegion(map, name, where);
    if (type == "mesh" || type == "skinnedmesh" || type == "weightedmesh") return readMesh(map, name, where);
    if (type == "boundingbox") return readBoundingBox(map, name, where);
    if (type == "linkedmesh" || type == "path" || type == "point" || type == "clipping") {
        ignored_.insert(type + " attachments");
        return nullptr;
    }
    fields_.fail(where + ": unknown type " + quoted(type));
    return nullptr;
}

std::unique_ptr<Attachment> SkeletonJson::readRegion(const Value& map, const std::string& name,
                                                     const std::string& where) {
    std::string path = fields_.string(map, "path", name, where);
    RegionAttachment::Placement p;
    p.x = fields_.number(map, "x", 0, where) * scale_;
    p.y = fields_.number(map, "y", 0, where) * scale_;
    p.rotation = fields_.number(map, "rotation", 0, where);
    p.scaleX = fields_.number(map, "scaleX", 1, where);
    p.scaleY = fields_.number(map, "scaleY", 1, where);
    p.width = fields_.number(map, "width", 32, where) * scale_;
    p.height = fields_.number(map, "height", 32, where) * scale_;
    Color4F color = fields_.color(map, "color", Color4F(), where);
    if (fields_.failed()) return nullptr;
    const AtlasRegion* region = atlas_ ? atlas_->findRegion(path) : nullptr;
    if (atlas_ && !region) ignored_.insert("pictures missing from the atlas (" + path + ")");
    return std::make_unique<RegionAttachment>(name, path, p, color, region);
}

bool SkeletonJson::readVertices(const Value& list, int vertexCount, std::vector<int>& bones,
                                std::vector<float>& vertices, const std::string& where) {
    const auto items = list.GetArray();
    for (const Value& v : items)
        if (!v.IsNumber()) return fields_.fail(where + ": a vertex value is not a number");
    const size_t count = items.Size();
    if (count == static_cast<size_t>(vertexCount) * 2) {
        vertices.reserve(count);
        for (const Value& v : items) vertices.push_back(JsonFields::toFloat(v.GetDouble()) * scale_);
        return true;
    }
    // Weighted: per vertex a bone count, then (bone, x, y, weight) per bone.
    size_t i = 0;
    for (int vertex = 0; vertex < vertexCount; ++vertex) {
        if (i >= count) return fields_.fail(where + ": too few vertex values");
        const double n = items[static_cast<rapidjson::SizeType>(i++)].GetDouble();
        if (!(n >= 0 && n <= boneCount_) || static_cast<double>(static_cast<int>(n)) != n)
            return fields_.fail(where + ": bad bone count in the vertices");
        const int bonesOfVertex = static_cast<int>(n);
        if (count - i < static_cast<size_t>(bonesOfVertex) * 4) return fields_.fail(where + ": too few vertex values");
        bones.push_back(bonesOfVertex);
        for (int k = 0; k < bonesOfVertex; ++k) {
            const double bone = items[static_cast<rapidjson::SizeType>(i++)].GetDouble();
            if (!(bone >= 0 && bone < boneCount_) || static_cast<double>(static_cast<int>(bone)) != bone)
                return fields_.fail(where + ": bad bone index in the vertices");
            bones.push_back(static_cast<int>(bone));
            vertices.push_back(JsonFields::toFloat(items[static_cast<rapidjson::SizeType>(i++)].GetDouble()) * scale_);
            vertices.push_back(JsonFields::toFloat(items[static_cast<rapidjson::SizeType>(i++)].GetDouble()) * scale_);
            vertices.push_back(JsonFields::toFloat(items[static_cast<rapidjson::SizeType>(i++)].GetDouble()));
        }
    }
    if (i != count) return fields_.fail(where + ": too many vertex values");
    return true;
}

std::unique_ptr<Attachment> SkeletonJson::readMesh(const Value& map, const std::string& name,
                                                   const std::string& where) {
    std::string path = fields_.string(map, "path", name, where);
    const Value* uvs = fields_.array(map, "uvs", where);
    const Value* triangles = fields_.array(map, "triangles", where);
    const Value* vertices = fields_.array(map, "vertices", where);
    if (fields_.failed()) return nullptr;
    if (!uvs || !triangles || !vertices) {
        fields_.fail(where + ": a mesh needs uvs, triangles and vertices");
        return nullptr;
    }
    const size_t uvCount = uvs->Size();
    if (uvCount % 2 != 0 || uvCount / 2 > static_cast<size_t>(kMaxVertices)) {
        fields_.fail(where + ": bad number of uvs");
        return nullptr;
    }
    MeshAttachment::Geometry g;
    g.vertexCount = static_cast<int>(uvCount / 2);
    for (const Value& v : uvs->GetArray()) {
        if (!v.IsNumber()) {
            fields_.fail(where + ": a uv is not a number");
            return nullptr;
        }
        g.regionUVs.push_back(JsonFields::toFloat(v.GetDouble()));
    }
    if (triangles->Size() % 3 != 0) {
        fields_.fail(where + ": triangles are not in threes");
        return nullptr;
    }
    for (const Value& v : triangles->GetArray()) {
        if (!v.IsUint() || v.GetUint() >= static_cast<unsigned>(g.vertexCount)) {
            fields_.fail(where + ": a triangle names a vertex that does not exist");
            return nullptr;
        }
        g.triangles.push_back(static_cast<uint16_t>(v.GetUint()));
    }
    if (!readVertices(*vertices, g.vertexCount, g.bones, g.vertices, where)) return nullptr;
    g.hullLength = fields_.integer(map, "hull", 0, where);
    g.width = fields_.number(map, "width", 0, where) * scale_;
    g.height = fields_.number(map, "height", 0, where) * scale_;
    Color4F color = fields_.color(map, "color", Color4F(), where);
    if (fields_.failed()) return nullptr;
    const AtlasRegion* region = atlas_ ? atlas_->findRegion(path) : nullptr;
    if (atlas_ && !region) ignored_.insert("pictures missing from the atlas (" + path + ")");
    return std::make_unique<MeshAttachment>(name, path, std::move(g), color, region);
}

std::unique_ptr<Attachment> SkeletonJson::readBoundingBox(const Value& map, const std::string& name,
                                                          const std::string& where) {
    const Value* list = fields_.array(map, "vertices", where);
    if (fields_.failed()) return nullptr;
    if (!list) {
        fields_.fail(where + ": a bounding box needs vertices");
        return nullptr;
    }
    // Older files leave the count out and are never weighted.
    int vertexCount = fields_.integer(map, "vertexCount", static_cast<int>(list->Size() / 2), where);
    if (fields_.failed()) return nullptr;
    if (vertexCount < 0 || vertexCount > kMaxVertices) {
        fields_.fail(where + ": bad vertex count");
        return nullptr;
    }
    std::vector<int> bones;
    std::vector<float> vertices;
    if (!readVertices(*list, vertexCount, bones, vertices, where)) return nullptr;
    return std::make_unique<BoundingBoxAttachment>(name, vertexCount, std::move(bones), std::move(vertices));
}

bool SkeletonJson::readEvents(const Value& root, SkeletonData& data) {
    const Value* events = fields_.object(root, "events", "skeleton");
    if (!events) return !fields_.failed();
    for (auto it = events->MemberBegin(); it != events->MemberEnd(); ++it) {
        auto event = std::make_unique<EventData>();
        event->name.assign(it->name.GetString(), it->name.GetStringLength());
        const std::string where = "event " + quoted(event->name);
        if (!it->value.IsObject()) return fields_.fail(where + " is not an object");
        event->intValue = fields_.integer(it->value, "int", 0, where);
        event->floatValue = fields_.number(it->value, "float", 0, where);
        event->stringValue = fields_.string(it->value, "string", "", where);
        if (fields_.failed()) return false;
        data.eventIndex_[event->name] = event.get();
        data.events_.push_back(std::move(event));
    }
    return true;
}

} // namespace engine::spine
