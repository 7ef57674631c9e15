// The three opponents of the pillow fight. They run one cycle (step in, appear, throw, step
// out, come back after a random pause) and differ only in the constants below: size, place,
// speed, pause, pillow and its flight. Girl numbers are 1 to 3.
#pragma once

#include "engine/base/Geometry.h"

namespace pillow_fight {

constexpr int kGirlCount = 3;

// One skeleton for all three girls; each girl is a skin of it.
constexpr const char* kSkeletonJson = "Skeletal_animation/PillowFight/PillowFight.json";
constexpr const char* kSkeletonAtlas = "Skeletal_animation/PillowFight/PillowFight.atlas";
// Animations, always on track 0 without looping, and the throw's release event.
constexpr int kTrack = 0;
constexpr const char* kAppear = "DZ_1_chuxian_1";
constexpr const char* kThrow = "DZ_2_reng";
constexpr const char* kHit = "DZ_3_jizhong";
constexpr const char* kReleaseEvent = "DZ_2_reng";
// Where the pillow leaves her hands; where girl 1's hit box hangs from.
constexpr const char* kPillowBone = "zhentou";
constexpr const char* kBoxBone = "girl";

// Every move between the off-stage point and the stage point.
constexpr float kStepTime = 0.1f;
// The pillow scores this long after its flight ends (and its girl has started to leave).
constexpr float kLandingDelay = 0.1f;
// A pillow leaves her hands turned by this much.
constexpr float kPillowStartRotation = 30;
// Spin of a pillow: kSpinBase + (k mod spinRange) degrees.
constexpr int kSpinBase = 50;

struct GirlConstants {
    float loadScale;
    const char* skin;
    int zOrder;             // in the content layer
    bool mirrored;          // x scale -1
    float timeScale;        // of her animations
    float firstEntrance;    // seconds after she is made; girl 1 steps in at once
    float reentryBase;      // the pause after she leaves is reentryBase + r seconds
    engine::Size hitBox;
    engine::Vec2 hitBoxCorner;  // lower-left, in her skeleton's space (girl 1: from bone "girl")
    bool hitBoxFromBone;
    const char* pillowPicture;
    float pillowScale;      // at the release
    float pillowOffsetX;    // from bone "zhentou"
    float flightTime;
    int spinRange;
};

inline constexpr GirlConstants kGirls[kGirlCount] = {
    {0.6f, "renwu1", 6, true, 1.5f, 0.0f, 1.8f, {150, 360}, {-220, 50}, true, "zhentou_1.png", 0.5f, 100, 0.3f, 100},
    {0.4f, "renwu2", 4, false, 2.0f, 0.8f, 1.2f, {100, 150}, {-150, 250}, false, "zhentou_2.png", 0.4f, -50, 0.4f,
     200},
    {0.3f, "renwu3", 2, true, 2.5f, 1.6f, 0.8f, {80, 220}, {-110, 80}, false, "zhentou_3.png", 0.3f, 50, 0.6f, 300},
};

// Girl 1 to 3.
inline const GirlConstants& girlConstants(int girl) { return kGirls[girl - 1]; }

// Where a girl stands, from the window size W x H and the heights of the props she hides
// behind (y of prop bx for girl 2, of prop clz for girl 3), in the content layer.
struct GirlPlaces {
    engine::Vec2 offStage;  // also where she is made
    engine::Vec2 stage;
    engine::Vec2 result;    // where the result sends her
};

inline GirlPlaces girlPlaces(int girl, const engine::Size& win, float yBx, float yClz) {
    switch (girl) {
    case 1: return {{win.width * 0.05f, -600}, {win.width * 0.12f, -270}, {win.width * 0.05f, -600}};
    case 2: return {{win.width * 1.2f, yBx - 50}, {win.width, yBx}, {win.width * 1.5f, yBx - 50}};
    default: return {{-100, yClz - 200}, {100, yClz - 180}, {-100, yClz - 200}};
    }
}

} // namespace pillow_fight
