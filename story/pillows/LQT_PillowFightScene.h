// Level 3, the pillow fight: three girls pop up in a living room and throw pillows at the
// player, who taps a girl while she pops up to hit her. Two bars count 5 % per hit on a girl
// (the player's) and per pillow that reaches the player (the girls'); the first to reach 50 %
// decides, once. A won fight stores level 3 as passed and returns to the level map; a lost
// one offers a retry that builds a fresh scene. The first fight after each visit of the map
// opens with a one-tap tutorial on girl 1.
//
// The scene and its rules are in LQT_PillowFightScene.cpp, the girls' attack cycle (making
// them, stepping in and out, throws, pillows, the hit test) in LQT_PillowFightScene_Girls.cpp.
//
// Once the result is shown nothing of the fight moves again: scheduled entrances and throws are
// cancelled, the girls are frozen at their result points, a pillow still in the air lands
// without scoring and without sending its girl off, and the pop layer takes every touch but
// the panel's button's. During the tutorial's flash taps do nothing.
//
// Game thread only.
#pragma once

#include <array>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"
#include "story/pillows/PillowFightGirls.h"
#include "ui/KVTouchableSpriteDelegate.h"
#include "ui/RMBaseScene.h"
#include "ui/UI_CheerfulBalloonDelegate.h"

namespace engine {
class Event;
class Layer;
class LayerColor;
class MenuItemImage;
class Node;
class ProgressTimer;
class Scene;
class Sprite;
class Touch;
namespace spine {
class Event;
class SkeletonAnimation;
} // namespace spine
} // namespace engine

class LQT_PromptSp;

class LQT_PillowFightScene : public RMBaseScene,
                             public KVTouchableSpriteDelegate,
                             public UI_CheerfulBalloonDelegate {
public:
    // Set once the tutorial has been completed with its tap; the level map clears it.
    static constexpr const char* kTutorialKey = "GAME_PILLOW_FIGHT_HAVETIP";
    static constexpr float kBarStep = 5;
    static constexpr float kBarDecides = 50;
    static constexpr int kFirstPillowZOrder = 1000;
    // Scene z-orders of the fight layer and its sub-layers.
    static constexpr int kFightZ = 4, kContentZ = 0, kTopZ = 6, kBarZ = 5, kPopUpZ = 10;

    LQT_PillowFightScene() = default;

    // The fight layer at z 4, the content layer at 0, the bar and pillow layer at 5, the top
    // layer at 6 and the pop-up layer at 10.
    static engine::Scene* createScene();
    static LQT_PillowFightScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The tutorial tap, or the hits on the girls; claims every touch without swallowing it.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    void InitLivingRoom();
    void InitGameProcessbar();
    // A pillow reached the player: 5 % more on the girls' bar; at 50 % the lost fight.
    void GirlsByPillowHit();
    // Decides the fight: freezes the girls and shows the win or lose panel.
    void ShowResultPopAlert(bool isWin);
    // The win panel's button: level 3 passed, then the level map.
    void Btn_WinCallback(engine::Ref* sender);
    // The lose panel's button: a fresh fight.
    void Btn_RetryCallback(engine::Ref* sender);
    // The tutorial's picture and wagging finger, at girl 1.
    void showTip();
    // The end of the tutorial's flash: girl 1 throws at the next frame, girls 2 and 3 are made.
    void removPhotoLightLayer(engine::Node* sender);

    // The scene has no draggable sprites.
    void didStartMovingSprite(KVTouchableSprite*) override {}
    void didMoveSprite(KVTouchableSprite*) override {}
    void didEndMovingSprite(KVTouchableSprite*) override {}
    // Nothing shows balloons here; kept as the level's way to the display scene.
    void CheerfulBalloonActionEnd() override;

    // --- the girls ------------------------------------------------------------------------
    // Makes girl 1 and starts her first entrance; then girls 2 and 3 unless the tutorial runs.
    void InitGirlsSkeleton();
    // Makes girls 2 and 3 and schedules their first entrances.
    void InitGirlsSkeleton23();
    // Plays the hit animation on girl 1, 2 or 3; any other number does nothing.
    void MyThrowOutPillow(int girl);

    // The per-girl family, one member per girl; each forwards to the shared step below.
    void G1_Entrance(float) { entrance(1); }
    void G2_Entrance(float) { entrance(2); }
    void G3_Entrance(float) { entrance(3); }
    void G1_EntranceEndCallback() { entranceEnd(1); }
    void G2_EntranceEndCallback() { entranceEnd(2); }
    void G3_EntranceEndCallback() { entranceEnd(3); }
    void G1_ThrowOut(float) { throwOut(1); }
    void G2_ThrowOut(float) { throwOut(2); }
    void G3_ThrowOut(float) { throwOut(3); }
    void G1_Exeunt() { exeunt(1); }
    void G2_Exeunt() { exeunt(2); }
    void G3_Exeunt() { exeunt(3); }
    void G1_ExeuntEndCallback() { exeuntStart(1); }
    void G2_ExeuntEndCallback() { exeuntStart(2); }
    void G3_ExeuntEndCallback() { exeuntStart(3); }
    void G1_EndClear() { endClear(1); }
    void G2_EndClear() { endClear(2); }
    void G3_EndClear() { endClear(3); }
    void G1_GirlsPillowHitMy(engine::Node* pillow) { pillowLanded(1, pillow); }
    void G2_GirlsPillowHitMy(engine::Node* pillow) { pillowLanded(2, pillow); }
    void G3_GirlsPillowHitMy(engine::Node* pillow) { pillowLanded(3, pillow); }
    void G1_SkeletonAnimationStartListener(int) {}
    void G2_SkeletonAnimationStartListener(int) {}
    void G3_SkeletonAnimationStartListener(int) {}
    void G1_SkeletonAnimationEndListener(int) {}
    void G2_SkeletonAnimationEndListener(int) {}
    void G3_SkeletonAnimationEndListener(int) {}
    void G1_SkeletonAnimationCompleteListener(int track, int loops) { animationCompleted(1, track, loops); }
    void G2_SkeletonAnimationCompleteListener(int track, int loops) { animationCompleted(2, track, loops); }
    void G3_SkeletonAnimationCompleteListener(int track, int loops) { animationCompleted(3, track, loops); }
    void G1_SkeletonAnimationEventListener(int track, const engine::spine::Event* e) { animationEvent(1, track, e); }
    void G2_SkeletonAnimationEventListener(int track, const engine::spine::Event* e) { animationEvent(2, track, e); }
    void G3_SkeletonAnimationEventListener(int track, const engine::spine::Event* e) { animationEvent(3, track, e); }

    // The keys under which a girl's entrance and throw are scheduled on the scene.
    static const char* entranceKey(int girl);
    static const char* throwKey(int girl);
    // The random fraction r: the engine's random integer divided by 2^31, in [0, 1).
    static double randomFraction();

    // --- what tests read ------------------------------------------------------------------
    engine::Layer* getContentLayer() const { return contentLayer_; }
    engine::Layer* getTopLayer() const { return topLayer_; }
    engine::Layer* getBarLayer() const { return barLayer_; }
    engine::Layer* getPopUpLayer() const { return popUpLayer_; }
    engine::MenuItemImage* getGiftButton() const { return giftButton_; }
    engine::ProgressTimer* getPlayerBar() const { return playerBar_; }
    engine::ProgressTimer* getGirlsBar() const { return girlsBar_; }
    // "clz", "zzi" or "bx"; null for any other name.
    engine::Sprite* getProp(const std::string& name) const;
    // Girl 1 to 3; null out of range or before she is made.
    engine::spine::SkeletonAnimation* getGirl(int girl) const;
    engine::LayerColor* getHitBox(int girl) const;
    bool isOnStage(int girl) const;
    bool isThrowing(int girl) const;
    bool isTutorialDone() const { return tutorialDone_; }
    bool isTipShown() const { return tipShown_; }
    LQT_PromptSp* getFinger() const { return finger_; }
    engine::Sprite* getTipsPicture() const { return tipsPicture_; }
    engine::LayerColor* getFlashLayer() const { return flashLayer_; }
    int getNextPillowZOrder() const { return nextPillowZOrder_; }
    bool isResultShown() const { return resultShown_; }
    engine::MenuItemImage* getResultButton() const { return resultButton_; }

private:
    struct Girl {
        engine::spine::SkeletonAnimation* skeleton = nullptr;  // in the content layer
        engine::LayerColor* hitBox = nullptr;                  // a child of the skeleton
        bool throwing = false;
        bool onStage = false;
    };

    Girl* girlAt(int girl);
    const Girl* girlAt(int girl) const;
    // The hit scoring step, once her hit animation has completed.
    void scoreHit(int girl);
    void showScores();
    pillow_fight::GirlPlaces placesOf(int girl) const;
    // Makes one girl: skeleton, skin, place, listeners, first entrance, hit box.
    void makeGirl(int girl);
    void makeHitBox(int girl);
    // Puts a fresh animation on her track 0 and shows its first frame.
    void playOnly(int girl, const char* animation);
    void entrance(int girl);
    void entranceEnd(int girl);
    void throwOut(int girl);
    void exeunt(int girl);
    void exeuntStart(int girl);
    void endClear(int girl);
    void pillowLanded(int girl, engine::Node* pillow);
    void launchPillow(int girl);
    void animationCompleted(int girl, int track, int loops);
    void animationEvent(int girl, int track, const engine::spine::Event* event);
    // Girl n's box holds the touch (in her skeleton's space); false when she is not made.
    bool touchInHitBox(int girl, engine::Touch* touch) const;
    // On stage, not throwing, and the touch in her box.
    bool isHittable(int girl, engine::Touch* touch) const;
    void hitGirl(int girl);
    void tutorialTap(engine::Touch* touch);
    // Converts a point of `from`'s space into the content layer's (or `to`'s) space.
    engine::Vec2 toLayer(engine::Node* from, const engine::Vec2& point, engine::Node* to) const;
    static float propY(engine::Sprite* prop);
    void freezeGirls();
    void showPanel(bool isWin);

    // The four sub-layers, held from init until createScene() adds them to the scene.
    engine::RefVector<engine::Layer> heldLayers_;
    engine::Layer* contentLayer_ = nullptr;
    engine::Layer* topLayer_ = nullptr;
    engine::Layer* barLayer_ = nullptr;
    engine::Layer* popUpLayer_ = nullptr;
    engine::Size winSize_;
    bool tutorialDone_ = false;
    bool tipShown_ = false;
    LQT_PromptSp* finger_ = nullptr;
    engine::LayerColor* flashLayer_ = nullptr;
    engine::Sprite* tipsPicture_ = nullptr;
    engine::MenuItemImage* giftButton_ = nullptr;
    std::array<Girl, pillow_fight::kGirlCount> girls_{};
    engine::ProgressTimer* playerBar_ = nullptr;
    engine::ProgressTimer* girlsBar_ = nullptr;
    engine::Sprite* propClz_ = nullptr;
    engine::Sprite* propZzi_ = nullptr;
    engine::Sprite* propBx_ = nullptr;
    // The bars' values in percent; the bars show them.
    float playerScore_ = 0;
    float girlsScore_ = 0;
    int nextPillowZOrder_ = kFirstPillowZOrder;
    bool resultShown_ = false;
    engine::MenuItemImage* resultButton_ = nullptr;
};
