// Level 2, the pillow workshop. The story girl stands behind a work table; a two-page tray holds
// eight tools that the player drags one after another onto the cloth: cloth, chalk, scissors,
// iron (page 1), pins, needle, cotton, second needle (page 2). Exactly one tool is current at a
// time: it pulses on the tray and is the only one that takes touches. After the eighth tool the
// balloons rise, level 2 is stored as passed and the display scene shows the table layer.
//
// Every tool follows one drag protocol: a drag start shows the tool's hint; every move runs the
// tool's step routine, which decides by itself when the tool has reached its target (it then
// switches the tool's touches off, which ends the drag silently, and moves the tool onto the
// target); a release short of the target sends the tool home in 0.2 s; a finished piece of work
// sends it home, and the return of a done tool makes the next one current.
//
// Sources, by concern: LQT_MakePillowScene.cpp (building, the girl, the tray),
// _Drag.cpp (the drag protocol, page 2, the end), _Hints.cpp (finger, arrows, target marker),
// _Cloth.cpp (the cloth and what it lays), _Edges.cpp (chalk and scissors), _Iron.cpp,
// _Sewing.cpp (pins and needle), _Pillow.cpp (cotton and second needle).
//
// Ownership: the scene graph owns every node; the node pointers below do not. The four layers
// are held from init until createScene() attaches them. Game thread only.
#pragma once

#include <array>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Sprite.h"
#include "story/navigation/LQT_PromptSp.h"
#include "ui/KVTouchableSprite.h"
#include "ui/KVTouchableSpriteDelegate.h"
#include "ui/RMBaseScene.h"
#include "ui/UI_CheerfulBalloonDelegate.h"

namespace engine {
class FiniteTimeAction;
class Layer;
class Node;
class ProgressTimer;
class Ref;
class Scene;
namespace spine {
class Event;
class SkeletonAnimation;
} // namespace spine
} // namespace engine

class RMBgLayer;

class LQT_MakePillowScene : public RMBaseScene, public KVTouchableSpriteDelegate, public UI_CheerfulBalloonDelegate {
public:
    static constexpr int kToolCount = 8;
    enum ToolIndex { Cloth = 0, Chalk, Scissors, Iron, Pins, Needle, Cotton, SecondNeedle };
    // toolPhase of the chalk and the scissors.
    enum Phase { BeforeCloth = -1, ToMarker = 0, OnEdge = 1, EdgeDone = 2 };

    LQT_MakePillowScene() = default;
    ~LQT_MakePillowScene() override;

    // The scene: this layer at z 4, the background (0), the top strip (6), the table (2) and
    // the tray (3). Null, with one log line, when the workshop cannot be built.
    static engine::Scene* createScene();
    static LQT_MakePillowScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // --- building, the girl, the tray -----------------------------------------------------
    void initBody();
    void initSweatSuit();
    // The item pulses forever and gets one sparkle burst: the tool to use next.
    void playSweatSuitAnimation(engine::Sprite* item);
    void playHappy1Animation();
    void playHappy2Animation();
    void SkeletonAnimationStartListener(int track);
    void SkeletonAnimationEndListener(int track);
    void SkeletonAnimationCompleteListener(int track, int loopCount);
    void SkeletonAnimationEventListener(int track, const engine::spine::Event* event);

    // --- the drag protocol ----------------------------------------------------------------
    void didStartMovingSprite(KVTouchableSprite* tool) override;
    void didMoveSprite(KVTouchableSprite* tool) override;
    void didEndMovingSprite(KVTouchableSprite* tool) override;
    void toolMoveToTargetCallBack(engine::Ref* tool);
    void suitMoveBackDesk(engine::Node* tool);
    void secondPageToolMoveIn();
    void secondPageToolMoveInCallBack(engine::Ref* node);
    void CheerfulBalloonActionEnd() override;

    // --- hints ----------------------------------------------------------------------------
    void HomeShowPrompt(engine::Ref* tool);
    // Kind 0 removes `hint` when it is the finger or pin arrow in play; kind 1 removes every
    // hint. Both hide the target marker.
    void HomeChangePrompt(int kind, engine::Ref* hint);

    // --- the tools' steps -----------------------------------------------------------------
    void moveBu(engine::Ref* tool);
    void moveFeiBi(engine::Ref* tool);
    void moveJianDao(engine::Ref* tool);
    void moveYunDou(engine::Ref* tool);
    void moveDingZi(engine::Ref* tool);
    void moveFengZhen(engine::Ref* tool);
    void moveMianHua(engine::Ref* tool);
    void moveFengZhen1(engine::Ref* tool);
    void initXian();
    void initZheZhou();
    void clothesJiandao(engine::Sprite* scissors);
    void jiandaoAnimationSchedule(float);
    void stopJiandaoAnimation();
    void clothesJiandaoRemove();
    void suiBuMoveOut(engine::Ref* scrap);
    void initFengZhenXian();
    void fengZhenSchedule(float);
    void initZhenTouAfterFengZhen();
    void toolUsedFinishCallBack(engine::Ref* tool);

    // --- what tests and the display scene read --------------------------------------------
    engine::Layer* getTableLayer() const { return tableLayer; }
    engine::Layer* getToolLayer() const { return toolLayer; }
    engine::Layer* getTopLayer() const { return topLayer; }
    RMBgLayer* getBackgroundLayer() const { return backgroundLayer; }
    // Null for an index outside 0 to 7.
    KVTouchableSprite* getTool(int index) const;
    // The tool's tray picture (chalk, pins, cotton), null for the others.
    engine::Sprite* getToolIcon(int index) const;
    engine::Vec2 getToolHome(int index) const;
    bool isToolDone(int index) const;
    int getToolStepCount(int index) const;
    int getToolPhase() const { return toolPhase; }
    const engine::Vec2& getLastStrokePoint() const { return lastStrokePoint; }
    engine::spine::SkeletonAnimation* getGirl() const { return girlSkeleton; }
    engine::Sprite* getTableSprite() const { return tableSprite; }
    engine::Sprite* getTargetMarker() const { return targetMarker; }
    LQT_PromptSp* getPromptSprite() const { return promptSprite; }
    const engine::RefVector<LQT_PromptSp>& getIronHintArrows() const { return ironHintArrows; }
    const engine::RefVector<engine::Sprite>& getCreaseSprites() const { return creaseSprites; }
    engine::Sprite* getPillowSprite() const { return pillowSprite; }
    // Edge k (0 right, 1 top, 2 left, 3 bottom): its chalk line, after the right and bottom
    // cuts the margin strip of that side.
    engine::ProgressTimer* getEdgeBar(int k) const;
    // Seam k (0 right, 1 top, 2 bottom).
    engine::ProgressTimer* getSeamBar(int k) const;
    engine::Sprite* getUpperBlade() const { return scissorsUpperBlade; }
    engine::Sprite* getLowerBlade() const { return scissorsLowerBlade; }
    bool getIsScissorsSnipping() const { return isScissorsSnipping; }
    int getSewingTicks() const { return sewingTicks; }

private:
    int indexOfTool(const engine::Ref* tool) const;
    engine::Sprite* iconOf(const engine::Node* tool) const;
    // Converts a point of `from`'s own space into `to`'s space, through world space.
    static engine::Vec2 pointIn(const engine::Node* from, const engine::Vec2& p, const engine::Node* to);
    void placeOnIcon(int index, KVTouchableSprite* tool, engine::Sprite* icon);
    bool markerRectHits(const engine::Node* tool) const;
    bool markerBoxHoldsTool(const engine::Node* tool) const;
    // The tool moves onto the marker (then `extra`, if any) and arrives.
    void moveOntoMarker(KVTouchableSprite* tool, engine::FiniteTimeAction* extra);
    void strokeOnEdge(KVTouchableSprite* tool, bool cutting);
    void finishChalkEdge(int k);
    void finishCut(int k);
    void arriveCloth();
    void arriveChalk();
    void arriveScissors();
    void arrivePins();
    void arriveNeedle();
    void arriveCotton();
    void arriveSecondNeedle();
    void finishCottonPush();
    float bladeRestingAngle() const;
    engine::Node* sewingFrame(int k) const;

    engine::RefVector<engine::Node> heldLayers_;  // until createScene() attaches them
    RMBgLayer* backgroundLayer = nullptr;
    engine::Layer* tableLayer = nullptr;
    engine::Layer* toolLayer = nullptr;
    engine::Layer* topLayer = nullptr;
    engine::Size winSize;

    engine::RefVector<KVTouchableSprite> tools;
    std::array<engine::Vec2, kToolCount> toolHomes{};
    std::array<bool, kToolCount> toolDone{};
    std::array<int, kToolCount> toolStepCounts{};
    int toolPhase = BeforeCloth;
    engine::Vec2 lastStrokePoint;

    engine::spine::SkeletonAnimation* girlSkeleton = nullptr;
    engine::Sprite* tableSprite = nullptr;
    KVTouchableSprite* clothTool = nullptr;
    KVTouchableSprite* chalkTool = nullptr;
    KVTouchableSprite* scissorsTool = nullptr;
    KVTouchableSprite* ironTool = nullptr;
    KVTouchableSprite* pinsTool = nullptr;
    KVTouchableSprite* needleTool = nullptr;
    KVTouchableSprite* cottonTool = nullptr;
    KVTouchableSprite* secondNeedleTool = nullptr;
    engine::Sprite* chalkIcon = nullptr;
    engine::Sprite* pinsIcon = nullptr;
    engine::Sprite* cottonIcon = nullptr;
    engine::Sprite* targetMarker = nullptr;
    LQT_PromptSp* promptSprite = nullptr;
    engine::RefVector<LQT_PromptSp> ironHintArrows;
    engine::Sprite* pillowSprite = nullptr;
    engine::RefVector<engine::Sprite> creaseSprites;
    engine::ProgressTimer* rightEdgeBar = nullptr;
    engine::ProgressTimer* topEdgeBar = nullptr;
    engine::ProgressTimer* leftEdgeBar = nullptr;
    engine::ProgressTimer* bottomEdgeBar = nullptr;
    engine::ProgressTimer* rightSeamBar = nullptr;
    engine::ProgressTimer* topSeamBar = nullptr;
    engine::ProgressTimer* bottomSeamBar = nullptr;
    engine::Sprite* scissorsUpperBlade = nullptr;
    engine::Sprite* scissorsLowerBlade = nullptr;
    bool isScissorsSnipping = false;
    int sewingTicks = 0;
    // Where the needle's current sewing move ends; the next tick starts from there.
    engine::Vec2 sewingRestPoint_;
};
