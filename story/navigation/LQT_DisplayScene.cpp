#include "story/navigation/LQT_DisplayScene.h"

#include "services/GameSharedService.h"
#include "services/PXAD.h"
#include "services/PXSharers.h"
#include "services/PXSpread.h"
#include "ui/promo/RM8822wSprite.h"
#include "ui/promo/RMAddShortcutSprite.h"
#include "services/SizeDevice.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/RefVector.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "story/navigation/LQT_HallScene.h"
#include "story/navigation/NavigationButtons.h"
#include "ui/RMBgLayer.h"
#include "ui/RMUtilities.h"

using namespace engine;

LQT_DisplayScene::~LQT_DisplayScene() { NotificationCenter::getInstance()->removeAllObservers(this); }

const char* LQT_DisplayScene::backgroundFor(int sceneId) {
    switch (sceneId) {
    case 2:
    case 3: return "ui_bg_2.jpg";
    case 4: return "shoushi_ztdz_smt_2.jpg";
    default: return "ui_bg_1.jpg";
    }
}

Scene* LQT_DisplayScene::scene(Node* content, RenderTexture* texture, Node* cover) {
    LQT_DisplayScene* display = create();
    if (!display) {
        log("LQT_DisplayScene: the screen could not be built");
        return nullptr;
    }
    Scene* scene = Scene::create();
    scene->addChild(display);

    const int sceneId = GameSharedService::getGameInstance()->getSceneId();
    if (sceneId < 1 || sceneId > 5) log("LQT_DisplayScene: scene id %d names no level", sceneId);
    display->backgroundLayer_ = RMBgLayer::layerWithFile(backgroundFor(sceneId));
    if (display->backgroundLayer_)
        scene->addChild(display->backgroundLayer_);
    else
        log("LQT_DisplayScene: no background for scene id %d", sceneId);

    scene->addChild(display->contentLayer_);
    display->contentLayer_->addChild(display->contentHolder_, 1);

    if (content) adopt(content, display->contentHolder_, 1);
    if (texture && RMUtilities::isGlVersionCorrect()) {
        texture->setPosition(display->winSize_.width * 0.5f, display->winSize_.height * 0.5f);
        display->contentHolder_->addChild(texture, 5);
    }
    if (cover) adopt(cover, display->contentHolder_, 5);

    scene->addChild(display->doneLayer_, 3);
    scene->addChild(display->buttonLayer_, 4);
    return scene;
}

void LQT_DisplayScene::adopt(Node* node, Node* holder, int z) {
    RefGuard hold(node);
    // A node already taken off its level's tree still gets the cleanup the removal would give.
    if (node->getParent())
        node->removeFromParentAndCleanup(true);
    else
        node->cleanup();
    holder->addChild(node, z);
}

LQT_DisplayScene* LQT_DisplayScene::create() { return createWithInit<LQT_DisplayScene>(); }

bool LQT_DisplayScene::init() {
    if (!RMBaseScene::init()) return false;
    PXAD::showAD(false);
    scheduleOnce([this](float dt) { loadCB(dt); }, kChartBoostDelay, "loadCB");
    PXAD::showStickee(false, 2);
    winSize_ = Director::getInstance()->getWinSize();
    const float W = winSize_.width;
    const float H = winSize_.height;

    contentLayer_ = Layer::create();
    doneLayer_ = Layer::create();
    buttonLayer_ = Layer::create();
    contentHolder_ = Node::create();
    // Covers the design area exactly, its origin at the scene's: content keeps its screen place.
    contentHolder_->setContentSize(kSizeDevice);
    contentHolder_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    contentHolder_->setPosition(kSizeDevice.width / 2, kSizeDevice.height / 2);

    shareItem_ = MenuItemImage::create("common/ui_share_1.png", "common/ui_share_2.png",
                                       [this](Ref* s) { facebookClickCallBack(s); });
    if (Menu* menu = navigation::addAloneInMenu(buttonLayer_, shareItem_)) menu->setPosition(80, H - 80);

    doneItem_ =
        MenuItemImage::create("common/ui_done.png", "common/ui_done_1.png", [this](Ref* s) { doneMenuCallBack(s); });
    if (doneItem_) {
        doneItem_->setPosition(W * 0.5f, 0.7f * doneItem_->getContentSize().height);
        navigation::addAloneInMenu(doneLayer_, doneItem_);
    }

    runAction(Sequence::create(DelayTime::create(kParticleDelay), CallFunc::create([this] { particleEffect(); }),
                               nullptr));

    const Vec2 badgePosition(W - 80, H - 80);
    if (RM8822wSprite* badge = RM8822wSprite::create()) {
        badge->setPosition(badgePosition);
        buttonLayer_->addChild(badge);
    }
    if (RMAddShortcutSprite* shortcut = RMAddShortcutSprite::create()) {
        shortcut->setPosition(badgePosition.x, badgePosition.y - 140);
        buttonLayer_->addChild(shortcut);
    }

    NotificationCenter::getInstance()->addObserver(this, [this](Ref* s) { enableShareButton(s); },
                                                   kShareEnableNotification);
    return true;
}

void LQT_DisplayScene::onEnter() { RMBaseScene::onEnter(); }

void LQT_DisplayScene::loadCB(float) { PXSpread::loadChartBoost(true); }

void LQT_DisplayScene::particleEffect() {
    ParticleSystemQuad* burst = ParticleSystemQuad::create("pop.plist");
    if (!burst) return;
    burst->setPosition(winSize_.width * 0.5f, winSize_.height * 0.4f);
    contentLayer_->addChild(burst, 10);
    burst->setAutoRemoveOnFinish(true);
}

void LQT_DisplayScene::facebookClickCallBack(Ref*) {
    navigation::playButtonSound("sub_button.mp3");
    if (shareItem_) shareItem_->setEnabled(false);
    RefVector<Node> picture;
    picture.pushBack(backgroundLayer_);
    picture.pushBack(contentLayer_);
    std::weak_ptr<int> alive = alive_;
    RMUtilities::saveScreenToFile(kScreenshotName, &picture, [this, alive](const std::string& path) {
        if (path.empty()) {
            // Nothing to share: the button comes back so the player can try again.
            log("LQT_DisplayScene: the screenshot could not be written");
            if (!alive.expired() && shareItem_) shareItem_->setEnabled(true);
            return;
        }
        PXSharers::showNativeShareUI("", path.c_str());
    });
}

void LQT_DisplayScene::doneMenuCallBack(Ref*) {
    if (doneItem_) doneItem_->setEnabled(false);
    navigation::playButtonSound("main_button.mp3");
    GameSharedService::getGameInstance()->resetPart();
    Director::getInstance()->replaceScene(LQT_HallScene::scene());
    PXAD::showStickee(false, 2);
}

void LQT_DisplayScene::enableShareButton(Ref*) {
    if (shareItem_) shareItem_->setEnabled(true);
}
