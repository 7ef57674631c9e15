// The spa's fixed numbers: the scene's layers and pictures, the row of girls, the close-up and
// its two-page tray, the pictures a tool swaps while held, the hints' points, the tip pictures,
// the tools' work points and effects, and the timings. Points are design units; "frame space"
// is the close-up frame's own space (origin lower left), fw its width; the hint points are in
// the space of the girl's picture they mark.
#pragma once

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace spa_layout {

using engine::Vec2;

// --- the scene ---------------------------------------------------------------------------
constexpr int kThisLevel = 5;
constexpr int kBgZ = 0, kSpaZ = 1, kGirlRowZ = 2, kButtonZ = 3, kUiZ = 4, kToolZ = 5;
constexpr const char* kBackground = "ui_bg_1.jpg";
constexpr const char* kAdBar = "common/ui_ad.png";
// The done button's two looks and the arrow under it.
struct DoneButton {
    const char* normal;
    const char* pressed;
    const char* arrow;
    int arrowZ;
};
constexpr DoneButton kDone{"common/ui_done_3.png", "common/ui_done_4.png", "common/jiantou 2.png", 5};
constexpr float kDoneGap = 12;           // between the ad strip and the done button
constexpr float kGiftRowsBelowTop = 2;   // the gift button's menu: this many ad strips down
struct Sounds {
    const char* button;
    const char* shower;  // replayed every showerEvery seconds while the shower head is held
    const char* spray;
    float showerEvery;
};
constexpr Sounds kSounds{"sub_button.mp3", "shower.mp3", "penwu.mp3", 5.0f};
constexpr int kBalloonZ = 160;

// Bobbing of the done arrow and the girls' arrows: down, wait, up, wait, forever.
constexpr float kBobStep = 0.1f, kBobDrop = 15;

// --- the row of girls --------------------------------------------------------------------
constexpr const char* kSkeletonJson = "Skeletal_animation/PillowFight/PillowFight.json";
constexpr const char* kSkeletonAtlas = "Skeletal_animation/PillowFight/PillowFight.atlas";
// The idle's draw of 1 to 12: up to each limit plays that move (1-3, 4-8, 9-11); 12 none.
constexpr int kIdleDrawHigh = 12;
constexpr int kMoveDrawLimits[] = {3, 8, 11};
constexpr float kGirlDx[] = {-190, 0, 190};  // from the window's middle
constexpr float kGirlY[] = {20, 40, 20};
constexpr const char* kGirlArrow = "jiantou3.png";
constexpr const char* kGirlArrowSlot = "rw2_hair";
constexpr int kGirlArrowZ = 5;
constexpr float kArrowAboveHair = 750;
constexpr uint8_t kGirlArrowOpacity = 100;

// --- the close-up ------------------------------------------------------------------------
// The frame's own pictures: the frame, the salted water and the petals in the bath (both shown
// later), the board under the tray, the frame's top; and the sparkle of a tool made current.
struct FramePictures {
    const char* frame;
    const char* saltWater;
    const char* floatingPetals;
    const char* board;
    const char* top;
    const char* sparkle;
};
constexpr FramePictures kFramePictures{"xz_dikuang.png", "xz_tool_yuyan.png", "xz_tool_huaban.png",
                                       "xz_zhuoban.png", "xz_dingkuang.png", "jilu_ok.plist"};
constexpr engine::Color3B kDark(50, 50, 50);
constexpr engine::Color3B kLit(255, 255, 255);
constexpr int kVeilZ = 1, kFrameZ = 2, kSaltWaterZ = 2, kFramePictureZ = 3, kGirlLayerZ = 2, kPatchZ = 2;
constexpr int kBodyZ = 1, kHairZ = 3, kSparkleZ = 11;
constexpr uint8_t kVeilOpacity = 127;
constexpr float kVeilFade = 0.3f, kFrameDelay = 0.3f, kFrameGrow = 0.3f, kFrameShrink = 0.3f;
const Vec2 kSaltWaterAt(8, 14);
constexpr float kPetalsXShare = 0.5f, kPetalsYShare = 0.2f;
constexpr float kBoardY = 28, kBoardMargin = 36;
const Vec2 kGirlLayerAt(0, 30);
// The girl's pictures: x in frame units, y below the frame's top.
struct GirlPicture {
    const char* name;  // formatted with the girl's number
    float x, yBelowTop;
};
constexpr float kBodyXShare = 0.5f;  // the body's x: this share of fw
constexpr GirlPicture kBody{"xz_rw%d_body.png", 0, 412};
constexpr GirlPicture kFace{"xz_rw%d_bq_1.png", 280, 366};
constexpr GirlPicture kHair{"xz_rw%d_toufa_1.png", 278, 396};
constexpr GirlPicture kWetHair{"xz_rw%d_toufa_2.png", 278, 396};
constexpr GirlPicture kHeadTowel{"xz_rw%d_toujin.png", 282, 276};
constexpr GirlPicture kMaskPatch{"xz_tool_mianmo_%d.png", 280, 340};  // %d = 2 to 5, all at one point
constexpr int kFirstMaskPatch = 2;
constexpr float kWetHairFade = 0.3f;

// --- the tray ----------------------------------------------------------------------------
constexpr int kToolZOnTray = 3, kToolZHeld = 5, kScoopZHeld = 2;
constexpr float kOffFrameShare = 1.5f;     // page 2 waits at this share of fw
constexpr float kOffLeftShare = -1.5f;     // page 1 leaves to this share of the window width
constexpr float kBottleLift = 20;          // the bottles stand this far over the shampoo's height
constexpr float kMaskBowlBelowBrush = 70;  // on page 2
constexpr float kCucumberReturnLift = 40;  // a released slice waits this far over its home
constexpr float kPageTurn = 0.3f;
// A tray piece: picture, anchor and where it starts (x a share of fw, y in frame units).
struct TrayPiece {
    const char* picture;
    Vec2 anchor;
    float xShare, y;
};
const TrayPiece kSaltJarPiece{"xz_xzt_yuyan_1.png", {0.5f, 0.5f}, 0.13f, 120};
const TrayPiece kSaltScoopPiece{"xz_tool_yuyan_1.png", {0.18637992f, 0.3211679f}, 0.13f, 80};
const TrayPiece kPetalBowlPiece{"xz_xzt_huaban.png", {0.5f, 0.5f}, 0.3f, 120};
const TrayPiece kShampooPiece{"xz_xzt_xifashui.png", {0.2f, 0.90833336f}, 0.43f, kBottleLift};  // y over its height
const TrayPiece kBodyWashPiece{"xz_xzt_muyulu.png", {0.2361111f, 0.8888889f}, 0.64f, kBottleLift};  // likewise
const TrayPiece kShowerHeadPiece{"xz_xzt_pentou.png", {0.12f, 0.9578125f}, 0.8f, 190};
const TrayPiece kTowelPiece{"xz_xzt_toujin.png", {0.5f, 1}, kOffFrameShare, 170};
const TrayPiece kMaskBowlPiece{"xz_xzt_mianmo_1.png", {0.5f, 0.5f}, kOffFrameShare, 70};
const TrayPiece kMaskBrushPiece{"xz_tool_mianmo_1.png", {0.5f, 1}, 0.3f, 190};
const TrayPiece kCucumberPlatePiece{"xz_xzt_huanggua_1.png", {0.5f, 0.5f}, kOffFrameShare, 100};
const TrayPiece kCucumberSlicePiece{"xz_tool_huanggua.png", {0.5f, 1}, kOffFrameShare, 100};
const TrayPiece kTonerPiece{"xz_xzt_shuangfushui.png", {0.5f, 1}, kOffFrameShare, 180};
// The grains in the scoop, a child of it.
constexpr const char* kSaltGrains = "xz_tool_yuyan_2.png";
const Vec2 kSaltGrainsAnchor(0.5121951f, 0.25675675f), kSaltGrainsAt(60, 30);
// Home of each tool index (x a share of fw, y in frame units; the bottles' y is kBottleLift
// over the shampoo's height). Page 2 moves the shower head's home to kShowerPageTwoShare.
struct Home {
    float xShare, y;
    bool overShampoo;
};
constexpr Home kHomes[] = {{0.13f, 80, false}, {0.3f, 120, false}, {0.43f, kBottleLift, true},
                           {0.64f, kBottleLift, true}, {0.8f, 190, false}, {0.13f, 170, false},
                           {0.3f, 190, false}, {0.65f, 100, false}, {0.86f, 180, false}};
constexpr float kShowerPageTwoShare = 0.4f;
// A tool's pulse while current: to its scale, wait, down to a share of it, forever.
constexpr float kPulseUp = 0.3f, kPulseHold = 0.1f, kPulseDown = 0.3f, kPulseSmall = 0.7f;

// Pictures shown while a tool is held; back on the tray each takes its tray picture again.
struct HeldPictures {
    const char* saltJar;
    const char* shampoo;
    const char* bodyWash;
    const char* shower;
    const char* maskBowl;
    const char* toner;
};
constexpr HeldPictures kHeld{"xz_xzt_yuyan_2.png",  "xz_tool_xifashui_1.png", "xz_tool_muyulu_1.png",
                             "xz_tool_pentou_1.png", "xz_xzt_mianmo_2.png",   "xz_tool_shuangfushui_1.png"};
constexpr float kTonerHeldScale = 0.8f;
// How fast a released tool goes home, by tool index (the slices: to kCucumberReturnLift over it).
constexpr float kReturnSeconds[] = {0.3f, 0.3f, 0.4f, 0.4f, 0.1f, 0.3f, 0.3f, 0.3f, 0.1f};

// --- the tools at work -------------------------------------------------------------------
// Flights onto the work point, the pouring tilts and the returns home.
constexpr float kFlight = 0.3f, kTilt = 0.2f, kReturn = 0.3f;
const Vec2 kSaltPourFromHint(250, 300);  // the scoop pours from over the bath the hint points at
constexpr float kSaltTilt = -45;
constexpr float kPetalsAboveShare = 0.7f;  // of the petals' height, over their middle
constexpr float kPetalsTilt = -40;
constexpr float kPourTilt = -60;  // the bottles
// The bottles' test boxes, from the bottle's anchor in girl-layer space.
const engine::Size kShampooTestBox(60, 20);
const Vec2 kBodyWashTestFromAnchor(34, 192);  // lower left corner this far below-left; the bottle's size
// The shower's spray, from its nozzle in girl-layer space.
const engine::Rect kSprayBox(-80, -80, 150, 120);
constexpr float kRinseAway = 0.3f;
constexpr float kTowelBandShare = 0.6f;  // the middle band of the wet hair takes the towel
constexpr float kStroke = 0.1f, kStrokeReach = 20;  // the brush's strokes over a mask spot
constexpr int kMaskSpots = 4;
// The slices: each eye's box in face space (the left from the face's left edge), and where
// each slice lies, its centre over the eye.
constexpr float kRightEyeBoxX = 105, kEyeBoxWidth = 83;
constexpr float kLeftSliceX = 45, kRightSliceX = 133, kSliceOverEyes = 108;
const Vec2 kTonerSprayAt(320, 350);  // body space
constexpr float kTonerBob = 0.3f, kTonerDip = 20;
constexpr float kTonerAfterWork = 1.0f;  // from its return to the end of the girl
// After the work: how long each tool waits before going home, and what fades meanwhile.
constexpr float kFade = 0.3f;
constexpr float kSaltWait = 0.8f;                           // the salted water fades in then too
constexpr float kPetalsWait = 1.0f, kPetalsFadeAfter = 0.2f, kPetalsFadeIn = 1.0f;
constexpr float kBottleWait = 0.3f;
constexpr float kMaskWait = 0.5f, kMaskHomeDropShare = 0.02f;  // of the window height, under its home

// One application of a bottle: how many bubbles, how far they spread, how they grow.
struct Foam {
    const char* pouring;
    const char* tray;
    int bubbles;      // plus a random 0 to kFoamExtraBubbles
    int spread;       // offset factors are kFoamSpreadStep x a random 0 to `spread`
    int growRange;    // final scale kFoamSmallest + kFoamGrowStep x a random 0 to `growRange`
};
constexpr Foam kShampooFoam = {"xz_tool_xifashui_2.png", "xz_xzt_xifashui.png", 20, 4, 30};
constexpr Foam kBodyWashFoam = {"xz_tool_muyulu_2.png", "xz_xzt_muyulu.png", 10, 5, 29};
constexpr const char* kBubble = "xz_tool_pp_1.png";
constexpr int kFoamExtraBubbles = 2, kFoamZ = 3;
constexpr float kFoamSpreadStep = 0.1f, kFoamDelayStep = 0.1f, kFoamSmallest = 0.6f, kFoamGrowStep = 0.01f;
constexpr float kFoamGrow = 0.3f;
constexpr int kApplications = 3;  // per bottle
constexpr float kSprayEvery = 0.5f;

// Effects: each particle file, where it goes on its parent, its scale and turn.
struct Burst {
    const char* plist;
    int z;
    float scale, rotation;
};
constexpr Burst kSaltBurst{"pe_powder.plist", 5, 0.8f, 45};
const Vec2 kSaltBurstAt(52, 44);                // scoop space
constexpr Burst kPetalsBurst{"huaban.plist", 2, 1.6f, 0};
constexpr float kPetalsBurstXShare = 0.3f;      // of the bowl, at half its height
constexpr Burst kWaterBurst{"water.plist", -1, 1, 0};
// The nozzles: this point of a picture of that size, scaled to the picture's own size.
const Vec2 kShowerNozzleAt(48, 1234), kShowerNozzleOf(450, 1280);
constexpr Burst kMistBurst{"penwu.plist", 1, 1, 0};
const Vec2 kTonerNozzleAt(92, 260), kTonerNozzleOf(226, 312);

// --- the hints ---------------------------------------------------------------------------
constexpr const char* kFinger = "common/ui_finger.png";
constexpr const char* kArrow = "common/ui_jt.png";
constexpr const char* kMaskSpot = "common/tool_tip.png";
constexpr float kMaskSpotScale = 0.7f;
constexpr float kSaltHintXShare = 0.5f, kSaltHintYShare = 0.3f;  // the bath, in frame shares
const Vec2 kShampooMarks[] = {{62, 324}, {150, 396}, {202, 356}};  // hair space
const Vec2 kBodyWashMarks[] = {{84, 74}, {162, 78}, {262, 74}};    // body space
constexpr float kBodyWashSecondTurn = -90;                         // the first is mirrored
const Vec2 kMaskSpotAt[] = {{172, 326}, {116, 228}, {222, 232}, {174, 168}};  // body space
const Vec2 kTowelMark(146, 388);                                   // wet-hair space
const Vec2 kLeftEye(46, 108), kRightEye(132, 108);                 // face space
const Vec2 kTonerMark(220, 234);                                   // body space
constexpr int kCucumberArrowSlot = 3;                              // and the next for slice 2

// A placed slice tapped away hops down and fades.
constexpr float kTapHop = 0.3f, kTapHopHeight = 10, kTapFade = 0.3f;
const Vec2 kTapHopBy(0, -30);

// The tip picture of the tool in hand, in the top-right corner under the ad strip.
struct TipPictures {
    const char* petals;
    const char* salt;
    const char* shampoo;
    const char* bodyWash;
    const char* firstRinse;
    const char* secondRinse;
    const char* mask;
    const char* towel;
};
constexpr TipPictures kTips{"tst_17.png", "tst_18.png", "tst_19.png",    "tst_20.png",
                           "tst_24.png", "tst_23.png", "tst_ts_21.png", "tst_ts_22.png"};
constexpr int kTipZ = 7;
constexpr float kTipGrow = 0.5f;

} // namespace spa_layout
