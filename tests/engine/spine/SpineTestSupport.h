// Shared helpers for the skeleton runtime tests: fixture paths, captured log lines and a
// minimal skeleton whose animations each test writes inline.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/testing/LogCapture.h"
#include "engine/spine/SkeletonJson.h"

namespace spine_test {

inline std::string fixture(const std::string& name) { return std::string(SPINE_FIXTURES) + "/" + name; }

// Collects every log line while alive.
using engine::testing::LogCapture;

// A root bone, a bone "b" under it, a slot "s" on "b", events "e1" and "e2", and the
// given "animations" object.
inline std::string skeletonWith(const std::string& animations) {
    return R"({"bones":[{"name":"root"},{"name":"b","parent":"root"}],)"
           R"("slots":[{"name":"s","bone":"b"}],)"
           R"("events":{"e1":{"int":3},"e2":{"string":"x"}},)"
           R"("animations":)" + animations + "}";
}

inline std::shared_ptr<engine::spine::SkeletonData> load(const std::string& json, float scale = 1,
                                                         const engine::spine::Atlas* atlas = nullptr) {
    engine::spine::SkeletonJson reader(atlas);
    reader.setScale(scale);
    auto data = reader.readSkeletonData(json);
    EXPECT_TRUE(data) << reader.getError();
    return data;
}

} // namespace spine_test
