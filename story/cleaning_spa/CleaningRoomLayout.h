// The room's fixed numbers: the layers, the room and its three spots, the three close-ups (their
// boards, dirt and tools in bar order), each tool's work, the sewing close-up, the first aid, and
// the timings. Points are design units; "board space" is the close-up board's own space (origin
// lower left); a "depth" is measured down from the top of the picture a piece lies on.
#pragma once

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace room_layout {

using engine::Vec2;

// --- the scene ---------------------------------------------------------------------------
constexpr int kThisLevel = 4;
constexpr int kHomeZ = 0, kDeskZ = 3, kSceneZ = 4, kAdZ = 6, kCloseUpZ = 7;
constexpr int kBarToolZ = 5, kHeldToolZ = 10;
constexpr const char* kAdStrip = "common/ui_ad.png";
constexpr float kMiniGameButtonX = 0.6f;   // of the button's width
constexpr float kMiniGameButtonY = 0.83f;  // of the window height
constexpr const char* kArrow = "ui_jt_0.png";
constexpr float kBlink = 0.5f;  // a blinking arrow: up to full, then down to its low, each this long
const engine::Color3B kGrey(50, 50, 50);
const engine::Color3B kFullColour(255, 255, 255);
// The current tool's pulse: to its scale, wait, down by kPulseDrop, forever.
constexpr float kPulseUp = 0.3f, kPulseHold = 0.1f, kPulseDown = 0.3f, kPulseDrop = 0.2f;
constexpr float kReturnHome = 0.2f;  // a released tool back to its home

// --- the room ----------------------------------------------------------------------------
constexpr const char* kBackground = "shoushi_ztdz_smt_2.jpg";
constexpr int kBackgroundZ = 1;
// A picture on another at (x, its height - depth) of that one.
struct Piece {
    const char* picture;
    int z;
    float x, depth;
};
constexpr Piece kSofaPicture{"shoushi_ztdz_sf.png", 1, 300, 327};         // on the background
constexpr Piece kSofaDirtA{"shoushi_ztdz_sf_2.png", 2, 240, 552};  // likewise
// On the room layer, scaled as the background, at the point of the background given.
constexpr Piece kCurtain{"shoushi_ztdz_clz.png", 2, 96, 387};
constexpr Piece kFridgePicture{"shoushi_ztdz_bx.png", 3, 535, 701};
constexpr Piece kTablePicture{"shoushi_ztdz_zzi.png", 3, 100, 818};
// On the spots' own pictures.
constexpr Piece kSofaDirtB{"shoushi_ztdz_sf_3_1.png", 0, 127, 333};
constexpr Piece kSofaDirtC{"shoushi_ztdz_sf_4.png", 2, 247, 357};
constexpr Piece kFridgeDirt[] = {{"shoushi_ztdz_bx_s_3.png", 0, -22, 428},
                                 {"shoushi_ztdz_bx_s_1.png", 0, 67, 247},
                                 {"shoushi_ztdz_bx_s_2.png", 0, 137, 281}};
constexpr Piece kTableDirtA{"shoushi_ztdz_zzi_3.png", 0, 199, 41};
constexpr Piece kTableDirtB{"shoushi_ztdz_zzi_2.png", 0, 219, 129};
// Each spot's arrow, in the spot's picture (anchor lower left).
const Vec2 kSofaArrowAt(250, 165), kFridgeArrowAt(120, 410), kTableArrowAt(310, 250);
constexpr int kSpotArrowZ = 0;
constexpr uint8_t kSpotArrowLow = 150;
// What a cleaned spot shows.
constexpr const char* kCleanSofa = "shoushi_ztdz_sf_3.png";   // in place of dirt B
constexpr const char* kCleanTable = "shoushi_ztdz_zzi_4.png";  // in place of dirt A
constexpr const char* kStars = "star_blink.plist";
constexpr int kStarsZ = 100;

// --- the close-ups -----------------------------------------------------------------------
constexpr int kPopZ = 1, kDimZ = 2, kBoardZ = 3;
constexpr uint8_t kDimOpacity = 150;
constexpr float kDimFade = 0.2f;
constexpr const char* kToolBar = "shoushi_tool_gjb.png";
constexpr int kToolBarZ = 5;
constexpr float kToolBarDrop = 5;  // the bar stands this far below half its height
// The blinking arrow on each dirt piece, at the piece's middle.
constexpr int kPieceArrowZ = 1;
constexpr uint8_t kPieceArrowLow = 150;
constexpr float kPieceArrowScale = 0.7f;
// The arrow at the current target, in board space.
constexpr int kTargetArrowZ = 6;
constexpr uint8_t kTargetArrowLow = 100;
constexpr float kTargetArrowTurn = 80;
// A tool of the close-up layer: its picture, x a share of the window width, y in design units
// plus `lift` times its own height (a half stands it on the bar), its anchor.
struct Tool {
    const char* picture;
    float xShare, y, lift;
    Vec2 anchor;
};
constexpr float kOnBar = 0.5f;
const Vec2 kCentre(0.5f, 0.5f);

// The sofa: the torn seam, dust and paper, then trash can, tongs, vacuum and sewing kit.
constexpr const char* kSofaBoard = "shoushi_tool_ssfk.png";
constexpr Piece kTornSeam{"shoushi_problem_kx.png", 1, 218, 368};
constexpr Piece kDust[] = {{"shoushi_problem_h_1.png", 1, 376, 449},
                           {"shoushi_problem_h_2.png", 1, 291, 448},
                           {"shoushi_problem_h_3.png", 1, 514, 380}};
constexpr Piece kPaper[] = {{"shoushi_problem_z_1.png", 1, 171, 604},
                            {"shoushi_problem_z_3.png", 1, 134, 583},
                            {"shoushi_problem_z_4.png", 1, 100, 584}};
const Tool kSofaTrashCan{"shoushi_xzt_ljt.png", 0.15f, 0, kOnBar, kCentre};
const Tool kTongs{"shoushi_xzt_jz.png", 0.35f, 0, kOnBar, kCentre};
const Tool kVacuum{"shoushi_xzt_xcq.png", 0.6f, 0, kOnBar, kCentre};
const Tool kSewingKit{"shoushi_xzt_zb.png", 0.8f, 0, kOnBar, kCentre};
const Vec2 kSofaTargetAt(400, 230);

// The fridge: trash can, the two pieces of rubbish on the board, the sponge.
constexpr const char* kFridgeBoard = "shoushi_tool_ssbxk.png";
const Tool kFridgeTrashCan{"shoushi_xzt_ljt.png", 0.3f, 0, kOnBar, kCentre};
constexpr Piece kBottleA{"shoushi_problem_pjp_1.png", 1, 228, 210};
constexpr Piece kRubbishA{"shoushi_problem_pjp_2.png", 1, 355, 289};  // a tool on the board
constexpr Piece kBottleB{"shoushi_problem_pjp_3.png", 1, 181, 445};
constexpr Piece kStains[] = {{"shoushi_problem_wz_1.png", 1, 233, 368},
                             {"shoushi_problem_wz_2.png", 1, 321, 332},
                             {"shoushi_problem_wz_3.png", 1, 248, 600}};
constexpr Piece kRubbishB{"shoushi_problem_ps_3.png", 1, 317, 530};  // likewise
const Tool kSponge{"shoushi_tool_xsj.png", 0.65f, 120, 0, {0, 515.0f / 554.0f}};
const Vec2 kFridgeTargetAt(530, 120);
// While a piece of rubbish is held the arrow points down into the can, and the piece draws
// above the rest of the board.
const Vec2 kRubbishTargetAt(468, 225);
constexpr float kRubbishTargetTurn = -90;
constexpr int kHeldRubbishZ = 100;

// The table: the three marks, two drips, the spill, then scrub tool, dryer and cloth. The
// arrow stands on the spill.
constexpr const char* kTableBoard = "shoushi_tool_dqk.png";
constexpr Piece kMarks[] = {{"shoushi_tool_jz_1.png", 2, 232, 282},
                            {"shoushi_tool_jz_2.png", 2, 107, 295},
                            {"shoushi_tool_jz_3.png", 2, 364, 332}};
constexpr Piece kDrips[] = {{"shoushi_tool_jb_1.png", 1, 155, 166}, {"shoushi_tool_jb_1.png", 1, 401, 200}};
constexpr Piece kSpill{"shoushi_problem_dq_1.png", 1, 300, 397};
const Tool kScrubTool{"shoushi_tool_sz.png", 0.2f, 120, 0, {0.5f, 100.0f / 109.0f}};
const Tool kDryer{"shoushi_tool_hgj.png", 0.35f, 100, 0, {15.0f / 224.0f, 71.0f / 75.0f}};
const Tool kCloth{"shoushi_tool_mb.png", 0.8f, 120, 0, {0.5f, 45.0f / 52.0f}};
const Vec2 kTableTargetWithoutSpill(300, 0);

// --- the sofa's tools at work ------------------------------------------------------------
// Trash can: onto the arrow, its open picture, a hop while it swells and shrinks.
constexpr const char* kOpenTrashCan = "shoushi_tool_ljt.png";
constexpr const char* kClosedTrashCan = "shoushi_xzt_ljt.png";
constexpr float kOntoArrow = 0.1f;
constexpr float kSwell = 0.2f, kSwellScale = 1.2f;
struct Hop {
    float seconds;
    Vec2 by;
    float height;
};
constexpr Hop kSofaCanHop{0.4f, {50, 80}, 80};
// Tongs: down onto the scrap, then with it over the can (a point of the can's picture, the
// tongs' reach to the left and 0.8 of their height up), turning; the scrap drops in.
constexpr const char* kTongsOnTray = "shoushi_xzt_jz.png";
constexpr const char* kTongsClosed = "shoushi_tool_nz_2.png";
constexpr const char* kTongsOpen = "shoushi_tool_nz_1.png";
constexpr const char* kHeldPaper = "shoushi_problem_z_2.png";
const Vec2 kHeldPaperAt(64, 214);
const Vec2 kOverTrashCan(110, 200);
constexpr float kTongsReach = 30, kTongsLift = 0.8f, kTongsTurn = 160;
constexpr float kOntoPaper = 0.2f, kPaperGrip = 30, kToTrashCan = 0.5f;
constexpr int kDroppedPaperZ = 100;
constexpr float kPaperDrop = 0.4f, kPaperDropScale = 0.5f, kPaperDropBy = 80;
constexpr const char* kPaperSound = "ren_%d.mp3";  // 1 to kPaperSounds
constexpr int kPaperSounds = 3;
constexpr float kToolPause = 0.1f;  // before the can and the vacuum go home
// Vacuum: a dust patch's width right of it and 100 above, then back and forth over it.
constexpr const char* kVacuumOnTray = "shoushi_xzt_xcq.png";
constexpr const char* kVacuumOn = "shoushi_tool_xcq.png";
constexpr const char* kBlowSound = "chuifeng.mp3";  // the vacuum and the dryer
constexpr float kBlowSoundEvery = 3.0f;
constexpr float kOntoDust = 0.1f, kAboveDust = 100, kSweep = 0.3f, kSweepBack = 0.8f;
constexpr float kDustGone = 0.6f, kDustGoneScale = 0.3f;

// --- the sewing close-up -----------------------------------------------------------------
constexpr const char* kSewingBoard = "shoushi_tool_bztk.png";
constexpr const char* kCushion = "shoushi_tool_zt.png";
constexpr float kCushionX = 300, kCushionDepth = 358.5f;
constexpr const char* kSeam = "shoushi_tool_fzt_%d.png";  // 0 to kStitchCount stitches sewn
constexpr float kSeamX = 263, kSeamDepth = 65;
constexpr const char* kSewingKitIcon = "shoushi_xzt_zb.png";
constexpr int kSewingKitIconZ = 5;
// The needle stands at the window's middle, its top at its own height; it shows once held.
const Tool kNeedle{"shoushi_tool_zx.png", 0.5f, 0, 1, {0.7333333f, 1.0f}};
const Vec2 kSewingTargetAt(240, 370);  // cushion space
// The stitches, in the seam picture's space; the first is where the needle goes in.
const Vec2 kStitchPoints[] = {{46, 62}, {82, 42}, {120, 28}, {160, 20}, {200, 15}, {246, 16}, {295, 20}, {348, 30}};
constexpr float kNeedleIn = 0.2f, kNeedleTurn = 30;
constexpr float kStitchMove = 0.1f, kStitchPull = 0.2f, kStitchBack = 0.1f;
const Vec2 kStitchPullBy(35, 70);
constexpr float kNeedleHome = 0.3f, kNeedleRest = 1.0f;

// --- the fridge's tools at work ----------------------------------------------------------
constexpr Hop kFridgeCanHop{0.4f, {20, 80}, 100};
constexpr int kCanOnBoardZ = 10;  // the can joins the board, above the rubbish
constexpr float kCanAwayX = 1.2f;  // of the window width, once the last rubbish is in
constexpr float kCanAway = 0.1f;
constexpr const char* kRubbishSound = "hammer.mp3";
// A piece of rubbish goes to this point of the can's picture and falls in, turning and fading.
const Vec2 kIntoTrashCan(100, 330);
constexpr float kOntoTrashCan = 0.2f, kFallIn = 0.5f, kFallInScale = 0.2f, kFallInTurn = 270, kAfterFall = 0.2f;
const Vec2 kFallBy(0, -150);
// The sponge keeps 0.98 of its width inside the window's right edge, and wipes from 20 right
// of a stain; the stain shrinks and turns 40 to 89 degrees.
constexpr float kSpongeInside = 0.98f, kSpongeRight = 20, kOntoStain = 0.2f;
constexpr float kStainGone = 0.4f;
constexpr int kStainTurnLeast = 40, kStainTurnSpread = 50;
constexpr float kSpongeWait = 0.5f, kSpongeHome = 0.3f, kSpongeLastWait = 1.3f, kFridgeStars = 0.4f;
constexpr const char* kStainSound = "burn.mp3";

// --- the table's tools at work -----------------------------------------------------------
// Scrub tool: onto the spill's middle, a wipe to the left, home; the wet patch fades in.
constexpr float kOntoSpill = 0.1f, kWipe = 0.3f, kWipeBy = 140;
constexpr Piece kWetPatch{"shoushi_problem_dq_2.png", 2, 300, 397};
constexpr float kWetPatchWait = 0.1f, kWetPatchIn = 0.3f, kWetPatchOut = 1.1f;
// Dryer: its band reaches 0.9 of its width right of its anchor, 100 below to 100 above; it
// blows right, left, right and half way back over the wet patch.
constexpr float kDryerReach = 0.9f, kDryerBandBelow = 100, kDryerBandHeight = 200;
constexpr float kOntoPatch = 0.1f, kBlow = 0.3f, kLastBlow = 0.2f;
constexpr const char* kWind[] = {"feng1.png", "feng2.png"};
const Vec2 kWindAnchor(1, 0.5f), kWindAt(28, 570);  // dryer space
constexpr float kWindFrame = 0.1f;
// Cloth: onto the mark's middle, right by half its width, left by 1.2 of it, home; the last
// mark waits before the cloth's return step and brings the stars.
constexpr float kOntoMark = 0.1f, kClothStroke = 0.2f, kClothBack = 1.2f, kLastMarkWait = 1.0f, kTableStars = 0.5f;
constexpr float kMarkWait = 0.1f, kMarkFade = 0.5f;

// --- the first aid -----------------------------------------------------------------------
constexpr uint8_t kVeilOpacity = 100;
constexpr float kVeilFade = 0.2f;
constexpr int kVeilZ = 100, kGirlZ = 101;
constexpr const char* kSkeletonJson = "Skeletal_animation/PillowFight/PillowFight.json";
constexpr const char* kSkeletonAtlas = "Skeletal_animation/PillowFight/PillowFight.atlas";
constexpr float kGirlScale = 0.8f, kGirlY = 250;
constexpr const char* kGirlSkin = "renwu1";
constexpr const char* kGirlBone = "girl";
// The box the aids are dropped into, from the girl's bone.
const engine::Color4B kAidTargetColour(100, 100, 100, 0);
const engine::Size kAidTargetSize(250, 350);
const Vec2 kAidTargetFromBone(-600, -100);
// The arrow over the girl, from the girl's bone.
constexpr int kAidTipZ = 6;
const Vec2 kAidTipFromBone(50, 100);
constexpr const char* kDesk = "ui_zhuoban_shoushi.png";
constexpr int kAidDeskZ = 102, kAidIconZ = 103, kAidZ = 104, kAidBackZ = 2;
constexpr float kAidIconY = 0.55f;  // of the icon's height
// The aids in the order they are used: the desk picture, the picture dragged, x a share of the
// window width; the girl's animation for each; the lotion's desk picture while it is held.
struct Aid {
    const char* icon;
    const char* picture;
    float xShare;
};
constexpr int kAidCount = 3;
constexpr const char* kLotionIcon = "shoushi_xzt_yaoshui_1.png";
constexpr const char* kLotionIconHeld = "shoushi_xzt_yaoshui_2.png";
constexpr Aid kAids[kAidCount] = {{"shoushi_xzt_zhijin.png", "ws_tool_zj.png", 0.25f},
                                  {kLotionIcon, "tool_yaoshui_1.png", 0.5f},
                                  {"shoushi_xzt_ckt.png", "tool_ckt.png", 0.8f}};
constexpr const char* kWalkIn = "SS_0_zou";
constexpr const char* kAidAnimations[kAidCount] = {"SS_2_zhijin", "SS_3_yaoshui_2", "SS_4_ckt_2"};
constexpr int kBalloonZ = 160;

} // namespace room_layout
