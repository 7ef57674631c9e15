// Building the dressing room: its layers, the girl, the tabs, the tray table and the buttons;
// the done and reset buttons. Tabs, drags and put-ons are in LQT_DressingRoomScene_Dressing.cpp.
#include "story/navigation/LQT_DressingRoomScene.h"

#include "services/GameSharedService.h"
#include "services/PXAD.h"
#include "services/SizeDevice.h"
#include "engine/actions/ActionFade.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "story/navigation/DressingRoomCategories.h"
#include "story/navigation/LQT_SelectGirlsScene.h"
#include "story/navigation/NavigationButtons.h"
#include "ui/RMBgLayer.h"

using namespace engine;
using dressing_room::kCategories;
using engine::spine::SkeletonAnimation;

namespace {

constexpr const char* kButtonSound = "sub_button.mp3";

GameSharedService* game() { return GameSharedService::getGameInstance(); }

} // namespace

LQT_DressingRoomScene::~LQT_DressingRoomScene() = default;

Scene* LQT_DressingRoomScene::createScene() {
    Scene* scene = Scene::create();
    if (RMBgLayer* background = RMBgLayer::layerWithFile("ui_bg_1.jpg")) scene->addChild(background);
    LQT_DressingRoomScene* room = create();
    if (!room) return scene;
    scene->addChild(room);
    // In this order: buttons over tabs, tabs over the tray, the tray over the girl.
    for (Layer* layer : {room->girlLayer_.get(), room->trayLayer_.get(), room->tabLayer_.get(), room->buttonLayer_.get()})
        scene->addChild(layer, 0);
    return scene;
}

LQT_DressingRoomScene* LQT_DressingRoomScene::create() { return createWithInit<LQT_DressingRoomScene>(); }

void LQT_DressingRoomScene::clearAllSelectedDress(int girl) { clearSavedOutfit(girl); }

bool LQT_DressingRoomScene::init() {
    if (!RMBaseScene::init()) return false;
    PXAD::showInmobi();

    for (RefPtr<Layer>* layer : {&girlLayer_, &trayLayer_, &tabLayer_, &buttonLayer_}) *layer = Layer::create();
    isClothingRunning_ = false;
    winSize_ = Director::getInstance()->getWinSize();
    const float w = winSize_.width, h = winSize_.height;

    if (Sprite* banner = Sprite::create("common/ui_ad.png")) {
        buttonLayer_->addChild(banner);
        banner->setAnchorPoint(Vec2(0, 1));
        banner->setPosition(0, h);
        const Size size = banner->getContentSize();
        if (size.width > 0) banner->setScaleX(w / size.width);
        bannerHeight_ = size.height;
    }

    BeginDressing();

    doneItem_ = MenuItemImage::create("common/ui_done_3.png", "common/ui_done_4.png",
                                      [this](Ref* sender) { doneItemCallBack(sender); });
    float buttonsY = h - bannerHeight_ - 20;
    if (doneItem_) {
        navigation::addAloneInMenu(buttonLayer_, doneItem_);
        const Size size = doneItem_->getContentSize();
        buttonsY -= size.height / 2;
        doneItem_->setPosition(w - size.width / 2, buttonsY);
        doneItem_->setVisible(false);
    }
    resetItem_ = MenuItemImage::create("ui_cw_3.png", "ui_cw_4.png", [this](Ref* sender) { undoneItemCallBack(sender); });
    if (resetItem_) {
        navigation::addAloneInMenu(buttonLayer_, resetItem_);
        resetItem_->setPosition(w / 2, buttonsY);
        resetItem_->setVisible(false);
    }

    if (MenuItemImage* gift = addMiniGameButton(buttonLayer_))
        if (Node* menu = gift->getParent()) menu->setPosition(0.13f * w, 0.6f * h);
    return true;
}

void LQT_DressingRoomScene::BeginDressing() {
    initBody();
    initMenu();
    isDressOnBody_ = {};
    table_ = Sprite::create("ui_table_2.png");
    if (table_) {
        trayLayer_->addChild(table_, 0);
        table_->setPosition(winSize_.width / 2, table_->getContentSize().height / 2);
        if (kSizeDevice.width > 0) table_->setScaleX(kSizeDevice.height / kSizeDevice.width);
    }
}

void LQT_DressingRoomScene::initBody() {
    bodyNode_ = Node::create();
    bodyNode_->setAnchorPoint(Vec2::ZERO);
    bodyNode_->setPosition(Vec2::ZERO);
    girlLayer_->addChild(bodyNode_, 1);

    // The room always starts from her base look.
    girl_ = game()->getPillowGirlIndex();
    clearAllSelectedDress(girl_);

    skeleton_ = SkeletonAnimation::createWithFile("Skeletal_animation/PillowFight/PillowFight.json",
                                                  "Skeletal_animation/PillowFight/PillowFight.atlas", 1);
    if (!skeleton_) return;
    bodyNode_->addChild(skeleton_);
    skeleton_->setPosition(winSize_.width / 2, 70);
    const std::string g = std::to_string(girl_);
    skeleton_->setSkin("renwu" + g);
    skeleton_->setAnimation(0, "rwdj_normal", true);
    skeleton_->scheduleUpdate();
    skeleton_->update(0);
    skeleton_->setAttachment("rw_up", "rw" + g + "_up");
    skeleton_->setAttachment("rw_top", "rw" + g + "_top");

    tipSprite_ = Sprite::create("common/ui_mapjt_1.png");
    if (!tipSprite_) return;
    skeleton_->addChild(tipSprite_, 5);
    tipSprite_->setAnchorPoint(Vec2(0.30612245f, 0.2f));
    tipSprite_->setPosition(110, 170);
    tipSprite_->setOpacity(100);
    tipSprite_->setScale(1.0f);
    tipSprite_->runAction(
        RepeatForever::create(Sequence::create(FadeTo::create(0.5f, 255), FadeTo::create(0.5f, 100), nullptr)));
    tipSprite_->setVisible(false);
}

void LQT_DressingRoomScene::initMenu() {
    for (int c = 0; c < kGarmentCategoryCount; ++c) {
        const auto& look = kCategories[c];
        MenuItemImage* tab = MenuItemImage::create(look.tabNormal, look.tabSelected,
                                                   [this](Ref* sender) { selectToolMenuItemMenuCallFunc(sender); });
        if (!tab) continue;
        tab->setTag(c);
        tab->setPosition(look.tabX * winSize_.width, look.tabY * winSize_.height);
        tabs_[static_cast<size_t>(c)] = tab;
    }
    auto makeMenu = [this](std::initializer_list<GarmentCategory> categories) {
        std::vector<MenuItem*> items;
        for (GarmentCategory c : categories)
            if (MenuItemImage* tab = getTab(c)) items.push_back(tab);
        Menu* menu = Menu::createWithArray(items);
        menu->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        menu->setPosition(Vec2::ZERO);
        tabLayer_->addChild(menu);
        return menu;
    };
    leftMenu_ = makeMenu({GarmentCategory::Top, GarmentCategory::Trousers});
    rightMenu_ = makeMenu({GarmentCategory::Dress, GarmentCategory::Shoes, GarmentCategory::Headwear});
}

void LQT_DressingRoomScene::onEnter() {
    RMBaseScene::onEnter();
    PXAD::showStickee(true, 4);
    PXAD::showInmobi();
}

void LQT_DressingRoomScene::onExit() {
    Layer::onExit();
    PXAD::showStickee(false, 4);
}

MenuItemImage* LQT_DressingRoomScene::getTab(GarmentCategory category) const {
    const auto c = static_cast<size_t>(category);
    return c < tabs_.size() ? tabs_[c] : nullptr;
}

KVTouchableSprite* LQT_DressingRoomScene::getGarment(GarmentCategory category, int index) const {
    const auto c = static_cast<size_t>(category);
    if (c >= garments_.size() || index < 0 || index >= kGarmentsPerCategory) return nullptr;
    return garments_[c][static_cast<size_t>(index)];
}

void LQT_DressingRoomScene::doneItemCallBack(Ref*) {
    navigation::playButtonSound(kButtonSound);
    // The picker goes on with this round instead of starting a new one.
    game()->setIsFirstIn(false);
    for (MenuItemImage* item : {doneItem_, resetItem_}) {
        if (!item) continue;
        item->setEnabled(false);
        item->setVisible(false);
    }
    CheerfulBalloonActionEnd();
}

void LQT_DressingRoomScene::CheerfulBalloonActionEnd() {
    game()->setSceneId(1);
    game()->setIsPassLevelFirst(true, game()->getPeopleIndex());
    Director::getInstance()->replaceScene(LQT_SelectGirlsScene::createScene());
}

void LQT_DressingRoomScene::undoneItemCallBack(Ref*) {
    navigation::playButtonSound(kButtonSound);
    if (resetItem_) {
        resetItem_->setEnabled(false);
        resetItem_->setVisible(false);
    }
    // The same girl comes back, undressed: the new room clears her saved outfit.
    Director::getInstance()->replaceScene(createScene());
}
