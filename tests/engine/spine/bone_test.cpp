#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "SpineTestSupport.h"
#include "engine/spine/Skeleton.h"

using engine::spine::Skeleton;

namespace {

struct Pose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
};

std::string boneJson(const std::string& name, const std::string& parent, const Pose& p, const std::string& mode) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer,
                  R"({"name":"%s","parent":"%s","x":%g,"y":%g,"rotation":%g,"scaleX":%g,"scaleY":%g,)"
                  R"("shearX":%g,"shearY":%g,"transform":"%s"})",
                  name.c_str(), parent.c_str(), p.x, p.y, p.rotation, p.scaleX, p.scaleY, p.shearX, p.shearY,
                  mode.c_str());
    return buffer;
}

struct Case {
    const char* what;
    Pose parent;
    Pose child;
    const char* mode;
    float skeletonScaleX;
    // Expected world transform of the child: a, b, c, d, worldX, worldY.
    float a, b, c, d, wx, wy;
};

const float kC30 = std::cos(3.14159265f / 6), kS30 = 0.5f;

TEST(BoneWorldTransform, MatchesHandComputedValues) {
    const Case cases[] = {
        {"parent turned and stretched", {10, 0, 90, 2, 1}, {5, 0}, "normal", 1, 0, -1, 2, 0, 10, 10},
        {"child turned under it", {10, 0, 90, 2, 1}, {5, 0, 30}, "normal", 1,
         -kS30, -kC30, 2 * kC30, -2 * kS30, 10, 10},
        {"shear on the y axis", {0, 0, 0}, {0, 0, 0, 1, 1, 0, 30}, "normal", 1, 1, -0.5f, 0, kC30, 0, 0},
        {"shear on the x axis, scaled", {0, 0, 0}, {0, 0, 0, 2, 1, 30, 0}, "normal", 1,
         2 * kC30, 0, 2 * kS30, 1, 0, 0},
        {"only translation", {10, 0, 90, 2, 1}, {5, 0, 30}, "onlyTranslation", 1, kC30, -kS30, kS30, kC30, 10, 10},
        {"no rotation, scale kept along the parent's axes", {10, 0, 90, 2, 1}, {5, 0}, "noRotationOrReflection", 1,
         1, 0, 0, 2, 10, 10},
        {"no rotation, uniform parent scale", {0, 0, 45, 2, 2}, {0, 0, 30}, "noRotationOrReflection", 1,
         2 * kC30, -2 * kS30, 2 * kS30, 2 * kC30, 0, 0},
        {"no rotation under a mirrored parent", {0, 0, 0, -1, 1}, {0, 0, 30}, "noRotationOrReflection", 1,
         kC30, -kS30, kS30, kC30, 0, 0},
        {"no scale", {10, 0, 90, 2, 1}, {5, 0}, "noScale", 1, 0, -1, 1, 0, 10, 10},
        {"no scale keeps the parent's mirror", {0, 0, 0, -2, 1}, {3, 0}, "noScale", 1, -1, 0, 0, 1, -6, 0},
        {"no scale or reflection turns instead", {0, 0, 0, -2, 1}, {3, 0}, "noScaleOrReflection", 1,
         -1, 0, 0, -1, -6, 0},
        {"no scale, own scale and shear stay", {0, 0, 0, 3, 3}, {0, 0, 0, 2, 1, 0, 30}, "noScale", 1,
         2, -0.5f, 0, kC30, 0, 0},
        {"mirrored parent", {4, 0, 0, -1, 1}, {10, 0, 30}, "normal", 1, -kC30, kS30, kS30, kC30, -6, 0},
        {"mirrored skeleton, no rotation child stays mirrored", {0, 0, 0}, {0, 0, 30}, "noRotationOrReflection", -1,
         -kC30, kS30, kS30, kC30, 0, 0},
        {"mirrored skeleton, only translation child stays mirrored", {2, 0, 0}, {1, 0}, "onlyTranslation", -1,
         -1, 0, 0, 1, -3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string json = std::string(R"({"bones":[{"name":"root"},)") + boneJson("p", "root", c.parent, "normal") +
                           "," + boneJson("c", "p", c.child, c.mode) + "]}";
        auto data = spine_test::load(json);
        ASSERT_TRUE(data);
        Skeleton skeleton(data);
        skeleton.setScale(c.skeletonScaleX, 1);
        skeleton.updateWorldTransform();
        const auto& bone = skeleton.getBones()[2];
        EXPECT_NEAR(bone.getA(), c.a, 1e-4);
        EXPECT_NEAR(bone.getB(), c.b, 1e-4);
        EXPECT_NEAR(bone.getC(), c.c, 1e-4);
        EXPECT_NEAR(bone.getD(), c.d, 1e-4);
        EXPECT_NEAR(bone.getWorldX(), c.wx, 1e-4);
        EXPECT_NEAR(bone.getWorldY(), c.wy, 1e-4);
    }
}

TEST(BoneWorldTransform, SkeletonPlacementAndConversions) {
    auto data = spine_test::load(R"({"bones":[{"name":"root","x":1,"y":2},{"name":"arm","parent":"root","x":10,"rotation":90,"scaleX":2}]})");
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    skeleton.setPosition(100, 50);
    skeleton.updateWorldTransform();
    engine::spine::Bone* arm = skeleton.findBone("arm");
    ASSERT_TRUE(arm);
    EXPECT_NEAR(arm->getWorldX(), 111, 1e-4);
    EXPECT_NEAR(arm->getWorldY(), 52, 1e-4);
    EXPECT_NEAR(arm->getWorldRotationX(), 90, 1e-3);
    EXPECT_NEAR(arm->getWorldScaleX(), 2, 1e-4);
    EXPECT_NEAR(arm->getWorldScaleY(), 1, 1e-4);
    engine::Vec2 w = arm->localToWorld({5, 1});
    EXPECT_NEAR(w.x, 110, 1e-4);
    EXPECT_NEAR(w.y, 62, 1e-4);
    engine::Vec2 back = arm->worldToLocal(w);
    EXPECT_NEAR(back.x, 5, 1e-4);
    EXPECT_NEAR(back.y, 1, 1e-4);

    // A zero-scale bone has no inverse: every point maps to its origin.
    arm->setScaleX(0);
    skeleton.updateWorldTransform();
    engine::Vec2 zero = arm->worldToLocal({3, 3});
    EXPECT_EQ(zero.x, 0);
    EXPECT_EQ(zero.y, 0);
}

} // namespace
