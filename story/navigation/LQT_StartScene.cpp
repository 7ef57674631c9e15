#include "story/navigation/LQT_StartScene.h"

#include "services/GameSharedService.h"
#include "services/PXAD.h"
#include "ui/promo/RM8822wSprite.h"
#include "ui/promo/RMAddShortcutSprite.h"
#include "services/SizeDevice.h"
#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGameMainPage.h"
#include "story/navigation/LQT_HallScene.h"
#include "story/navigation/NavigationButtons.h"
#include "ui/RMBgLayer.h"

using namespace engine;

namespace {

constexpr const char* kButtonSound = "sub_button.mp3";
constexpr const char* kMusic = "game.mp3";
constexpr int kHubFromTitle = 4;

} // namespace

LQT_StartScene::~LQT_StartScene() = default;

Scene* LQT_StartScene::scene() {
    Scene* scene = Scene::create();
    LQT_StartScene* title = create();
    if (RMBgLayer* background = RMBgLayer::layerWithFile("ui_bg_0.jpg")) scene->addChild(background, 0);
    if (!title) return scene;
    // Equal z draws in arrival order: the title layer above the logo, the mini-games layer
    // above the title layer.
    scene->addChild(title->logoLayer_, 1);
    scene->addChild(title, 1);
    scene->addChild(title->musicLayer_, 2);
    scene->addChild(title->miniLayer_, 1);
    scene->addChild(title->playLayer_, 3);
    return scene;
}

LQT_StartScene* LQT_StartScene::create() { return createWithInit<LQT_StartScene>(); }

bool LQT_StartScene::init() {
    if (!RMBaseScene::init()) return false;
    PXAD::showAD(false);
    const float W = kSizeDevice.width;
    const float H = kSizeDevice.height;

    musicLayer_ = Layer::create();
    miniLayer_ = Layer::create();

    if (MenuItemImage* battery = addBatteryButton(miniLayer_))
        battery->setPosition(W / 2, H - battery->getContentSize().height / 2);

    logoLayer_ = Layer::create();
    playLayer_ = Layer::create();

    logo_ = Sprite::create("ui_kjjm_zt.png");
    if (logo_) {
        logoLayer_->addChild(logo_, 2);
        logo_->setAnchorPoint(Vec2(0.5f, 1));
        logo_->setPosition(W / 2, 0.95f * H);
        logo_->setScale(0.01f);
        logo_->setOpacity(0);
        logo_->runAction(Spawn::create(FadeIn::create(1), ScaleTo::create(1, 1), nullptr));
    }

    miniItem_ = MenuItemImage::create("common/pt_play4.png", "common/pt_play5.png", [this](Ref* s) { toMini(s); });
    float miniHeight = 0;
    if (miniItem_) {
        const Size size = miniItem_->getContentSize();
        miniHeight = size.height;
        miniItem_->setPosition(size.width / 2, size.height / 2);
        navigation::addAloneInMenu(miniLayer_, miniItem_, 3);
    }

    playItem_ = MenuItemImage::create("ui_start_1.png", "ui_start_2.png", [this](Ref* s) { toStart(s); });
    if (playItem_) {
        playItem_->setPosition(1.2f * W, 390);
        navigation::addAloneInMenu(playLayer_, playItem_, 2);
        playItem_->runAction(
            Sequence::create(DelayTime::create(0.3f), MoveTo::create(0.5f, Vec2(0.35f * W, 530)), nullptr));
    }

    const bool musicOn = GameSharedService::getGameInstance()->getIsPlayMusic();
    musicItem_ = musicOn ? MenuItemImage::create("ui_music_1.png", "ui_music_2.png", [this](Ref* s) { toMusic(s); })
                         : MenuItemImage::create("ui_music_3.png", "ui_music_4.png", [this](Ref* s) { toMusic(s); });
    if (musicItem_) {
        navigation::addAloneInMenu(musicLayer_, musicItem_, 3);
        const Size size = musicItem_->getContentSize();
        musicItem_->setPosition(W - 0.7f * size.width, H - 0.7f * size.height);
    }

    Vec2 badgePosition(W, miniHeight / 2);
    if (RM8822wSprite* badge = RM8822wSprite::create()) {
        badgePosition.x = W - badge->getContentSize().width / 2;
        badge->setPosition(badgePosition);
        addChild(badge);
    }
    if (RMAddShortcutSprite* shortcut = RMAddShortcutSprite::create()) {
        shortcut->setPosition(badgePosition.x - 140, badgePosition.y);
        addChild(shortcut);
    }

    if (MenuItemImage* privacy = addPrivacyPolicyButton(this)) {
        const Size size = privacy->getContentSize();
        privacy->setPosition(size.width / 2, H - size.height / 2);
    }
    return true;
}

void LQT_StartScene::toStart(Ref*) {
    navigation::playButtonSound(kButtonSound);
    Director::getInstance()->replaceScene(LQT_HallScene::scene());
}

void LQT_StartScene::toMini(Ref*) {
    navigation::playButtonSound(kButtonSound);
    // Over the title, which comes back as it was when the hub closes; the prop record stays.
    Director::getInstance()->pushScene(MiniGameMainPage::scene(kHubFromTitle, true));
    PXAD::logFlurryEvent("MiniGamesFromStart");
    PXAD::logFlurryTimedEvent("MiniGames");
}

void LQT_StartScene::toMusic(Ref*) {
    navigation::playButtonSound(kButtonSound);
    GameSharedService* shared = GameSharedService::getGameInstance();
    AudioEngine* audio = AudioEngine::getInstance();
    const bool turnOn = !shared->getIsPlayMusic();
    if (turnOn)
        audio->playBackgroundMusic(kMusic, true);
    else
        audio->stopBackgroundMusic();
    showMusicPictures(turnOn);
    shared->setIsPlayMusic(turnOn);
}

void LQT_StartScene::showMusicPictures(bool on) {
    if (!musicItem_) return;
    musicItem_->setNormalImage(Sprite::create(on ? "ui_music_1.png" : "ui_music_3.png"));
    musicItem_->setSelectedImage(Sprite::create(on ? "ui_music_2.png" : "ui_music_4.png"));
}
