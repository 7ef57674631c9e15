// The pillow workshop's fixed numbers: the tray's tool table, the cloth's children, the four
// edges the chalk and the scissors work, the three seams the needle sews, and the timings.
// Points are design units; "cloth space" is the cloth sprite's own space (origin lower left).
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace pillow_workshop {

// --- the scene ---------------------------------------------------------------------------
constexpr const char* kBackground = "ui_bg_2.jpg";
constexpr const char* kTopStrip = "common/ui_ad.png";
constexpr const char* kTable = "ui_zz_zz.png";
constexpr const char* kTableTop = "ui_zz_tp.png";
constexpr const char* kMarker = "common/tool_tip.png";
constexpr const char* kFinger = "common/ui_finger.png";
constexpr const char* kArrow = "common/ui_jt.png";
constexpr const char* kSparkle = "jilu_ok.plist";
constexpr const char* kSkeletonJson = "Skeletal_animation/PillowFight/PillowFight.json";
constexpr const char* kSkeletonAtlas = "Skeletal_animation/PillowFight/PillowFight.atlas";
constexpr const char* kIdle = "ZZ_1_normal";
constexpr const char* kLaugh = "ZZ_2_xiao";
constexpr const char* kCheer = "ZZ_3_gaoxing";
constexpr const char* kIronInHand = "zz_tool_yd.png";
constexpr const char* kIronOnTray = "zz_xzt_yundou.png";

constexpr int kBackgroundZ = 0, kTableLayerZ = 2, kToolLayerZ = 3, kSceneLayerZ = 4, kTopLayerZ = 6;
constexpr int kHintZ = 30, kHintTag = 1000, kBalloonZ = 160, kSparkleZ = 11;
constexpr float kGirlY = 100;
constexpr float kGiftLift = 200;  // the gift button's centre: its height plus this above the foot
constexpr int kStoryGirlOutfit = 1;
const engine::Color3B kGrey(50, 50, 50);
const engine::Color3B kFullColour(255, 255, 255);

// --- the tray ----------------------------------------------------------------------------
enum class OnIcon { None, RuleA, RuleB };

struct ToolRow {
    int tag;
    const char* image;
    const char* icon;      // the tray picture under the tool, or null
    engine::Vec2 anchor;
    float startX, homeX;   // shares of the window width
    float y;
    float iconHomeX;       // page-2 pictures: where page 2 puts them (share of the width)
    OnIcon rule;
    bool greyTool;         // grey is on the tool (false: on its picture, or the cloth's full colour)
};

constexpr float kTrayY = 90, kNeedleY = 160, kOffRightX = 1.3f, kNeedleOffRightX = 1.5f;
const ToolRow kTools[8] = {
    {100, "zz_xzt_bu.png", nullptr, {0.5f, 0.5f}, 0.18f, 0.18f, kTrayY, 0, OnIcon::None, false},
    {101, "zz_tool_bi.png", "zz_xzt_bi.png", {0.6f, 0.10596026f}, 0.4f, 0.4f, kTrayY, 0, OnIcon::RuleA, false},
    {102, "zz_xzt_jiandao.png", nullptr, {0.5f, 0.5f}, 0.6f, 0.6f, kTrayY, 0, OnIcon::None, true},
    {103, kIronOnTray, nullptr, {0.5f, 0.5f}, 0.82f, 0.82f, kTrayY, 0, OnIcon::None, true},
    {104, "zz_tool_dz.png", "zz_xzt_dingzi.png", {0.4375f, 0.06666667f}, kOffRightX, 0.18f, kTrayY, 0.18f,
     OnIcon::RuleA, false},
    {105, "zz_tool_z.png", nullptr, {0.7f, 1.0f}, kNeedleOffRightX, 0.35f, kNeedleY, 0, OnIcon::None, true},
    {106, "zz_tool_mh.png", "zz_xzt_mianhua.png", {0.5f, 0.5f}, kOffRightX, 0.58f, kTrayY, 0.58f, OnIcon::RuleB,
     false},
    {107, "zz_tool_z.png", nullptr, {0.7f, 1.0f}, kNeedleOffRightX, 0.78f, kNeedleY, 0, OnIcon::None, true},
};
// Rule B: the cotton's centre on this point of its picture.
const engine::Vec2 kCottonOnIcon(60, 82);

// --- the cloth and the pillow -------------------------------------------------------------
constexpr const char* kClothImage = "zz_tool_bu_3.png";
constexpr float kClothMarkerY = 304;  // on the table picture, at its middle

struct Scrap {
    int tag;
    const char* image;
    int z;
    float x, yFromTop;  // position: (x, clothH - yFromTop)
};
const Scrap kScraps[4] = {
    {21, "zz_tool_sb_3.png", 4, 394, 134.5f},   // right
    {22, "zz_tool_sb_2.png", 3, 215, -11.5f},   // top
    {23, "zz_tool_sb_1.png", 4, 20, 113},       // left
    {24, "zz_tool_sb_4.png", 3, 207, 258},      // bottom
};

struct Crease {
    const char* image;
    engine::Vec2 anchor;
    engine::Vec2 position;
};
const Crease kCreases[4] = {
    {"zz_tool_zz_1.png", {0.47058824f, 0.61764705f}, {138, 220}},
    {"zz_tool_zz_2.png", {0.38f, 0.47457626f}, {208, 166}},
    {"zz_tool_zz_3.png", {0.41860464f, 0.63114756f}, {106, 75}},
    {"zz_tool_zz_3.png", {0.59090906f, 0.46153846f}, {327, 136}},
};

// --- the edges (k = 0 right, 1 top, 2 left, 3 bottom) -------------------------------------
struct Edge {
    const char* image;
    int baseTag;
    engine::Vec2 baseAnchor;
    engine::Vec2 basePosition;
    engine::Vec2 changeRate;
    engine::Vec2 chalkMidpoint;  // grows from
    engine::Vec2 doneMidpoint;   // shrinks towards, once chalked
    float scissorsAngle;
    int scrapTag;
    engine::Vec2 scrapFall;
};
const Edge kEdges[4] = {
    {"zz_tool_x_2.png", 11, {1, 0}, {422, 21}, {0, 1}, {1, 0}, {1, 1}, 28.3f, 21, {20, 0}},
    {"zz_tool_x_1.png", 12, {1, 1}, {342, 264}, {1, 0}, {1, 0}, {0, 0}, -45, 22, {0, 20}},
    {"zz_tool_x_4.png", 14, {1, 1}, {66, 264}, {0, 1}, {1, 1}, {1, 0}, -120, 23, {-20, 0}},
    {"zz_tool_x_3.png", 13, {1, 0}, {418, 20}, {1, 0}, {0, 0}, {1, 0}, 135, 24, {0, -20}},
};
// Built in this order (left, top, bottom, right).
constexpr int kEdgeBuildOrder[4] = {2, 1, 3, 0};
constexpr double kRightSlant = 3.3331733;   // right edge: x = W - y / this
constexpr double kLeftSlant = 0.26794919;   // left edge: x = W - (H - y) * this
constexpr int kEdgeBaseZ = 6, kBarZ = 4;

// The margin strips the right and bottom cuts leave, and where their fallen scraps go.
constexpr const char* kRightStrip = "zz_tool_sb_5.png";
constexpr const char* kBottomStrip = "zz_tool_sb_6.png";
const engine::Vec2 kRightStripAt(395, 134.5f);   // (x, clothH - y)
const engine::Vec2 kBottomStripAt(207, 260.5f);
constexpr int kStripZ = 4;

// The scissors' blades.
constexpr const char* kUpperBlade = "zz_tool_jd_1.png";
constexpr const char* kLowerBlade = "zz_tool_jd_2.png";
const engine::Vec2 kBladeAnchor(0.43243244f, 0.5416667f);
constexpr int kUpperBladeZ = 5, kLowerBladeZ = -1;
constexpr float kBladeRest = -45, kSnipAngle = 15, kSnipHalf = 0.1f, kSnipStep = 0.3f;
constexpr float kScissorsWorkScale = 3;

// --- the seams (k = 0 right, 1 top, 2 bottom) -----------------------------------------------
struct Seam {
    const char* image;
    int baseTag;
    engine::Vec2 baseAnchor;
    engine::Vec2 basePosition;
    engine::Vec2 changeRate;
    engine::Vec2 midpoint;
};
const Seam kSeams[3] = {
    {"zz_tool_x_6.png", 101, {1, 0}, {422, 18}, {0, 1}, {1, 0}},
    {"zz_tool_x_5.png", 102, {1, 1}, {342, 264}, {1, 0}, {1, 0}},
    {"zz_tool_x_7.png", 103, {1, 0}, {418, 20}, {1, 0}, {0, 0}},
};
// Where the needle stitches on seam k at tick t, in the seam base's space (W x H): the point
// (t + 1) tenths along the seam, so the needle leads the seam's bar by one stitch.
inline engine::Vec2 stitchPoint(int k, int t, const engine::Size& base) {
    const double f = (t + 1) * 0.1;
    const double W = base.width, H = base.height;
    switch (k) {
    case 0: {
        const double y = H * f;
        return engine::Vec2(static_cast<float>(W - y / 3.3331733), static_cast<float>(y));
    }
    case 1: return engine::Vec2(static_cast<float>(W - W * f), static_cast<float>(H / 2));
    default: return engine::Vec2(static_cast<float>(W * f), static_cast<float>(H / 2));
    }
}
// Built in this order (top, bottom, right).
constexpr int kSeamBuildOrder[3] = {1, 2, 0};
constexpr int kSewingTicksPerSeam = 10;
constexpr float kSewingInterval = 0.5f, kStitchMove = 0.2f, kStitchLift = 0.3f, kNeedleLift = 50;

// --- pins, cotton, second needle --------------------------------------------------------------
constexpr const char* kPinImage = "zz_tool_dz.png";
constexpr int kPinTagBase = 50, kPinZ = 4;
const engine::Vec2 kPinPoints[4] = {{410, 30}, {340, 258}, {74, 258}, {15, 30}};
constexpr const char* kPillowBack = "zz_tool_mb_1.png";
constexpr const char* kOpenCase = "zz_tool_mb_2.png";
constexpr const char* kFilledCase = "zz_tool_fz_1.png";
constexpr int kPillowBackZ = -2, kCottonInPillowZ = -1, kCottonBackZ = 3;
const engine::Vec2 kCottonTarget(54, 168);
const engine::Vec2 kCottonPush(100, 0);
const engine::Vec2 kStrokePoints[3] = {{42, 118}, {68, 186}, {79, 258}};
constexpr float kSecondNeedleRest = 1.5f;

// --- timings ------------------------------------------------------------------------------
constexpr float kPulseUp = 0.3f, kPulseHold = 0.1f, kPulseDown = 0.3f, kPulseSmall = 0.7f;
constexpr float kMarkerPulse = 0.3f, kMarkerBig = 0.7f, kMarkerSmall = 0.5f;
constexpr float kGoHome = 0.2f, kOntoMarker = 0.3f, kTurnOnEdge = 0.2f, kChalkAngle = 30;
constexpr float kEdgePause = 0.3f, kChalkHome = 0.5f, kScissorsHome = 0.2f;
constexpr float kScrapFall = 0.2f, kScrapFade = 0.3f;
constexpr float kPageSlide = 0.3f;

} // namespace pillow_workshop
