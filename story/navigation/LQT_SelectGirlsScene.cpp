#include "story/navigation/LQT_SelectGirlsScene.h"

#include "services/GameSharedService.h"
#include "services/PXAD.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/TransitionFade.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "story/navigation/GirlIdleCycle.h"
#include "story/navigation/LQT_DisplayScene.h"
#include "story/navigation/LQT_DressingRoomScene.h"
#include "story/navigation/NavigationButtons.h"
#include "story/navigation/OutfitCatalogue.h"
#include "story/navigation/SkeletonReports.h"
#include "ui/RMBgLayer.h"
#include "ui/RMUtilities.h"

using namespace engine;
using engine::spine::SkeletonAnimation;

namespace {

constexpr const char* kSkeletonJson = "Skeletal_animation/PillowFight/PillowFight.json";
constexpr const char* kSkeletonAtlas = "Skeletal_animation/PillowFight/PillowFight.atlas";

struct GirlPlace {
    float dx, y;  // x from the window's middle
    const char* skin;
};
constexpr GirlPlace kPlaces[LQT_SelectGirlsScene::kGirlCount] = {
    {-190, 60, "renwu1"}, {0, 100, "renwu2"}, {190, 60, "renwu3"}};

// Down 15 and back, 0.4 s a round, forever.
void bob(Node* node) {
    node->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.1f, Vec2(0, -15)), DelayTime::create(0.1f),
                                                           MoveBy::create(0.1f, Vec2(0, 15)), DelayTime::create(0.1f),
                                                           nullptr)));
}

GameSharedService* game() { return GameSharedService::getGameInstance(); }

void markPicked(int girl) {
    switch (girl) {
    case 1: game()->setIsFirstGirl(false); break;
    case 2: game()->setIsSecondGirl(false); break;
    case 3: game()->setIsThirdGirl(false); break;
    default: break;
    }
}

} // namespace

LQT_SelectGirlsScene::~LQT_SelectGirlsScene() = default;

Scene* LQT_SelectGirlsScene::createScene() {
    Scene* scene = Scene::create();
    if (RMBgLayer* background = RMBgLayer::layerWithFile("ui_bg_1.jpg")) scene->addChild(background, 0);
    LQT_SelectGirlsScene* picker = create();
    if (!picker) return scene;
    scene->addChild(picker, 0);
    scene->addChild(picker->girlsLayer_, 0);
    scene->addChild(picker->uiLayer_, 0);
    return scene;
}

LQT_SelectGirlsScene* LQT_SelectGirlsScene::create() { return createWithInit<LQT_SelectGirlsScene>(); }

bool LQT_SelectGirlsScene::init() {
    if (!RMBaseScene::init()) return false;
    PXAD::showInmobi();

    girlsLayer_ = Layer::create();
    uiLayer_ = Layer::create();
    winSize_ = Director::getInstance()->getWinSize();
    const float W = winSize_.width, H = winSize_.height;

    // The banner strip along the top edge, stretched to the window's width.
    if (Sprite* banner = Sprite::create("common/ui_ad.png")) {
        uiLayer_->addChild(banner);
        banner->setAnchorPoint(Vec2(0, 1));
        banner->setPosition(0, H);
        const Size size = banner->getContentSize();
        if (size.width > 0) banner->setScaleX(W / size.width);
        bannerHeight_ = size.height;
    }

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    girlFlags_ = {game()->getIsFirstGirl(), game()->getIsSecondGirl(), game()->getIsThirdGirl()};

    // A new round: every girl starts undressed.
    if (game()->getIsFirstIn())
        for (int g = 1; g <= kGirlCount; ++g) clearSavedOutfit(g);

    initGirl();

    doneItem_ = MenuItemImage::create("common/ui_done_3.png", "common/ui_done_4.png",
                                      [this](Ref* sender) { doneItemCallBack(sender); });
    if (doneItem_) {
        navigation::addAloneInMenu(uiLayer_, doneItem_);
        const Size size = doneItem_->getContentSize();
        doneItem_->setPosition(W - size.width / 2, H - bannerHeight_ - size.height / 2 - 20);
        doneItem_->setVisible(false);
        if (Sprite* arrow = Sprite::create("common/jiantou 2.png")) {
            arrow->setAnchorPoint(Vec2(0.5f, 1));
            arrow->setPosition(size.width / 2, 0);
            doneItem_->addChild(arrow, 5);
            bob(arrow);
        }
        // Shown once a girl has been picked in this round.
        for (bool selectable : girlFlags_)
            if (!selectable) doneItem_->setVisible(true);
    }
    return true;
}

void LQT_SelectGirlsScene::initGirl() {
    for (int g = 1; g <= kGirlCount; ++g) {
        const GirlPlace& place = kPlaces[g - 1];
        SkeletonAnimation* girl = SkeletonAnimation::createWithFile(kSkeletonJson, kSkeletonAtlas, 1);
        if (!girl) continue;
        girls_[static_cast<size_t>(g - 1)] = girl;
        girlsLayer_->addChild(girl, 0);
        routeSkeletonReports(girl, this);
        girl->setPosition(winSize_.width / 2 + place.dx, place.y);
        girl->setSkin(place.skin);
        girl->setToSetupPose();
        girl->updateWorldTransform();

        // Over her head, taken from the setup pose before anything has moved.
        if (Sprite* arrow = Sprite::create("jiantou3.png")) {
            Vec2 at;
            if (auto* slot = girl->findSlot("rw2_hair")) {
                const auto& bone = slot->getBone();
                at = Vec2(bone.getWorldX(), bone.getWorldY());
            }
            arrow->setPosition(at.x, at.y + kArrowHeight);
            girl->addChild(arrow, 5);
            bob(arrow);
            arrow->setVisible(girlFlags_[static_cast<size_t>(g - 1)]);
            girlArrows_[static_cast<size_t>(g - 1)] = arrow;
        }

        girl->setAnimation(idleTrack(g), girl_idle::kIdle, false);
        girl->scheduleUpdate();
        girl->update(0);
        applySavedOutfit(girl, g);
    }
}

void LQT_SelectGirlsScene::onEnter() {
    RMBaseScene::onEnter();
    PXAD::showInmobi();
    PXAD::showStickee(true, 4);
}

void LQT_SelectGirlsScene::onExit() { Layer::onExit(); }

SkeletonAnimation* LQT_SelectGirlsScene::getGirl(int girl) const {
    return girl >= 1 && girl <= kGirlCount ? girls_[static_cast<size_t>(girl - 1)] : nullptr;
}

Sprite* LQT_SelectGirlsScene::getGirlArrow(int girl) const {
    return girl >= 1 && girl <= kGirlCount ? girlArrows_[static_cast<size_t>(girl - 1)] : nullptr;
}

void LQT_SelectGirlsScene::SkeletonAnimationStartListener(int) {}
void LQT_SelectGirlsScene::SkeletonAnimationCompleteListener(int, int) {}
void LQT_SelectGirlsScene::SkeletonAnimationEventListener(int, const engine::spine::Event*) {}

int LQT_SelectGirlsScene::idleTrack(int girl) { return girl_idle::idleTrack(girl); }

// Each girl plays the idle once, one of the three moves at random, then the idle for good.
void LQT_SelectGirlsScene::SkeletonAnimationEndListener(int trackIndex) {
    girl_idle::continueAfter(trackIndex, kGirlCount, [this](int g) { return getGirl(g); },
                             [] { return Random::instance().nextInt(1, girl_idle::kMoveCount); });
}

int LQT_SelectGirlsScene::girlAt(const Vec2& point) const {
    // Later girls are drawn over earlier ones: where boxes overlap, the one on top is picked.
    for (int g = kGirlCount; g >= 1; --g) {
        SkeletonAnimation* girl = getGirl(g);
        if (girl && girlFlags_[static_cast<size_t>(g - 1)] && girl->getBoundingBox().containsPoint(point)) return g;
    }
    return 0;
}

bool LQT_SelectGirlsScene::onTouchBegan(Touch* touch, Event*) {
    // Only the girl whose dressing room opens loses her turn: a tap where two girls overlap
    // picks one of them.
    const int g = pickedGirl_ ? 0 : girlAt(RMUtilities::getPointInParentNode(touch, girlsLayer_));
    if (g) {
        pickedGirl_ = g;
        markPicked(g);
        girlFlags_[static_cast<size_t>(g - 1)] = false;
        game()->setPillowGirlIndex(g);
        Director::getInstance()->replaceScene(
            TransitionFade::create(kFadeToDressingRoom, LQT_DressingRoomScene::createScene()));
    }
    return true;
}

void LQT_SelectGirlsScene::doneItemCallBack(Ref*) {
    navigation::playButtonSound("sub_button.mp3");
    game()->setIsFirstGirl(true);
    game()->setIsSecondGirl(true);
    game()->setIsThirdGirl(true);
    game()->setIsFirstIn(true);
    CheerfulBalloonActionEnd();
}

void LQT_SelectGirlsScene::CheerfulBalloonActionEnd() {
    game()->setPillowGirlIndex(0);
    for (Sprite* arrow : girlArrows_)
        if (arrow) arrow->setVisible(false);
    game()->setSceneId(5);
    PXAD::showStickee(false, 4);
    // The display scene takes the girls layer over, with the three dressed girls in it.
    Director::getInstance()->replaceScene(LQT_DisplayScene::scene(girlsLayer_, nullptr, nullptr));
}
