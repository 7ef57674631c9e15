#include "engine/spine/JsonAnimationReader.h"

#include <algorithm>

#include "engine/spine/AttachmentTimeline.h"
#include "engine/spine/BoneValueTimeline.h"
#include "engine/spine/ColorTimeline.h"
#include "engine/spine/DrawOrderTimeline.h"
#include "engine/spine/RotateTimeline.h"
#include "engine/spine/SkeletonJson.h"

namespace engine::spine {
namespace {

std::string quoted(const std::string& s) { return "'" + s + "'"; }
std::string nameOf(const rapidjson::Value& v) { return std::string(v.GetString(), v.GetStringLength()); }

} // namespace

bool JsonAnimationReader::read(const Value& root, SkeletonData& data) {
    const Value* animations = fields_.object(root, "animations", "skeleton");
    if (!animations) return !fields_.failed();
    for (auto it = animations->MemberBegin(); it != animations->MemberEnd(); ++it) {
        std::string name = nameOf(it->name);
        if (!it->value.IsObject()) return fields_.fail("animation " + quoted(name) + " is not an object");
        if (!readAnimation(name, it->value, data)) return false;
    }
    return true;
}

bool JsonAnimationReader::readAnimation(const std::string& name, const Value& map, SkeletonData& data) {
    const std::string where = "animation " + quoted(name);
    if (data.animationIndex_.count(name)) return fields_.fail(where + " is defined twice");
    Timelines timelines;
    std::unique_ptr<EventTimeline> events;
    for (auto it = map.MemberBegin(); it != map.MemberEnd(); ++it) {
        const std::string part = nameOf(it->name);
        const Value& value = it->value;
        bool ok = true;
        if (part == "bones") {
            ok = value.IsObject() ? readBoneTimelines(value, data, timelines, where)
                                  : fields_.fail(where + ": 'bones' is not an object");
        } else if (part == "slots") {
            ok = value.IsObject() ? readSlotTimelines(value, data, timelines, where)
                                  : fields_.fail(where + ": 'slots' is not an object");
        } else if (part == "drawOrder" || part == "draworder") {
            ok = value.IsArray() ? readDrawOrder(value, data, timelines, where)
                                 : fields_.fail(where + ": draw order is not a list");
        } else if (part == "events") {
            ok = value.IsArray() ? readEvents(value, data, events, where)
                                 : fields_.fail(where + ": 'events' is not a list");
        } else if (part == "ik" || part == "transform" || part == "path" || part == "paths") {
            ignored_.insert("constraint timelines");
        } else if (part == "deform" || part == "ffd") {
            ignored_.insert("mesh deform timelines");
        }
        if (!ok) return false;
    }
    auto animation = std::make_unique<Animation>(name, std::move(timelines), std::move(events));
    data.animationIndex_[name] = animation.get();
    data.animations_.push_back(std::move(animation));
    return true;
}

bool JsonAnimationReader::readTimes(const Value& keys, std::vector<float>& times, const std::string& where) {
    for (const Value& key : keys.GetArray()) {
        if (!key.IsObject()) return fields_.fail(where + ": a key is not an object");
        float t = fields_.number(key, "time", 0, where);
        if (fields_.failed()) return false;
        if (!times.empty() && t < times.back()) return fields_.fail(where + ": keys are out of time order");
        times.push_back(t);
    }
    return true;
}

bool JsonAnimationReader::readCurves(const Value& keys, CurveTable& curves, const std::string& where) {
    curves.resize(keys.Size());
    size_t i = 0;
    for (const Value& key : keys.GetArray()) {
        const Value* curve = fields_.member(key, "curve");
        if (!curve) {
            ++i;
            continue;
        }
        if (curve->IsString()) {
            const std::string kind = nameOf(*curve);
            if (kind == "stepped") curves.setStepped(i);
            else if (kind != "linear") return fields_.fail(where + ": unknown curve " + quoted(kind));
        } else if (curve->IsNumber()) {
            // 3.8: curve is the first control x, c2..c4 the rest.
            float cx1 = JsonFields::toFloat(curve->GetDouble());
            float cy1 = fields_.number(key, "c2", 0, where);
            float cx2 = fields_.number(key, "c3", 1, where);
            float cy2 = fields_.number(key, "c4", 1, where);
            curves.setBezier(i, cx1, cy1, cx2, cy2);
        } else if (curve->IsArray()) {
            // Older files: [cx1, cy1, cx2, cy2].
            if (curve->Size() != 4) return fields_.fail(where + ": a curve list needs four numbers");
            float c[4];
            for (rapidjson::SizeType k = 0; k < 4; ++k) {
                if (!(*curve)[k].IsNumber()) return fields_.fail(where + ": a curve value is not a number");
                c[k] = JsonFields::toFloat((*curve)[k].GetDouble());
            }
            curves.setBezier(i, c[0], c[1], c[2], c[3]);
        } else {
            return fields_.fail(where + ": bad curve");
        }
        if (fields_.failed()) return false;
        ++i;
    }
    return true;
}

bool JsonAnimationReader::readBoneTimelines(const Value& bones, const SkeletonData& data, Timelines& out,
                                            const std::string& where) {
    for (auto b = bones.MemberBegin(); b != bones.MemberEnd(); ++b) {
        const std::string boneName = nameOf(b->name);
        const int bone = data.findBoneIndex(boneName);
        const std::string boneWhere = where + " bone " + quoted(boneName);
        if (bone < 0) return fields_.fail(boneWhere + " not found");
        if (!b->value.IsObject()) return fields_.fail(boneWhere + " is not an object");
        for (auto t = b->value.MemberBegin(); t != b->value.MemberEnd(); ++t) {
            const std::string kind = nameOf(t->name);
            const std::string tw = boneWhere + " " + kind;
            if (!t->value.IsArray()) return fields_.fail(tw + " is not a list");
            const Value& keys = t->value;
            if (keys.Empty()) continue;
            std::vector<float> times;
            CurveTable curves;
            if (!readTimes(keys, times, tw) || !readCurves(keys, curves, tw)) return false;
            if (kind == "rotate") {
                std::vector<float> angles;
                for (const Value& key : keys.GetArray())
                    angles.push_back(fields_.member(key, "angle") ? fields_.number(key, "angle", 0, tw)
                                                                 : fields_.number(key, "value", 0, tw));
                if (fields_.failed()) return false;
                out.push_back(std::make_unique<RotateTimeline>(bone, std::move(times), std::move(angles),
                                                               std::move(curves)));
                continue;
            }
            BoneValueTimeline::Property property;
            float fallback = 0, scale = 1;
            if (kind == "translate") {
                property = BoneValueTimeline::Property::Translate;
                scale = scale_;
            } else if (kind == "scale") {
                property = BoneValueTimeline::Property::Scale;
                fallback = 1;
            } else if (kind == "shear") {
                property = BoneValueTimeline::Property::Shear;
            } else {
                return fields_.fail(tw + ": unknown bone timeline");
            }
            std::vector<float> xs, ys;
            for (const Value& key : keys.GetArray()) {
                xs.push_back(fields_.number(key, "x", fallback, tw) * scale);
                ys.push_back(fields_.number(key, "y", fallback, tw) * scale);
            }
            if (fields_.failed()) return false;
            out.push_back(std::make_unique<BoneValueTimeline>(property, bone, std::move(times), std::move(xs),
                                                              std::move(ys), std::move(curves)));
        }
    }
    return true;
}

bool JsonAnimationReader::readSlotTimelines(const Value& slots, const SkeletonData& data, Timelines& out,
                                            const std::string& where) {
    for (auto s = slots.MemberBegin(); s != slots.MemberEnd(); ++s) {
        const std::string slotName = nameOf(s->name);
        const int slot = data.findSlotIndex(slotName);
        const std::string slotWhere = where + " slot " + quoted(slotName);
        if (slot < 0) return fields_.fail(slotWhere + " not found");
        if (!s->value.IsObject()) return fields_.fail(slotWhere + " is not an object");
        for (auto t = s->value.MemberBegin(); t != s->value.MemberEnd(); ++t) {
            const std::string kind = nameOf(t->name);
            const std::string tw = slotWhere + " " + kind;
            if (!t->value.IsArray()) return fields_.fail(tw + " is not a list");
            const Value& keys = t->value;
            if (keys.Empty()) continue;
            std::vector<float> times;
            if (!readTimes(keys, times, tw)) return false;
            if (kind == "attachment") {
                std::vector<std::optional<std::string>> names;
                for (const Value& key : keys.GetArray()) names.push_back(fields_.optionalString(key, "name", tw));
                if (fields_.failed()) return false;
                out.push_back(std::make_unique<AttachmentTimeline>(slot, std::move(times), std::move(names)));
            } else if (kind == "color" || kind == "twoColor") {
                // Two-colour keys: the light colour is played, the dark one is not.
                const char* field = kind == "color" ? "color" : "light";
                if (kind == "twoColor") ignored_.insert(SkeletonJson::kDarkColour);
                CurveTable curves;
                if (!readCurves(keys, curves, tw)) return false;
                std::vector<Color4F> colors;
                for (const Value& key : keys.GetArray()) colors.push_back(fields_.color(key, field, Color4F(), tw));
                if (fields_.failed()) return false;
                out.push_back(std::make_unique<ColorTimeline>(slot, std::move(times), std::move(colors),
                                                              std::move(curves)));
            } else {
                return fields_.fail(tw + ": unknown slot timeline");
            }
        }
    }
    return true;
}

bool JsonAnimationReader::readDrawOrder(const Value& keys, const SkeletonData& data, Timelines& out,
                                        const std::string& where) {
    if (keys.Empty()) return true;
    const std::string tw = where + " draw order";
    std::vector<float> times;
    if (!readTimes(keys, times, tw)) return false;
    const int slotCount = static_cast<int>(data.getSlots().size());
    std::vector<std::optional<std::vector<int>>> orders;
    for (const Value& key : keys.GetArray()) {
        const Value* offsets = fields_.array(key, "offsets", tw);
        if (fields_.failed()) return false;
        if (!offsets) {
            orders.emplace_back(std::nullopt);
            continue;
        }
        std::vector<std::pair<int, int>> moves;
        for (const Value& move : offsets->GetArray()) {
            if (!move.IsObject()) return fields_.fail(tw + ": an offset is not an object");
            std::string slotName = fields_.string(move, "slot", "", tw);
            int offset = fields_.integer(move, "offset", 0, tw);
            if (fields_.failed()) return false;
            int slot = data.findSlotIndex(slotName);
            if (slot < 0) return fields_.fail(tw + ": slot " + quoted(slotName) + " not found");
            moves.emplace_back(slot, offset);
        }
        std::vector<int> order;
        if (!DrawOrderTimeline::orderFromOffsets(slotCount, moves, order))
            return fields_.fail(tw + ": the offsets do not make an order");
        orders.emplace_back(std::move(order));
    }
    out.push_back(std::make_unique<DrawOrderTimeline>(std::move(times), std::move(orders)));
    return true;
}

bool JsonAnimationReader::readEvents(const Value& keys, const SkeletonData& data,
                                     std::unique_ptr<EventTimeline>& out, const std::string& where) {
    const std::string tw = where + " events";
    std::vector<std::unique_ptr<Event>> events;
    for (const Value& key : keys.GetArray()) {
        if (!key.IsObject()) return fields_.fail(tw + ": a key is not an object");
        std::string name = fields_.string(key, "name", "", tw);
        if (fields_.failed()) return false;
        const EventData* eventData = data.findEvent(name);
        if (!eventData) return fields_.fail(tw + ": event " + quoted(name) + " not found");
        float time = fields_.number(key, "time", 0, tw);
        int intValue = fields_.integer(key, "int", eventData->intValue, tw);
        float floatValue = fields_.number(key, "float", eventData->floatValue, tw);
        std::string stringValue = fields_.string(key, "string", eventData->stringValue, tw);
        if (fields_.failed()) return false;
        events.push_back(std::make_unique<Event>(eventData, time, intValue, floatValue, std::move(stringValue)));
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const auto& a, const auto& b) { return a->getTime() < b->getTime(); });
    if (!events.empty()) out = std::make_unique<EventTimeline>(std::move(events));
    return true;
}

} // namespace engine::spine
