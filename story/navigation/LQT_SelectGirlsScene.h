// The girl picker, the hub of the dress-up level: three girls side by side, each in the outfit
// saved for her, with a bobbing arrow over every girl not yet picked in this round. A tap on
// such a girl opens the dressing room for her; once one girl is dressed, a done button closes
// the round and hands the three girls to the display scene.
//
// A round starts with the first opening after launch or after the previous round's done (the
// girls' saved outfits are cleared then) and lives in GameSharedService across scene changes.
// Every entry builds a new picker.
#pragma once

#include <array>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "ui/RMBaseScene.h"

namespace engine {
class Event;
class Layer;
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

class LQT_SelectGirlsScene : public RMBaseScene {
public:
    static constexpr int kGirlCount = 3;
    static constexpr float kFadeToDressingRoom = 0.3f;
    // Where the arrow floats above the bone of the hair slot.
    static constexpr float kArrowHeight = 750;

    LQT_SelectGirlsScene() = default;
    ~LQT_SelectGirlsScene() override;

    // Background, the picker, the girls layer and the UI layer, all at z 0.
    static engine::Scene* createScene();
    static LQT_SelectGirlsScene* create();
    bool init() override;
    void initGirl();
    void onEnter() override;
    void onExit() override;

    // A tap on a girl who can still be picked; always claims the touch.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void doneItemCallBack(engine::Ref* sender);
    // Ends the round and moves to the display scene.
    void CheerfulBalloonActionEnd();

    // The reports of the three skeletons; only the end of an animation does something.
    void SkeletonAnimationStartListener(int trackIndex);
    void SkeletonAnimationEndListener(int trackIndex);
    void SkeletonAnimationCompleteListener(int trackIndex, int loopCount);
    void SkeletonAnimationEventListener(int trackIndex, const engine::spine::Event* event);

    // The first of girl g's four tracks: her idle; her three moves follow it.
    static int idleTrack(int girl);

    // Girl 1 to 3; null out of range.
    engine::spine::SkeletonAnimation* getGirl(int girl) const;
    engine::Sprite* getGirlArrow(int girl) const;
    engine::MenuItemImage* getDoneButton() const { return doneItem_; }
    engine::Layer* getGirlsLayer() const { return girlsLayer_; }
    engine::Layer* getUiLayer() const { return uiLayer_; }

private:
    // The girl a tap at `point` (girls layer space) picks: the topmost selectable one whose
    // box holds it, 0 for none.
    int girlAt(const engine::Vec2& point) const;

    engine::Size winSize_;
    engine::RefPtr<engine::Layer> girlsLayer_;  // held from init to the destructor
    engine::RefPtr<engine::Layer> uiLayer_;
    float bannerHeight_ = 0;
    std::array<engine::spine::SkeletonAnimation*, kGirlCount> girls_{};
    std::array<engine::Sprite*, kGirlCount> girlArrows_{};
    engine::MenuItemImage* doneItem_ = nullptr;
    // True while the girl can still be picked in this round, as it was at init.
    std::array<bool, kGirlCount> girlFlags_{};
    // The girl on her way to the dressing room; later taps wait for the new screen.
    int pickedGirl_ = 0;
};
