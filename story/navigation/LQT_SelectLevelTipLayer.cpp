#include "story/navigation/LQT_SelectLevelTipLayer.h"

#include "services/GameSharedService.h"
#include "services/PXAD.h"
#include "services/PXSpread.h"
#include "services/SizeDevice.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "story/navigation/LQT_HallScene.h"
#include "story/navigation/LQT_SelectGirlsScene.h"
#include "story/navigation/NavigationButtons.h"
#include "story/cleaning_spa/LQT_CleaningTheRoomScene.h"
#include "story/cleaning_spa/VN_SpaScene.h"
#include "story/pillows/LQT_MakePillowScene.h"
#include "story/pillows/LQT_PillowFightScene.h"

using namespace engine;

namespace {

constexpr const char* kButtonSound = "sub_button.mp3";

// The picture scaled to fill the window exactly, or only along x.
void stretchToWindow(Sprite* sprite, const Size& win, bool alongY) {
    const Size size = sprite->getContentSize();
    if (size.width > 0) sprite->setScaleX(win.width / size.width);
    if (alongY && size.height > 0) sprite->setScaleY(win.height / size.height);
}

} // namespace

LQT_SelectLevelTipLayer::~LQT_SelectLevelTipLayer() = default;

Scene* LQT_SelectLevelTipLayer::scene(int level) {
    Scene* scene = Scene::create();
    LQT_SelectLevelTipLayer* card = create(level);
    if (!card) return scene;
    scene->addChild(card, 1);
    scene->addChild(card->backLayer_, 2);
    scene->addChild(card->startLayer_, 2);
    return scene;
}

LQT_SelectLevelTipLayer* LQT_SelectLevelTipLayer::create(int level) {
    return createWithInit<LQT_SelectLevelTipLayer>(level);
}

int LQT_SelectLevelTipLayer::levelPictureNumber(int level, int girl) {
    switch (level) {
    case 1: return 3 * 1 - 2 + girl;
    case 2: return 3 * 2 - 2 + girl;
    case 5: return girl + 9;
    default: return level + 5;
    }
}

bool LQT_SelectLevelTipLayer::init(int level) {
    if (!RMBaseScene::init()) return false;
    PXAD::showAD(false);
    level_ = level;
    // A node timer: it waits while the card is off screen and goes with the card.
    scheduleOnce([this](float dt) { loadCB(dt); }, kChartBoostDelay, "loadCB");

    backLayer_ = Layer::create();
    startLayer_ = Layer::create();
    currentGirl_ = GameSharedService::getGameInstance()->getPeopleIndex();
    const Size win = Director::getInstance()->getWinSize();
    const float Wd = kSizeDevice.width;
    const float Hd = kSizeDevice.height;

    Sprite* background = Sprite::create("ui_smt_1.jpg");
    if (background) {
        addChild(background, -1);
        background->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        background->setPosition(Vec2::ZERO);
        stretchToWindow(background, win, true);
    }

    Sprite* portrait = Sprite::create(format("ui_smtr_%d.png", currentGirl_));
    if (portrait) {
        addChild(portrait, 5);
        portrait->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        portrait->setPosition(Vec2::ZERO);
        levelPicture_ = Sprite::create(format("ui_smt_%d.png", levelPictureNumber(level, currentGirl_)));
        if (levelPicture_) {
            portrait->addChild(levelPicture_, 5);
            levelPicture_->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
            levelPicture_->setPosition(0.43f * portrait->getContentSize().width, 462);
        }
    }

    if (background) {
        if (Sprite* corner = Sprite::create(format("ui_smtt_%d.png", level))) {
            background->addChild(corner, 5);
            corner->setAnchorPoint(Vec2(1, 0));
            corner->setPosition(background->getContentSize().width, 0);
        }
    }

    Sprite* title = Sprite::create(format("ui_smwz_%d.png", level));
    if (title) {
        addChild(title, 6);
        title->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    }

    float stripHeight = 0;
    if (Sprite* strip = Sprite::create("ui_smt_18.png")) {
        addChild(strip, 0);
        stripHeight = strip->getContentSize().height;
        strip->setPosition(win.width / 2, win.height - stripHeight / 2);
        stretchToWindow(strip, win, false);
    }

    startItem_ =
        MenuItemImage::create("ui_tsjm_button_3.png", "ui_tsjm_button_4.png", [this](Ref* s) { clickStart(s); });
    if (startItem_) {
        startItem_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        startItem_->setPosition(Wd - startItem_->getContentSize().width / 2, Hd - stripHeight / 2);
        navigation::addAloneInMenu(startLayer_, startItem_);
    }
    backItem_ = MenuItemImage::create("ui_tsjm_button_1.png", "ui_tsjm_button_2.png", [this](Ref*) { goBack(); });
    if (backItem_) {
        backItem_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        backItem_->setPosition(backItem_->getContentSize().width / 2, Hd - stripHeight / 2);
        navigation::addAloneInMenu(backLayer_, backItem_);
    }

    if (title) title->setPosition(Wd / 2, Hd - stripHeight / 2);
    return true;
}

void LQT_SelectLevelTipLayer::onEnter() { RMBaseScene::onEnter(); }

void LQT_SelectLevelTipLayer::loadCB(float) { PXSpread::loadChartBoost(false); }

void LQT_SelectLevelTipLayer::clickStart(Ref* sender) {
    // The level opens once however often start is tapped.
    if (auto* item = dynamic_cast<MenuItem*>(sender)) item->setEnabled(false);
    scheduleOnce([this](float dt) { goStart(dt); }, kStartDelay, "goStart");
    navigation::playButtonSound(kButtonSound);
}

void LQT_SelectLevelTipLayer::goStart(float) {
    if (Scene* level = createLevelScene(level_)) Director::getInstance()->replaceScene(level);
}

Scene* LQT_SelectLevelTipLayer::createLevelScene(int level) {
    switch (level) {
    case 1: return LQT_SelectGirlsScene::createScene();
    case 2: return LQT_MakePillowScene::createScene();
    case 3: return LQT_PillowFightScene::createScene();
    case 4: return LQT_CleaningTheRoomScene::createScene();
    case 5: return VN_SpaScene::scene();
    default: return nullptr;
    }
}

void LQT_SelectLevelTipLayer::goBack() {
    navigation::playButtonSound(kButtonSound);
    Director::getInstance()->replaceScene(LQT_HallScene::scene());
}
