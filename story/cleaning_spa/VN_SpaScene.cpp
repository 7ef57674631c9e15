// The spa as a whole: its layers, the ad strip, the gift and done buttons, the end of the level
// and the sound timers. The row of girls is in VN_SpaScene_Girls.cpp, the close-up and its tray
// in VN_SpaScene_CloseUp.cpp, the drag protocol in VN_SpaScene_Drag.cpp, the tools' effects in
// VN_SpaScene_Tools.cpp, the hints in VN_SpaScene_Hints.cpp.
#include "story/cleaning_spa/VN_SpaScene.h"

#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "services/GameSharedService.h"
#include "services/PXAD.h"
#include "story/cleaning_spa/SpaLayout.h"
#include "story/navigation/LQT_DisplayScene.h"
#include "story/navigation/LQT_Element.h"
#include "story/navigation/LQT_PromptSp.h"
#include "ui/RMBgLayer.h"
#include "ui/UI_CheerfulBalloon.h"

using namespace engine;
using namespace spa_layout;
using engine::spine::SkeletonAnimation;

// Builds the spa's layers and buttons, and leaves for the display scene when the player is done.
// scene() calls create(), which must have run init() first, since the layers scene() stacks are
// made there. The done button's callback cleans the row of girls and calls
// CheerfulBalloonActionEnd, which records the pass in the shared game service and replaces the
// running scene. The sound methods keep the id of the latest effect they started.
GameSharedService* VN_SpaScene::game() { return GameSharedService::getGameInstance(); }

VN_SpaScene::VN_SpaScene() {
    // Every visit starts with three untreated girls.
    for (int girl = 1; girl <= kGirlCount; ++girl) game()->setIsBodySpa(false, girl);
}

VN_SpaScene::~VN_SpaScene() = default;

// The layers become siblings of the spa node, not its children, so their z values order them
// against each other: background 0, spa 1, girls 2, buttons 3, ui 4, tools 5. Returns null when
// the spa can't be built, so callers must check.
Scene* VN_SpaScene::scene() {
    VN_SpaScene* spa = create();
    if (!spa) {
        log("VN_SpaScene: the spa could not be built");
        return nullptr;
    }
    Scene* scene = Scene::create();
    scene->addChild(spa, kSpaZ);
    if (spa->bgLayer_) scene->addChild(spa->bgLayer_.get(), kBgZ);
    scene->addChild(spa->girlRowLayer_.get(), kGirlRowZ);
    scene->addChild(spa->buttonLayer_.get(), kButtonZ);
    scene->addChild(spa->uiLayer_.get(), kUiZ);
    scene->addChild(spa->toolLayer_.get(), kToolZ);
    return scene;
}

VN_SpaScene* VN_SpaScene::create() { return createWithInit<VN_SpaScene>(); }

bool VN_SpaScene::init() {
    if (!RMBaseScene::init()) return false;
    PXAD::showInmobi();

    // The layers and winSize_ must be set before the steps below, which add to them and measure
    // from them.
    girlRowLayer_ = Layer::create();
    uiLayer_ = Layer::create();
    toolLayer_ = Layer::create();
    buttonLayer_ = Layer::create();
    bgLayer_ = RMBgLayer::layerWithFile(kBackground);
    winSize_ = Director::getInstance()->getWinSize();

    // One touch at a time, not swallowed, so the pictures' own listeners see it too.
    setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
    setSwallowsTouches(false);
    setTouchEnabled(true);

    // Stays 0 if the strip's picture is missing, and the buttons then move up to the window's top.
    float adHeight = 0;
    adBar_ = Sprite::create(kAdBar);
    if (adBar_) {
        uiLayer_->addChild(adBar_);
        adBar_->setAnchorPoint(Vec2(0, 1));
        adBar_->setPosition(0, winSize_.height);
        const Size size = adBar_->getContentSize();
        // Only the width is stretched, so the strip's unscaled height remains right for adHeight.
        // A 768 wide strip in a 1024 wide window gets a scale of 1.33; a zero width is not divided
        // by.
        if (size.width > 0) adBar_->setScaleX(winSize_.width / size.width);
        adHeight = size.height;
    }

    initBodyAnimation();

    miniGameButton_ = addMiniGameButton(buttonLayer_.get());
    // It is the button's parent that gets moved. In a window 1024 high with a strip of 90, its y
    // is 1024 - 2 x 90 = 844.
    if (miniGameButton_ && miniGameButton_->getParent())
        miniGameButton_->getParent()->setPosition(miniGameButton_->getContentSize().width / 2,
                                                  winSize_.height - kGiftRowsBelowTop * adHeight);
    addDoneButton(adHeight);
    return true;
}

// The done button under the ad strip at the right, with its bobbing arrow; both hidden until a
// girl has been treated.
void VN_SpaScene::addDoneButton(float adHeight) {
    doneItem_ = MenuItemImage::create(kDone.normal, kDone.pressed, [this](Ref* sender) { doneItemCallBack(sender); });
    if (!doneItem_) return;
    const Size done = doneItem_->getContentSize();
    // The position is the button's centre. In a 768 x 1024 window with a strip of 90 and a 120 x
    // 80 button, it is x 708 and y 1024 - 90 - 40 - 12 = 882.
    doneItem_->setPosition(winSize_.width - done.width / 2, winSize_.height - adHeight - done.height / 2 - kDoneGap);
    Menu* menu = Menu::create(doneItem_, nullptr);
    // With the menu at the origin, the item's position can be given in window coordinates.
    menu->setPosition(Vec2::ZERO);
    uiLayer_->addChild(menu);
    doneArrow_ = Sprite::create(kDone.arrow);
    if (doneArrow_) {
        // As a child of the button the arrow is hidden along with it, but it also has its own
        // hidden flag, so both must be made visible for it to show.
        doneItem_->addChild(doneArrow_, kDone.arrowZ);
        doneArrow_->setAnchorPoint(Vec2(0.5f, 1));
        doneArrow_->setPosition(done.width / 2, 0);
        bob(doneArrow_);
        doneArrow_->setVisible(false);
    }
    doneItem_->setVisible(false);
}

void VN_SpaScene::onEnter() {
    RMBaseScene::onEnter();
    PXAD::showInmobi();
}

void VN_SpaScene::onExit() { Layer::onExit(); }

// One round lasts 0.4 s: 15 units down, a pause, 15 up, a pause. The two moves cancel out, so the
// node doesn't drift however long it runs. Each call starts another endless action, so call it
// once per node.
void VN_SpaScene::bob(Node* node) {
    node->runAction(RepeatForever::create(Sequence::create(MoveBy::create(kBobStep, Vec2(0, -kBobDrop)),
                                                           DelayTime::create(kBobStep),
                                                           MoveBy::create(kBobStep, Vec2(0, kBobDrop)),
                                                           DelayTime::create(kBobStep), nullptr)));
}

// Plays the file once, without looping, and returns the id needed to stop it. Sounds that go on
// are made by calling this again from a timer.
unsigned VN_SpaScene::playEffect(const char* file) {
    return AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void VN_SpaScene::doneItemCallBack(Ref*) {
    playEffect(kSounds.button);
    // The arrows go first because the row's layer itself is handed to the display scene, and they
    // would appear there too. A girl that getGirl doesn't find is skipped.
    for (int g = 1; g <= kGirlCount; ++g)
        if (SkeletonAnimation* girl = getGirl(g)) girl->removeChildByTag(kGirlArrowTag, true);
    CheerfulBalloonActionEnd();
}

void VN_SpaScene::CheerfulBalloonActionEnd() {
    // The level and its pass flag are stored before the display scene is built. If that returns
    // null, the spa stays on screen with the level already marked as passed.
    game()->setSceneId(kThisLevel);
    game()->setIsPassLevelFifth(true, game()->getPeopleIndex());
    if (Scene* display = LQT_DisplayScene::scene(girlRowLayer_.get(), nullptr, nullptr))
        Director::getInstance()->replaceScene(display);
}

// The balloons go on the running scene at z 160, over the spa's own layers, which end at 5. They
// get this object as delegate before they are added. If they can't be created, nothing happens and
// the delegate is never set.
void VN_SpaScene::celebrateOut() {
    UI_CheerfulBalloon* balloons = UI_CheerfulBalloon::create();
    if (!balloons) return;
    balloons->setCheerfulBalloonDelegate(this);
    if (Scene* running = Director::getInstance()->getRunningScene()) running->addChild(balloons, kBalloonZ);
}

// The float is the timer's elapsed time and isn't used. Only the latest id is kept, so an earlier
// play can't be stopped through showerSoundId_.
void VN_SpaScene::playShowerMusic(float) { showerSoundId_ = playEffect(kSounds.shower); }

void VN_SpaScene::scheduleXiangshuiSound(float) { spraySoundId_ = playEffect(kSounds.spray); }
