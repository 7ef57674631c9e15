// Level 4, tidying the room. The room has three dirty spots (sofa, fridge, table), each marked
// by a blinking arrow; a tap on a marked spot opens its close-up: a modal board over the dimmed
// room with a tool bar along the bottom. The tools of a close-up are used in bar order: only the
// current one pulses and takes touches, the later ones wait greyed out. A tool is accepted the
// moment it meets its target while dragged (its touch goes off, ending the drag silently), plays
// its work and comes back through Tool_tx_toolMoveBackDesk, which makes it draggable again
// (several pieces), makes the next tool current, or ends the close-up and cleans the spot. After
// the third spot the girl walks in over a white veil and gets first aid from a desk of three
// tools (tissue, lotion, band-aid); after the band-aid the balloons rise, level 4 is stored as
// passed and the display scene takes the room layer.
//
// Sources, by concern: LQT_CleaningTheRoomScene.cpp (building, the room, opening a spot, the
// drag frame, the return step, the level end), _CloseUps.cpp (the three boards and their bars),
// _Sofa.cpp (the shared drop test, the sofa tools and the sewing stage), _Fridge.cpp,
// _Table.cpp, _FirstAid.cpp; the numbers of them all in CleaningRoomLayout.h.
//
// Ownership: the node tree owns every node; the node pointers below do not, except the held
// lists (RefVector). The four layers are held from init until createScene() attaches them. The
// tools of a close-up are held in toolArray while it is open; when the sewing kit replaces the
// sofa close-up from inside its own move report, the replaced tools are handed to the frame's
// release pool, so the sprite whose report is running lives until the frame ends.
// Game thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"
#include "ui/KVTouchableSpriteDelegate.h"
#include "ui/RMBaseScene.h"
#include "ui/UI_CheerfulBalloonDelegate.h"

namespace engine {
class Event;
class Layer;
class LayerColor;
class MenuItemImage;
class Node;
class Scene;
class Sprite;
class Touch;
namespace spine {
class Event;
class SkeletonAnimation;
} // namespace spine
} // namespace engine

class KVTouchableSprite;

namespace room_layout {
struct Piece;
struct Tool;
} // namespace room_layout

class LQT_CleaningTheRoomScene : public RMBaseScene,
                                 public KVTouchableSpriteDelegate,
                                 public UI_CheerfulBalloonDelegate {
public:
    enum Spot { kNoSpot = 0, kSofa = 1, kFridge = 2, kTable = 3 };
    static constexpr int kStitchCount = 8;
    // The timers' keys, so tests can ask for them.
    static constexpr const char* kVacuumSoundTimer = "Tx_xicheng_Sound";
    static constexpr const char* kDryerSoundTimer = "Sound_chuifengji_Callback";
    static constexpr const char* kStarTimer = "CleaningTheRoomCompletedEffect";

    LQT_CleaningTheRoomScene() = default;
    ~LQT_CleaningTheRoomScene() override;

    // The scene: this layer at z 4 over the room (0), the aid desk (3), the ad strip (6) and the
    // close-up (7). Null, with one log line, when the level cannot be built.
    static engine::Scene* createScene();
    static LQT_CleaningTheRoomScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    // The back key stops the vacuum's and the dryer's sound before the exit dialog opens.
    void onKeyPressed(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch*, engine::Event*) override {}
    void onTouchEnded(engine::Touch*, engine::Event*) override {}
    void onTouchCancelled(engine::Touch*, engine::Event*) override {}

    // --- the room and the frame ------------------------------------------------------------
    void InitHome();
    void ShowTexie_shafa();
    void ShowTexie_bingxiang();
    void ShowTexie_zhuozi();
    void playToolAnimation(engine::Node* sprite);
    void Tool_tx_toolMoveBackDesk(engine::Node* tool);
    void Cleaning_End_shafa();
    void Cleaning_End_bingxiang();
    void Cleaning_End_zhuozi();
    void CleaningTheRoomCompletedEffect(float);
    void didStartMovingSprite(KVTouchableSprite* sprite) override;
    void didMoveSprite(KVTouchableSprite* sprite) override;
    void didEndMovingSprite(KVTouchableSprite* sprite) override;
    void CheerfulBalloonActionEnd() override;
    void loadCB(float);

    // --- the sofa (_Sofa.cpp) ----------------------------------------------------------------
    void Tx_lajitong_EndCallback();
    void Tx_jiazi_Callback(engine::Node* tongsNode, engine::Sprite* paper);
    void Tx_jiazi_Renlaji();
    void Tx_jiazi_Renlaji_RemoveZhi(engine::Node* paper);
    void Tx_jiazi_Renlaji_EndRemoveZhi();
    void Tx_xicheng_Callback(engine::Node* vacuumNode, engine::Sprite* dust);
    void Tx_xicheng_Sound(float);
    void Tx_xicheng_EndCallback(engine::Node* dust);
    void Tx_zhengxian_EndCallback();
    void Tx_fenghe_Callback();
    void Tx_fenghe_EndCallback();
    void Tx_fenghe_StartCallback();

    // --- the fridge (_Fridge.cpp) ------------------------------------------------------------
    void Tx_bx_lajitong_EndCallback();
    void Tx_bx_lajitong_TipCallback();
    void Tx_bx_lajitong_Sound();
    void Tx_bx_xishui_CheckScope();
    void Tx_bx_xishui_WuziCleaning(engine::Node* spongeNode, engine::Sprite* stain);

    // --- the table (_Table.cpp) --------------------------------------------------------------
    void Tx_zhzi_honggan_CheckScope();
    void Sound_chuifengji_Callback(float);
    void Tx_zhzi_honggan_EndCallback();

    // --- the first aid (_FirstAid.cpp) -------------------------------------------------------
    void Cleaning_AllEnd();
    void intTools();
    void showToolTip(KVTouchableSprite* sprite);
    void hiddenToolTip(KVTouchableSprite* sprite);
    void toolMoveBackDesk(engine::Node* tool);
    void SkeletonAnimationStartListener(int) {}
    void SkeletonAnimationEndListener(int) {}
    void SkeletonAnimationCompleteListener(int track, int loopCount);
    void SkeletonAnimationEventListener(int, const engine::spine::Event*) {}

    // --- what tests and the display scene read ---------------------------------------------
    engine::Layer* getHomeLayer() const { return homeLayer; }
    engine::Layer* getDeskLayer() const { return deskLayer; }
    engine::Layer* getAdLayer() const { return adLayer; }
    engine::Layer* getCloseUpLayer() const { return closeUpLayer; }
    engine::MenuItemImage* getMiniGameButton() const { return miniGameButton; }
    engine::Sprite* getSpotSprite(int spot) const;
    engine::Sprite* getSpotArrow(int spot) const;
    engine::Sprite* getSofaDirtA() const { return sofaDirtA; }
    engine::Sprite* getSofaDirtB() const { return sofaDirtB; }
    engine::Sprite* getSofaDirtC() const { return sofaDirtC; }
    engine::Sprite* getTableDirtA() const { return tableDirtA; }
    engine::Sprite* getTableDirtB() const { return tableDirtB; }
    int getCurrentSpot() const { return currentSpot; }
    bool isCloseUpOpen() const { return closeUpOpen; }
    bool isToolBusy() const { return toolBusy; }
    int getCurrentToolIndex() const { return currentToolIndex; }
    engine::Sprite* getCloseUpBoard() const { return closeUpBoard; }
    const engine::RefVector<KVTouchableSprite>& getToolArray() const { return toolArray; }
    const std::vector<engine::Vec2>& getToolHomes() const { return toolHomes; }
    const std::vector<bool>& getToolDone() const { return toolDone; }
    engine::Sprite* getTargetArrow() const { return targetArrow; }
    KVTouchableSprite* getSofaTrashCan() const { return sofaTrashCan; }
    KVTouchableSprite* getTongs() const { return tongs; }
    KVTouchableSprite* getVacuum() const { return vacuum; }
    KVTouchableSprite* getSewingKit() const { return sewingKit; }
    KVTouchableSprite* getNeedle() const { return needle; }
    engine::Sprite* getSewingKitIcon() const { return sewingKitIcon; }
    engine::Sprite* getStitchSprite() const { return stitchSprite; }
    engine::Sprite* getHeldPaper() const { return heldPaper; }
    int getStitchCount() const { return stitchCount; }
    const std::vector<engine::Vec2>& getStitchPoints() const { return stitchPoints; }
    const engine::RefVector<engine::Sprite>& getPaperPieces() const { return paperPieces; }
    const engine::RefVector<engine::Sprite>& getPaperArrows() const { return paperArrows; }
    const engine::RefVector<engine::Sprite>& getDustPieces() const { return dustPieces; }
    const engine::RefVector<engine::Sprite>& getDustArrows() const { return dustArrows; }
    engine::Sprite* getTornSeam() const { return tornSeam; }
    unsigned getVacuumSoundId() const { return vacuumSoundId; }
    KVTouchableSprite* getFridgeTrashCan() const { return fridgeTrashCan; }
    KVTouchableSprite* getFridgeRubbishA() const { return fridgeRubbishA; }
    KVTouchableSprite* getFridgeRubbishB() const { return fridgeRubbishB; }
    KVTouchableSprite* getSponge() const { return sponge; }
    const engine::RefVector<engine::Sprite>& getStains() const { return stains; }
    const engine::RefVector<engine::Sprite>& getStainArrows() const { return stainArrows; }
    KVTouchableSprite* getScrubTool() const { return scrubTool; }
    KVTouchableSprite* getDryer() const { return dryer; }
    KVTouchableSprite* getCloth() const { return cloth; }
    const engine::RefVector<engine::Sprite>& getTableMarks() const { return tableMarks; }
    const engine::RefVector<engine::Sprite>& getTableMarkArrows() const { return tableMarkArrows; }
    engine::Sprite* getTableSpill() const { return tableSpill; }
    engine::Sprite* getWetPatch() const { return wetPatch; }
    engine::Sprite* getWindSprite() const { return windSprite; }
    unsigned getDryerSoundId() const { return dryerSoundId; }
    engine::spine::SkeletonAnimation* getGirl() const { return girlSkeleton; }
    engine::LayerColor* getAidTarget() const { return aidTarget; }
    int getCurrentAidIndex() const { return currentAidIndex; }
    const engine::RefVector<KVTouchableSprite>& getAidArray() const { return aidArray; }
    const std::vector<engine::Vec2>& getAidHomes() const { return aidHomes; }
    const std::vector<bool>& getAidDone() const { return aidDone; }
    engine::Sprite* getAidTip() const { return aidTip; }
    engine::Sprite* getAidIcon(int index) const;

    // The drop test's rectangle rule: the probe (x + ox w, y + oy h, fw w, fh h) built from the
    // point and the unscaled, unturned size, against the target's bounding box.
    struct Probe {
        float ox, oy, fw, fh;
    };
    static engine::Rect probeRect(const engine::Vec2& point, const engine::Size& size, const Probe& probe);
    // The index of the first entry of `pieces` whose bounding box meets `probe` (or holds
    // `point` when `probe` is null); -1 for none.
    static int firstHit(const engine::RefVector<engine::Sprite>& pieces, const engine::Vec2& point,
                        const engine::Rect* probe);

private:
    // A point of `from`'s space in `to`'s space, through world coordinates.
    static engine::Vec2 pointIn(const engine::Node* from, const engine::Vec2& point, const engine::Node* to);
    // `node`'s position (its anchor point) in `to`'s space.
    static engine::Vec2 positionIn(const engine::Node* node, const engine::Node* to);
    int indexOfTool(const engine::Node* tool) const;
    engine::Vec2 homeOf(const engine::Node* tool) const;
    // The common start of a close-up (dim, board, bar, a fresh tool list); false without a board.
    bool openCloseUp(const char* board);
    void buildBackdrop();
    void addToolBar();
    // A tool at `at` lifted by `lift` times its own height, which is its home; listed in bar order.
    KVTouchableSprite* addTool(engine::Node* parent, const char* picture, const engine::Vec2& at, bool enabled,
                               bool grey, const engine::Vec2* anchor, int z, float lift = 0);
    // A tool of the close-up layer from its row of the layout.
    KVTouchableSprite* addTool(const room_layout::Tool& row, bool enabled, bool grey);
    void finishCloseUpTools(const engine::Vec2& arrowAt);
    engine::Sprite* addPiece(const room_layout::Piece& piece);
    // Dirt pieces on the board, each with its hidden blinking arrow, added to the two lists.
    void addPieces(const room_layout::Piece* list, size_t count, engine::RefVector<engine::Sprite>& pieces,
                   engine::RefVector<engine::Sprite>& arrows);
    static void blinkFrom(engine::Node* node, uint8_t low);
    static void showAll(const engine::RefVector<engine::Sprite>& arrows);
    // Takes entry `i` off a dirt list and its arrow list (the arrow is hidden); true when the
    // arrow list is empty afterwards.
    static bool takePiece(engine::RefVector<engine::Sprite>& pieces, engine::RefVector<engine::Sprite>& arrows,
                          size_t i);
    void accept(KVTouchableSprite* tool, bool singleDrop);
    void endCloseUp();
    void releaseTools();
    void stopLoopedSounds();
    void swapPicture(engine::Sprite* sprite, const char* picture);

    // Each close-up's drop tests and work; true when the tool is one of that close-up's (so
    // the other tests need not run), whether or not it was accepted.
    bool dropSofaTool(KVTouchableSprite* tool);
    bool dropFridgeTool(KVTouchableSprite* tool);
    bool dropTableTool(KVTouchableSprite* tool);
    bool hitsArrow(const KVTouchableSprite* tool, const Probe& probe) const;
    void runTrashCan(KVTouchableSprite* can);
    void runTongs(engine::Sprite* paper);
    void runVacuum(engine::Sprite* dust);
    void runNeedle();
    void stitch();
    void runFridgeTrashCan();
    void runRubbish(KVTouchableSprite* piece);
    void runSponge(engine::Sprite* stain);
    void runScrub();
    void runDryer();
    void runCloth(engine::Sprite* mark, bool last);
    void aidDrop(KVTouchableSprite* sprite);
    void aidReturn(KVTouchableSprite* sprite);
    engine::Vec2 girlBone() const;

    engine::RefVector<engine::Node> heldLayers_;  // until createScene() attaches them
    engine::Layer* homeLayer = nullptr;
    engine::Layer* deskLayer = nullptr;
    engine::Layer* adLayer = nullptr;
    engine::Layer* closeUpLayer = nullptr;
    engine::Size winSize;
    engine::Sprite* adStrip = nullptr;
    engine::MenuItemImage* miniGameButton = nullptr;

    engine::Sprite* sofaSprite = nullptr;
    engine::Sprite* fridgeSprite = nullptr;
    engine::Sprite* tableSprite = nullptr;
    engine::Sprite* sofaDirtA = nullptr;
    engine::Sprite* sofaDirtB = nullptr;
    engine::Sprite* sofaDirtC = nullptr;
    engine::Sprite* tableDirtA = nullptr;
    engine::Sprite* tableDirtB = nullptr;
    engine::Sprite* sofaArrow = nullptr;
    engine::Sprite* fridgeArrow = nullptr;
    engine::Sprite* tableArrow = nullptr;
    int currentSpot = kNoSpot;
    bool closeUpOpen = false;
    bool toolBusy = false;
    int currentToolIndex = -1;
    engine::Sprite* closeUpBoard = nullptr;
    engine::RefVector<KVTouchableSprite> toolArray;
    std::vector<engine::Vec2> toolHomes;
    std::vector<bool> toolDone;
    engine::Sprite* targetArrow = nullptr;

    KVTouchableSprite* sofaTrashCan = nullptr;
    KVTouchableSprite* tongs = nullptr;
    KVTouchableSprite* vacuum = nullptr;
    KVTouchableSprite* sewingKit = nullptr;
    engine::RefVector<engine::Sprite> paperPieces, paperArrows, dustPieces, dustArrows;
    engine::Sprite* tornSeam = nullptr;
    KVTouchableSprite* needle = nullptr;
    engine::Sprite* sewingKitIcon = nullptr;
    engine::Sprite* heldPaper = nullptr;
    unsigned vacuumSoundId = 0;
    engine::Sprite* stitchSprite = nullptr;
    std::vector<engine::Vec2> stitchPoints;
    int stitchCount = 0;

    KVTouchableSprite* fridgeTrashCan = nullptr;
    KVTouchableSprite* fridgeRubbishA = nullptr;
    KVTouchableSprite* fridgeRubbishB = nullptr;
    KVTouchableSprite* sponge = nullptr;
    engine::RefVector<engine::Sprite> stains, stainArrows;

    KVTouchableSprite* scrubTool = nullptr;
    KVTouchableSprite* dryer = nullptr;
    KVTouchableSprite* cloth = nullptr;
    engine::RefVector<engine::Sprite> tableMarks, tableMarkArrows;
    engine::Sprite* tableSpill = nullptr;
    engine::Sprite* wetPatch = nullptr;
    unsigned dryerSoundId = 0;
    engine::Sprite* windSprite = nullptr;

    engine::spine::SkeletonAnimation* girlSkeleton = nullptr;
    engine::LayerColor* aidTarget = nullptr;
    int currentAidIndex = -1;
    engine::RefVector<KVTouchableSprite> aidArray;
    std::vector<engine::Vec2> aidHomes;
    std::vector<bool> aidDone;
    engine::Sprite* aidTip = nullptr;
    engine::Sprite* tissueIcon = nullptr;
    engine::Sprite* lotionIcon = nullptr;
    engine::Sprite* bandAidIcon = nullptr;
    KVTouchableSprite* tissue = nullptr;
    KVTouchableSprite* lotion = nullptr;
    KVTouchableSprite* bandAid = nullptr;
};
