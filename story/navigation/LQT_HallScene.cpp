#include "story/navigation/LQT_HallScene.h"

#include "services/GameSharedService.h"
#include "services/PXAD.h"
#include "services/SizeDevice.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/Repeat.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "story/navigation/LQT_SelectLevelTipLayer.h"
#include "story/navigation/LQT_StartScene.h"
#include "story/navigation/NavigationButtons.h"

using namespace engine;

namespace {

// Button centres in the map picture's own pixels-as-points, measured from its top edge.
struct ButtonSpot {
    float x;
    float fromTop;
};
constexpr ButtonSpot kButtonSpots[LQT_HallScene::kLevelCount] = {
    {221, 224}, {605, 237}, {215, 624}, {589.5f, 633}, {386, 983}};

} // namespace

LQT_HallScene::~LQT_HallScene() = default;

Scene* LQT_HallScene::scene() {
    Scene* scene = Scene::create();
    LQT_HallScene* hall = create();
    if (!hall) return scene;
    scene->addChild(hall, 0);
    scene->addChild(hall->backLayer_, 10);
    return scene;
}

LQT_HallScene* LQT_HallScene::create() { return createWithInit<LQT_HallScene>(); }

bool LQT_HallScene::init() {
    if (!RMBaseScene::init()) return false;
    PXAD::showAD(false);
    PXAD::logFlurryEvent("LQT_HallScene");

    designSize_ = kSizeDevice;
    backLayer_ = Layer::create();
    const Size win = Director::getInstance()->getWinSize();
    currentGirl_ = GameSharedService::getGameInstance()->getPeopleIndex();
    levelCount_ = kLevelCount;

    // Stretched to fill the window exactly; the buttons ride on it.
    map_ = Sprite::create("map_k.jpg");
    if (map_) {
        addChild(map_, 0);
        const Size size = map_->getContentSize();
        if (size.width > 0 && size.height > 0) {
            map_->setScaleX(win.width / size.width);
            map_->setScaleY(win.height / size.height);
        }
        map_->setPosition(win.width / 2, win.height / 2);
    }

    // Each visit re-arms the pillow fight's tutorial.
    UserDefault* store = UserDefault::getInstance();
    store->setBoolForKey("GAME_PILLOW_FIGHT_HAVETIP", false);
    store->flush();

    initMenu();

    // One touch at a time, not swallowed, so the pictures' own listeners see it too.
    setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

void LQT_HallScene::initMenu() {
    levelButtons_.clear();
    maxLevelPassed_ = getMaxLevelPassed();
    const float mapHeight = map_ ? map_->getContentSize().height : designSize_.height;
    std::vector<MenuItem*> items;
    for (int i = 0; i < kLevelCount; ++i) {
        const std::string normal = format("map_mhgy_%d.png", 2 * i + 1);
        const std::string disabled = format("map_mhgy_%d.png", 2 * i + 2);
        MenuItemImage* button =
            MenuItemImage::create(normal, normal, disabled, [this](Ref* sender) { selectedLevel(sender); });
        if (!button) continue;
        button->setTag(kFirstLevelTag + i);
        if (maxLevelPassed_ < i) button->setEnabled(false);
        button->setPosition(kButtonSpots[i].x, mapHeight - kButtonSpots[i].fromTop);
        levelButtons_.push_back(button);
        items.push_back(button);
    }
    if (map_ && !items.empty()) {
        Menu* menu = Menu::createWithArray(items);
        menu->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        menu->setPosition(Vec2::ZERO);
        map_->addChild(menu, 2);
    }

    marker_ = nullptr;
    for (int j = 0; j < kLevelCount && map_; ++j) {
        if (!bMaxStagePlayed(currentGirl_, j + 1)) continue;
        MenuItemImage* button = getLevelButton(j);
        if (!button) break;
        marker_ = Sprite::create("common/ui_mapjt_1.png");
        if (!marker_) break;
        map_->addChild(marker_, 10);
        marker_->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        marker_->setRotation(0);
        marker_->setOpacity(127);
        const Size size = button->getContentSize();
        const Vec2 world = button->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
        marker_->setPosition(map_->convertToNodeSpace(world));
        Animation* blink = Animation::create();
        blink->addSpriteFrameWithFile("common/ui_mapjt_1.png");
        blink->addSpriteFrameWithFile("common/ui_mapjt_2.png");
        blink->setDelayPerUnit(0.3f);
        marker_->runAction(RepeatForever::create(Animate::create(blink)));
        break;
    }

    backItem_ = MenuItemImage::create("map_ui_1.png", "map_ui_2.png", [this](Ref*) { leftMenuCallBack(); });
    if (backItem_) {
        backItem_->setScaleX(-1);
        Menu* menu = navigation::addAloneInMenu(backLayer_, backItem_);
        const Size size = backItem_->getContentSize();
        menu->setPosition(0.6f * size.width, designSize_.height - 0.5f * size.height);
    }
}

int LQT_HallScene::getMaxLevelPassed() {
    GameSharedService* shared = GameSharedService::getGameInstance();
    const int girl = currentGirl_;
    if (shared->getIsPassLevelSeventh(girl)) return 7;
    if (shared->getIsPassLevelSixth(girl)) return 6;
    if (shared->getIsPassLevelFifth(girl)) return 5;
    if (shared->getIsPassLevelFourth(girl)) return 4;
    if (shared->getIsPassLevelThird(girl)) return 3;
    if (shared->getIsPassLevelSecond(girl)) return 2;
    if (shared->getIsPassLevelFirst(girl)) return 1;
    return 0;
}

bool LQT_HallScene::bMaxStagePlayed(int, int level) {
    const int passed = getMaxLevelPassed();
    return passed < kLevelCount && level == passed + 1;
}

MenuItemImage* LQT_HallScene::getLevelButton(int index) const {
    for (MenuItemImage* button : levelButtons_)
        if (button->getTag() == kFirstLevelTag + index) return button;
    return nullptr;
}

void LQT_HallScene::selectedLevel(Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) return;
    chosenLevel_ = button->getTag() - kFirstLevelTag;
    goToLevelScene();
}

void LQT_HallScene::goToLevelScene() {
    Director::getInstance()->replaceScene(LQT_SelectLevelTipLayer::scene(chosenLevel_ + 1));
}

void LQT_HallScene::leftMenuCallBack() {
    navigation::playButtonSound("sub_button.wav");
    Director::getInstance()->replaceScene(LQT_StartScene::scene());
}

void LQT_HallScene::onEnter() {
    RMBaseScene::onEnter();
    PXAD::showAD(false);
}

bool LQT_HallScene::onTouchBegan(Touch*, Event*) { return true; }
void LQT_HallScene::onTouchMoved(Touch*, Event*) {}
void LQT_HallScene::onTouchEnded(Touch*, Event*) {}
void LQT_HallScene::onTouchCancelled(Touch*, Event*) {}
