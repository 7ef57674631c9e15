// Reads the "animations" section of a skeleton file into its data: bone, slot, draw-order
// and event timelines with their curves.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/spine/CurveTable.h"
#include "engine/spine/JsonFields.h"
#include "engine/spine/SkeletonData.h"

namespace engine::spine {

class JsonAnimationReader {
public:
    JsonAnimationReader(JsonFields& fields, float scale, std::set<std::string>& ignored)
        : fields_(fields), scale_(scale), ignored_(ignored) {}

    bool read(const rapidjson::Value& root, SkeletonData& data);

private:
    using Value = rapidjson::Value;
    using Timelines = std::vector<std::unique_ptr<Timeline>>;

    bool readAnimation(const std::string& name, const Value& map, SkeletonData& data);
    bool readBoneTimelines(const Value& bones, const SkeletonData& data, Timelines& out, const std::string& where);
    bool readSlotTimelines(const Value& slots, const SkeletonData& data, Timelines& out, const std::string& where);
    bool readDrawOrder(const Value& keys, const SkeletonData& data, Timelines& out, const std::string& where);
    bool readEvents(const Value& keys, const SkeletonData& data, std::unique_ptr<EventTimeline>& out,
                    const std::string& where);
    // Key times (non-decreasing) of a list of key objects.
    bool readTimes(const Value& keys, std::vector<float>& times, const std::string& where);
    // The easing of each key's segment ("stepped", a Bezier as numbers or as a list).
    bool readCurves(const Value& keys, CurveTable& curves, const std::string& where);

    JsonFields& fields_;
    float scale_;
    std::set<std::string>& ignored_;
};

} // namespace engine::spine
