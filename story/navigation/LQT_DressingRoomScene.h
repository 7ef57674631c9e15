// The dressing room: the girl chosen in the picker stands undressed; five tabs slide a
// category's five garments into the tray, and a garment dragged onto its marker on the girl is
// put on (she reacts, the garment is stored in her saved outfit, its icon comes back to the
// tray). Done (shown after the first garment) stores level 1 as passed and goes back to the
// picker; reset (shown a moment later) opens the room again with the girl undressed.
//
// While the room is busy (a tab's garments sliding in, a put-on running) tab taps and drags
// are ignored; a drag counts only when its start was accepted, so it is always tested against
// the marker of its own garment.
#pragma once

#include <array>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "story/navigation/OutfitCatalogue.h"
#include "ui/KVTouchableSpriteDelegate.h"
#include "ui/RMBaseScene.h"
#include "ui/UI_CheerfulBalloonDelegate.h"

namespace engine {
class Layer;
class Menu;
class MenuItemImage;
class Node;
class Scene;
class Sprite;
namespace spine {
class SkeletonAnimation;
}
} // namespace engine

class KVTouchableSprite;

class LQT_DressingRoomScene : public RMBaseScene, public KVTouchableSpriteDelegate, public UI_CheerfulBalloonDelegate {
public:
    static constexpr float kSlideTime = 0.3f;      // garments into and out of the tray
    static constexpr float kTabBusyTime = 0.4f;    // after a tab opens
    static constexpr float kPutOnPause = 1.3f;     // a worn garment's icon is away this long
    static constexpr float kGarmentScale = 0.8f;

    LQT_DressingRoomScene() = default;
    ~LQT_DressingRoomScene() override;

    // Background, the room, then the girl, tray, tab and button layers, all at z 0.
    static engine::Scene* createScene();
    static LQT_DressingRoomScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Stores "nothing" for each category of the girl's saved outfit.
    static void clearAllSelectedDress(int girl);

    void selectToolMenuItemMenuCallFunc(engine::Ref* sender);
    void doneItemCallBack(engine::Ref* sender);
    void undoneItemCallBack(engine::Ref* sender);

    void didStartMovingSprite(KVTouchableSprite* garment) override;
    void didMoveSprite(KVTouchableSprite* garment) override;
    void didEndMovingSprite(KVTouchableSprite* garment) override;
    void CheerfulBalloonActionEnd() override;

    // Tray slot i (0 to 4), the same for every category.
    engine::Vec2 slotPosition(int index) const;
    // True when the garment's box holds the drop marker.
    bool IsDressingOnBody(KVTouchableSprite* garment) const;

    int getGirl() const { return girl_; }
    engine::spine::SkeletonAnimation* getSkeleton() const { return skeleton_; }
    engine::Sprite* getTipSprite() const { return tipSprite_; }
    engine::MenuItemImage* getTab(GarmentCategory category) const;
    engine::MenuItemImage* getCurrentTab() const { return currentTab_; }
    // Null until its tab has been opened.
    KVTouchableSprite* getGarment(GarmentCategory category, int index) const;
    engine::MenuItemImage* getDoneButton() const { return doneItem_; }
    engine::MenuItemImage* getResetButton() const { return resetItem_; }
    engine::Menu* getLeftMenu() const { return leftMenu_; }
    engine::Menu* getRightMenu() const { return rightMenu_; }
    const DressOnBodyFlags& getDressOnBody() const { return isDressOnBody_; }
    bool isClothingRunning() const { return isClothingRunning_; }

private:
    void BeginDressing();
    void initBody();
    void initMenu();
    void makeGarments(int category);
    void moveOutTool();
    void showClothingTip(int tag);
    void setMenuEnabled(bool enabled);
    void afterMoveTool(KVTouchableSprite* garment);
    void afterHaveMoveTool(KVTouchableSprite* garment);
    void newSuitMoveBackDesk(KVTouchableSprite* garment);
    void isClothingRunningCallback(float);

    engine::Size winSize_;
    int girl_ = 0;
    engine::RefPtr<engine::Layer> girlLayer_;  // these four are held from init to the destructor
    engine::RefPtr<engine::Layer> trayLayer_;
    engine::RefPtr<engine::Layer> tabLayer_;
    engine::RefPtr<engine::Layer> buttonLayer_;
    engine::Node* bodyNode_ = nullptr;
    engine::spine::SkeletonAnimation* skeleton_ = nullptr;
    engine::Sprite* tipSprite_ = nullptr;
    engine::Sprite* table_ = nullptr;
    float bannerHeight_ = 0;
    std::array<engine::MenuItemImage*, kGarmentCategoryCount> tabs_{};
    engine::Menu* leftMenu_ = nullptr;
    engine::Menu* rightMenu_ = nullptr;
    engine::MenuItemImage* currentTab_ = nullptr;
    std::array<std::array<KVTouchableSprite*, kGarmentsPerCategory>, kGarmentCategoryCount> garments_{};
    DressOnBodyFlags isDressOnBody_{};
    bool isClothingRunning_ = false;
    // The garment whose drag start was accepted; only its moves can put it on.
    KVTouchableSprite* draggedGarment_ = nullptr;
    engine::MenuItemImage* doneItem_ = nullptr;
    engine::MenuItemImage* resetItem_ = nullptr;
};
