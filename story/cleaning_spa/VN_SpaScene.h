// Level 5, the spa: three girls stand in a row; tapping an untreated girl opens her close-up in
// a frame with a two-page tray of tools, dragged onto her in a fixed order (bath salt, petals,
// shampoo, body wash, shower; towel, face mask, shower, cucumber slices, toner). After the toner
// the close-up shrinks away and she wears a bathrobe in the row. Once one girl is treated the
// done button ends the level: scene id 5, level 5 passed, and the row of girls goes to the
// display scene.
//
// The scene and the end of the level are in VN_SpaScene.cpp; the row of girls and the touches
// on it in VN_SpaScene_Girls.cpp; the close-up, its tray and the end of a girl in
// VN_SpaScene_CloseUp.cpp; the drag protocol in VN_SpaScene_Drag.cpp; the tools' hit tests,
// effects and hand-over in VN_SpaScene_Tools.cpp; the markers, finger hints and tip pictures in
// VN_SpaScene_Hints.cpp; the numbers of them all in SpaLayout.h.
//
// Game thread only.
#pragma once

#include <array>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "ui/KVTouchableSpriteDelegate.h"
#include "ui/RMBaseScene.h"
#include "ui/UI_CheerfulBalloonDelegate.h"

namespace engine {
class Event;
class Layer;
class MenuItemImage;
class Node;
class ParticleSystem;
class Scene;
class Sprite;
class Touch;
namespace spine {
class Event;
class SkeletonAnimation;
} // namespace spine
} // namespace engine

class GameSharedService;
class KVTouchableSprite;
class LQT_Element;
class LQT_PromptSp;
class RMBgLayer;

class VN_SpaScene : public RMBaseScene, public KVTouchableSpriteDelegate, public UI_CheerfulBalloonDelegate {
public:
    // Tool indices of the per-tool state.
    enum Tool { kSalt = 0, kPetals, kShampoo, kBodyWash, kShower, kTowel, kMask, kCucumber, kToner, kToolCount };
    static constexpr int kGirlCount = 3;
    static constexpr int kVeilTag = 1030;
    static constexpr int kGirlArrowTag = 1002;
    static constexpr int kMarkerTag = 4010;  // mask spots: 4010 to 4013
    static constexpr int kMarkerZ = 30;
    static constexpr int kPromptSlotCount = 5;  // slots 1 to 5

    VN_SpaScene();
    ~VN_SpaScene() override;

    // The spa layer at z 1 over the background (0), the row of girls (2), the gift button (3),
    // the ad strip and done button (4) and the close-up (5).
    static engine::Scene* scene();
    static VN_SpaScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch*, engine::Event*) override {}
    void onTouchEnded(engine::Touch*, engine::Event*) override {}
    void onTouchCancelled(engine::Touch*, engine::Event*) override {}

    // The drag protocol of every tool.
    void didStartMovingSprite(KVTouchableSprite* sprite) override;
    void didMoveSprite(KVTouchableSprite* sprite) override;
    void didEndMovingSprite(KVTouchableSprite* sprite) override;
    // Ends the level: scene id 5, level 5 passed, the display scene with the row of girls.
    void CheerfulBalloonActionEnd() override;

    void initBodyAnimation();
    void initBody();
    void initTool();
    void initIll();
    // Makes a tool current: touch on, pulsing, full colour.
    void setToolStatus(engine::Node* tool);
    void playToolAnimation(engine::Node* sprite);
    // The tray's second page; enables the towel.
    void moveInTool(engine::Node* sender);
    // The end of one girl: the close-up shrinks away, then closeOpenOutCallBack.
    void closeOpenOut();
    void closeOpenOutCallBack();
    void doneItemCallBack(engine::Ref* sender);
    // Balloons over the scene; nothing calls it (the level ends without them).
    void celebrateOut();
    void playShowerMusic(float);
    void scheduleXiangshuiSound(float);
    void SkeletonAnimationStartListener(int) {}
    void SkeletonAnimationEndListener(int track);
    void SkeletonAnimationCompleteListener(int track, int loopCount);
    void SkeletonAnimationEventListener(int track, const engine::spine::Event* event);

    // --- the tools (VN_SpaScene_Tools.cpp) -------------------------------------------------
    void moveBathSalt(engine::Node* tool);
    void moveFlowers(engine::Node* tool);
    void moveShampoo(engine::Node* tool);
    void movebodyWash(engine::Node* tool);
    void moveSpawer(engine::Node* tool);
    void moveTouJin(engine::Node* tool);
    void moveShuaZi(engine::Node* tool);
    void moveJuZiPan(engine::Node* tool);
    void moveTonerSp(engine::Node* tool);
    void afterMoveTool(engine::Node* tool);
    void afterMoveToolCallBack(engine::Node* tool);
    void afterMovetooTarget(engine::Node* node);
    void afterToolEndMove(engine::Node* tool);
    void flowersEffect();
    void saltEffect();
    void waterEffect();
    void xiangShuiEffect(float);
    void moveInPenTou();
    void moveOutPenTou() {}
    void setSpriteTouchEnable(engine::Node*) {}

    // --- the hints (VN_SpaScene_Hints.cpp) -------------------------------------------------
    void HomeShowPrompt(engine::Node* key);
    // Slot 0 with a marker: that marker; slot 0 without: every marker; slot 1 to 5: that slot.
    void HomeChangePrompt(int slot, engine::Node* marker);
    void replaceIconPicture(engine::Node* tool);
    void removeIconPicture();

    // --- what tests read --------------------------------------------------------------------
    engine::Layer* getGirlRowLayer() const { return girlRowLayer_.get(); }
    engine::Layer* getToolLayer() const { return toolLayer_.get(); }
    engine::Layer* getUiLayer() const { return uiLayer_.get(); }
    engine::spine::SkeletonAnimation* getGirl(int girl) const;
    engine::Sprite* getFrame() const { return spaFrame_; }
    engine::Node* getGirlLayer() const { return girlLayer_; }
    engine::Sprite* getBody() const { return bodySprite_; }
    engine::Sprite* getFace() const { return faceSprite_; }
    engine::Sprite* getHair() const { return hairSprite_; }
    engine::Sprite* getWetHair() const { return wetHairSprite_; }
    engine::Sprite* getHeadTowel() const { return headTowelSprite_; }
    engine::Sprite* getSaltWater() const { return saltWaterSprite_; }
    engine::Sprite* getFloatingPetals() const { return floatingPetals_; }
    engine::Sprite* getSaltJar() const { return saltJar_; }
    engine::Sprite* getMaskBowl() const { return maskBowl_; }
    engine::Sprite* getCucumberPlate() const { return cucumberPlate_; }
    // The dragged sprite of a tool index; for the cucumber, slice 1 (slice 2: getSecondSlice).
    KVTouchableSprite* getTool(int index) const;
    KVTouchableSprite* getSecondSlice() const { return cucumberSlice2_; }
    engine::Vec2 getToolHome(int index) const;
    engine::MenuItemImage* getDoneItem() const { return doneItem_; }
    engine::Sprite* getDoneArrow() const { return doneArrow_; }
    engine::MenuItemImage* getGiftButton() const { return miniGameButton_; }
    engine::Sprite* getTipPicture() const { return tipPicture_; }
    LQT_PromptSp* getPromptSlot(int slot) const;
    const std::vector<LQT_PromptSp*>& getActiveMarkers() const { return activeMarkers_; }
    const std::vector<LQT_Element*>& getFoamBubbles() const { return foamBubbles_; }
    const engine::RefVector<LQT_Element>& getMaskPatches() const { return maskPatches_; }
    const std::vector<engine::Vec2>& getMaskSpotPoints() const { return maskSpotPoints_; }
    engine::ParticleSystem* getSprayParticle() const { return sprayParticle_.get(); }
    bool isToolDone(int index) const { return inRange(index) && toolDone_[static_cast<size_t>(index)]; }
    bool isToolBusy(int index) const { return inRange(index) && toolBusy_[static_cast<size_t>(index)]; }
    int getToolUseCount(int index) const { return inRange(index) ? toolUseCount_[static_cast<size_t>(index)] : 0; }
    int getPickedGirl() const { return pickedGirl_; }
    bool getIsTreating() const { return isTreating_; }
    int getCucumberStage() const { return cucumberStage_; }
    int getCucumberTaps() const { return cucumberTaps_; }

private:
    static bool inRange(int index) { return index >= 0 && index < kToolCount; }
    // Moves a node down and up again, forever (the done arrow, the girls' arrows).
    static void bob(engine::Node* node);
    static unsigned playEffect(const char* file);
    static GameSharedService* game();
    void addDoneButton(float adHeight);
    void addGirlArrow(engine::spine::SkeletonAnimation* girl, int g);
    void pickGirlAt(const engine::Vec2& point);
    void tapSliceAt(const engine::Vec2& point);
    void initTray(const engine::Size& frame);
    // The tool index of a dragged sprite; -1 for anything else.
    int toolIndexOf(const engine::Node* sprite) const;
    // A point of `from`'s space in `to`'s space, through world coordinates.
    static engine::Vec2 convert(const engine::Node* from, const engine::Vec2& point, const engine::Node* to);
    // `node`'s position (its anchor point) in `to`'s space.
    static engine::Vec2 positionIn(const engine::Node* node, const engine::Node* to);
    // `node`'s bounding box in `to`'s space (its corners converted, then boxed).
    static engine::Rect boxIn(const engine::Node* node, const engine::Node* to);
    KVTouchableSprite* makeTool(const char* picture, const engine::Vec2& anchor, const engine::Vec2& at);
    engine::Sprite* makePicture(engine::Node* parent, const char* picture, int z, const engine::Vec2& at);
    void makeFoam(engine::Node* bottle, bool shampoo);
    void stopSpray();
    void resetGirlState();
    void flyTo(engine::Node* tool, engine::Vec2 target, float duration, float angle);
    void returnHome(engine::Node* tool, float wait, float duration, bool turnBack, engine::Vec2 home);
    void pulse(engine::Node* sprite);
    void placeMarker(int slot, engine::Node* parent, const char* picture, const engine::Vec2& at, bool blink,
                     int tag = kMarkerTag);
    void placeFinger(engine::Node* key, const engine::Vec2& from, const engine::Vec2& to, int slot);

    engine::RefPtr<engine::Layer> girlRowLayer_;
    engine::RefPtr<RMBgLayer> bgLayer_;
    engine::RefPtr<engine::Layer> toolLayer_;
    engine::RefPtr<engine::Layer> uiLayer_;
    engine::RefPtr<engine::Layer> buttonLayer_;
    engine::Size winSize_;
    engine::Sprite* adBar_ = nullptr;
    engine::Node* girlRowNode_ = nullptr;
    engine::Node* girlLayer_ = nullptr;
    engine::Sprite* bodySprite_ = nullptr;
    engine::Sprite* faceSprite_ = nullptr;
    engine::Sprite* hairSprite_ = nullptr;
    engine::Sprite* wetHairSprite_ = nullptr;
    engine::Sprite* headTowelSprite_ = nullptr;
    engine::Sprite* spaFrame_ = nullptr;
    engine::Sprite* saltWaterSprite_ = nullptr;
    engine::Sprite* tipPicture_ = nullptr;
    KVTouchableSprite* petalBowl_ = nullptr;
    engine::Sprite* saltJar_ = nullptr;
    KVTouchableSprite* saltScoop_ = nullptr;
    engine::Sprite* saltGrains_ = nullptr;
    KVTouchableSprite* shampooBottle_ = nullptr;
    KVTouchableSprite* bodyWashBottle_ = nullptr;
    KVTouchableSprite* showerHead_ = nullptr;
    engine::Sprite* maskBowl_ = nullptr;
    KVTouchableSprite* maskBrush_ = nullptr;
    KVTouchableSprite* towel_ = nullptr;
    engine::Sprite* cucumberPlate_ = nullptr;
    KVTouchableSprite* cucumberSlice1_ = nullptr;
    KVTouchableSprite* cucumberSlice2_ = nullptr;
    KVTouchableSprite* tonerBottle_ = nullptr;
    std::vector<engine::Vec2> toolHomes_;
    engine::Sprite* floatingPetals_ = nullptr;
    // Slots 1 to 5 (index 0 unused), so every slot the hints name is in bounds.
    std::array<LQT_PromptSp*, kPromptSlotCount + 1> promptSlots_{};
    std::array<bool, kToolCount> toolFirstHint_{};
    std::array<bool, kToolCount> toolDone_{};
    std::array<bool, kToolCount> toolBusy_{};
    std::array<int, kToolCount> toolUseCount_{};
    std::vector<LQT_PromptSp*> activeMarkers_;
    std::vector<LQT_Element*> foamBubbles_;
    engine::RefVector<LQT_Element> maskPatches_;
    std::vector<engine::Vec2> maskSpotPoints_;
    std::vector<LQT_Element*> appliedPatches_;
    // Held, so a spray that has finished and left the tree is never touched freed.
    engine::RefPtr<engine::ParticleSystem> sprayParticle_;
    unsigned showerSoundId_ = 0;
    engine::MenuItemImage* miniGameButton_ = nullptr;
    engine::MenuItemImage* doneItem_ = nullptr;
    engine::Sprite* doneArrow_ = nullptr;
    std::array<engine::spine::SkeletonAnimation*, kGirlCount> girlSkeletons_{};
    int pickedGirl_ = 0;
    bool isTreating_ = false;
    int cucumberStage_ = 0;
    int cucumberTaps_ = 0;
    unsigned spraySoundId_ = 0;
};
