// The pillow fight as a whole: its layers, the room, the two bars, the scoring, the result
// panel, the ways out and the one-tap tutorial. The girls are in LQT_PillowFightScene_Girls.cpp.
#include "story/pillows/LQT_PillowFightScene.h"

#include <initializer_list>

#include "services/GameSharedService.h"
#include "services/PXAD.h"
#include "services/SizeDevice.h"
#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionRotate.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "story/navigation/LQT_DisplayScene.h"
#include "story/navigation/LQT_HallScene.h"
#include "story/navigation/LQT_PromptSp.h"
#include "ui/RMPopLayer.h"

using namespace engine;
using engine::spine::SkeletonAnimation;

namespace {

// The room: the background fills the window; the props stand at points of the background
// picture, x from its left edge and y down from its top edge.
constexpr const char* kBackground = "shoushi_ztdz_smt_2.jpg";
constexpr int kBackgroundZ = 1;
struct Prop {
    const char* picture;
    const char* name;  // the end of the picture's name
    int z;             // in the content layer
    Vec2 point;
};
constexpr Prop kSofa = {"shoushi_ztdz_sf.png", "sf", 1, {300, 327}};  // on the background itself
constexpr Prop kProps[] = {
    {"shoushi_ztdz_clz.png", "clz", 3, {96, 387}},
    {"shoushi_ztdz_zzi.png", "zzi", 5, {100, 818}},
    {"shoushi_ztdz_bx.png", "bx", 5, {535, 701}},
};

// The top strip and the gift button under it.
constexpr const char* kTopStrip = "common/ui_ad.png";
constexpr float kGiftGap = 20;

// The bars: a frame, a track in it, two bars behind the track growing towards each other from
// its two fixed ends, and a badge at each end.
constexpr const char* kBarFrame = "ui_jdt_5.png";
constexpr const char* kBarTrack = "ui_jdt_3.png";
constexpr const char* kBarPicture = "ui_jdt_4.png";
constexpr const char* kPlayerBadge = "ui_jdt_1.png";
constexpr const char* kGirlsBadge = "ui_jdt_2.png";
// A negative z draws a child before its parent, which is what puts the bars behind the track that
// holds them.
constexpr int kBarFrameZ = 10, kBarZ = -1, kBadgeZ = 5;
constexpr float kBarFrameTop = 120;  // below the window's top edge
// Both are x positions in the track's own space, 378 apart, and mark the ends that stay put while
// the bars grow.
constexpr float kPlayerBarEnd = 8, kGirlsBarEnd = 386;
constexpr float kGirlsBadgeOut = 17;

// The tutorial.
constexpr const char* kTipsPicture = "tips.png";
constexpr const char* kFingerPicture = "common/ui_finger.png";
constexpr int kTipsZ = 29, kFingerZ = 30;
// In content layer units and added after the hand bone's position is converted, whereas
// kFingerFromBody is added in the girl's own space and so scales with her.
constexpr float kTipsAboveHand = 100;
constexpr float kFingerFromBody = 30;
constexpr float kFingerShift = 0.6f;  // of the finger's width
constexpr float kFlashIn = 0.2f, kFlashHold = 0.5f, kFlashOut = 0.2f;

// The result.
constexpr const char* kPanel = "ui_mb.png";
constexpr int kPopLayerZ = 1, kDimZ = 2, kPanelZ = 3;
constexpr uint8_t kDimOpacity = 150;
constexpr float kDimFade = 0.2f;
constexpr float kPanelScale = 0.8f;
constexpr float kPanelTitleY = 283, kPanelButtonY = 96;
constexpr float kGirlToResult = 0.1f;
// What differs between winning and losing; both outcomes share the frame picture kPanel and the
// layout in showPanel.
struct Panel {
    const char* title;
    const char* normal;
    const char* pressed;
};
constexpr Panel kWinPanel = {"ui_mb_7.png", "ui_mb_3.png", "ui_mb_4.png"};
constexpr Panel kLosePanel = {"ui_mb_8.png", "ui_mb_5.png", "ui_mb_6.png"};

constexpr int kThisLevel = 3;

GameSharedService* game() { return GameSharedService::getGameInstance(); }

// The anchor serves twice: it pins one end of the bar at x, and as the midpoint it is the place
// the fill grows from. With (0, 0.5) at 8 the left end stays at 8 and the fill runs right; with
// (1, 0.5) at 386 the right end stays and the fill runs left. Returns null when the picture cannot
// be loaded, so users of the bars must check for it.
ProgressTimer* makeBar(Node* track, const Vec2& anchor, float x) {
    Sprite* picture = Sprite::create(kBarPicture);
    ProgressTimer* bar = picture ? ProgressTimer::create(picture) : nullptr;
    if (!bar) return nullptr;
    bar->setType(ProgressTimer::Type::BAR);
    bar->setAnchorPoint(anchor);
    // Change along x alone, so the bar keeps its full height at every percentage.
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setMidpoint(anchor);
    track->addChild(bar, kBarZ);
    bar->setPosition(x, track->getContentSize().height * 0.5f);
    bar->setPercentage(0);
    return bar;
}

} // namespace

// The four layers become siblings of the fight node, not its children, so their drawing order is
// set here by z. Returns null when init fails.
Scene* LQT_PillowFightScene::createScene() {
    LQT_PillowFightScene* fight = create();
    if (!fight) {
        log("LQT_PillowFightScene: the fight could not be built");
        return nullptr;
    }
    Scene* scene = Scene::create();
    scene->addChild(fight, kFightZ);
    scene->addChild(fight->contentLayer_, kContentZ);
    scene->addChild(fight->topLayer_, kTopZ);
    scene->addChild(fight->barLayer_, kBarZ);
    scene->addChild(fight->popUpLayer_, kPopUpZ);
    // The scene holds the layers from here on. Clearing this list any earlier would drop the hold
    // that kept them alive since init.
    fight->heldLayers_.clear();
    return scene;
}

LQT_PillowFightScene* LQT_PillowFightScene::create() { return createWithInit<LQT_PillowFightScene>(); }

// The order matters: the layers and winSize_ must exist before the Init calls below, which add to
// those layers and place things by the window size. Returning false makes createScene give up.
bool LQT_PillowFightScene::init() {
    if (!RMBaseScene::init()) return false;
    PXAD::showInmobi();

    // The layers have no parent until createScene adds them to the scene, so heldLayers_ keeps
    // them alive in between.
    for (Layer** layer : {&barLayer_, &topLayer_, &popUpLayer_, &contentLayer_}) {
        *layer = Layer::create();
        heldLayers_.pushBack(*layer);
    }
    winSize_ = Director::getInstance()->getWinSize();

    // One touch at a time, not swallowed, so the pictures' own listeners see it too.
    setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
    setSwallowsTouches(false);
    setTouchEnabled(true);

    float stripHeight = 0;
    if (Sprite* strip = Sprite::create(kTopStrip)) {
        topLayer_->addChild(strip);
        strip->setAnchorPoint(Vec2(0, 1));
        strip->setPosition(0, winSize_.height);
        const Size size = strip->getContentSize();
        // Stretched in width alone, so the picture's own height is still the strip's height on
        // screen and can be used unscaled for the gift button.
        if (size.width > 0) strip->setScaleX(winSize_.width / size.width);
        stripHeight = size.height;
    }
    giftButton_ = addMiniGameButton(topLayer_);
    if (giftButton_) {
        // The button sits alone in its menu; the menu moves so the button's centre lands here.
        const Size button = giftButton_->getContentSize();
        // The y is that of the button's centre, so the visible gap is kGiftGap plus half the
        // button's height. With a window 960 high, a strip of 90 and a button of 80, the centre is
        // at 770 and the button's top at 810, 60 below the strip. Half the width as x puts the
        // left edge on the window's edge.
        const Vec2 centre(button.width * 0.5f, winSize_.height - stripHeight - button.height - kGiftGap);
        if (Node* menu = giftButton_->getParent()) menu->setPosition(centre - giftButton_->getPosition());
    }

    girls_ = {};
    nextPillowZOrder_ = kFirstPillowZOrder;
    resultShown_ = false;
    // Without a stored value this is false, so the tutorial runs until tutorialTap has stored true
    // once.
    tutorialDone_ = UserDefault::getInstance()->getBoolForKey(kTutorialKey, false);
    tipShown_ = false;

    InitLivingRoom();
    InitGameProcessbar();
    InitGirlsSkeleton();
    return true;
}

void LQT_PillowFightScene::onEnter() {
    RMBaseScene::onEnter();
    PXAD::showInmobi();
}

void LQT_PillowFightScene::onExit() { Layer::onExit(); }

// Builds the background first, since the props are placed and scaled through it. Without the
// background picture there are no props either, and the three prop fields are not set.
void LQT_PillowFightScene::InitLivingRoom() {
    Sprite* background = Sprite::create(kBackground);
    if (!background) return;
    contentLayer_->addChild(background, kBackgroundZ);
    background->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    background->setPosition(Vec2::ZERO);
    const Size picture = background->getContentSize();
    // Width and height scale separately, so the picture fills the window exactly even when the
    // proportions differ. The check avoids dividing by zero.
    if (picture.width > 0 && picture.height > 0)
        background->setScale(winSize_.width / picture.width, winSize_.height / picture.height);
    // The points count y downwards while nodes count it upwards. In a picture 1000 high, a y of
    // 387 becomes 613.
    auto inPicture = [&](const Vec2& fromTop) { return Vec2(fromTop.x, picture.height - fromTop.y); };

    if (Sprite* sofa = Sprite::create(kSofa.picture)) {
        // As a child of the background the sofa takes on its scale, so the picture point can be
        // used as it is.
        background->addChild(sofa, kSofa.z);
        sofa->setPosition(inPicture(kSofa.point));
    }
    for (const Prop& prop : kProps) {
        Sprite* sprite = Sprite::create(prop.picture);
        if (!sprite) continue;
        contentLayer_->addChild(sprite, prop.z);
        // These props are siblings of the background, not children, so their point is converted
        // through its transform and its scale is copied in the next step. Both are needed for them
        // to stay in line with the room.
        sprite->setPosition(toLayer(background, inPicture(prop.point), contentLayer_));
        sprite->setScale(background->getScaleX(), background->getScaleY());
        const std::string name = prop.name;
        // Names other than clz and zzi end up in propBx_, so a further entry in kProps needs its
        // own branch here or it would replace bx.
        if (name == "clz") propClz_ = sprite;
        else if (name == "zzi") propZzi_ = sprite;
        else propBx_ = sprite;
    }
}

void LQT_PillowFightScene::InitGameProcessbar() {
    Sprite* frame = Sprite::create(kBarFrame);
    if (!frame) return;
    barLayer_->addChild(frame, kBarFrameZ);
    const Size frameSize = frame->getContentSize();
    // This places the frame's centre, so its top edge is kBarFrameTop plus half its height below
    // the window's top. With a window 960 high and a frame of 60, the centre is at 780 and the top
    // at 810, which is 150 down.
    frame->setPosition(winSize_.width * 0.5f, winSize_.height - kBarFrameTop - frameSize.height);

    if (Sprite* track = Sprite::create(kBarTrack)) {
        frame->addChild(track);
        track->setPosition(frameSize.width * 0.5f, frameSize.height * 0.5f);
        // The player's bar fills from its left end to the right, the girls' from the right.
        playerBar_ = makeBar(track, Vec2(0, 0.5f), kPlayerBarEnd);
        girlsBar_ = makeBar(track, Vec2(1, 0.5f), kGirlsBarEnd);
    }
    if (Sprite* badge = Sprite::create(kPlayerBadge)) {
        frame->addChild(badge, kBadgeZ);
        badge->setPosition(0, frameSize.height * 0.5f);
    }
    if (Sprite* badge = Sprite::create(kGirlsBadge)) {
        frame->addChild(badge, kBadgeZ);
        badge->setPosition(frameSize.width + kGirlsBadgeOut, frameSize.height * 0.5f);
    }
}

// --- scoring ----------------------------------------------------------------------------------

void LQT_PillowFightScene::scoreHit(int girl) {
    playerScore_ += kBarStep;
    // The deciding hit goes to the result without calling exeunt, because freezeGirls then takes
    // over every girl.
    if (playerScore_ >= kBarDecides) {
        if (resultShown_) return;
        resultShown_ = true;
        // Capped so that a last step past the limit does not show more than the deciding score.
        playerScore_ = kBarDecides;
        showScores();
        ShowResultPopAlert(true);
        return;
    }
    showScores();
    exeunt(girl);
}

void LQT_PillowFightScene::GirlsByPillowHit() {
    // Once a result stands, a late hit must neither move the girls' bar nor open a second panel.
    if (resultShown_) return;
    girlsScore_ += kBarStep;
    if (girlsScore_ >= kBarDecides) {
        resultShown_ = true;
        girlsScore_ = kBarDecides;
        showScores();
        ShowResultPopAlert(false);
        return;
    }
    showScores();
}

void LQT_PillowFightScene::showScores() {
    // The scores are used directly as percentages, so kBarStep and kBarDecides are on a scale of 0
    // to 100. A bar whose picture did not load is skipped while the scoring goes on.
    if (playerBar_) playerBar_->setPercentage(playerScore_);
    if (girlsBar_) girlsBar_->setPercentage(girlsScore_);
}

// --- the result -------------------------------------------------------------------------------

void LQT_PillowFightScene::ShowResultPopAlert(bool isWin) {
    // Pending entrances and throws go with the scene's other callbacks.
    unscheduleUpdate();
    // Done before the girls are frozen, so that no scheduled throw or entrance can set them moving
    // again behind the panel.
    unscheduleAllCallbacks();
    freezeGirls();
    showPanel(isWin);
}

void LQT_PillowFightScene::freezeGirls() {
    for (int g = 1; g <= pillow_fight::kGirlCount; ++g) {
        SkeletonAnimation* skeleton = girlAt(g)->skeleton;
        if (!skeleton) continue;
        // The order counts: with the tracks cleared first, no animation overwrites the setup pose,
        // and the bones are recomputed by hand because the paused skeleton no longer does it each
        // frame.
        skeleton->clearTracks();
        skeleton->setToSetupPose();
        skeleton->updateWorldTransform();
        // Ends a movement still under way, which would otherwise compete with the slide started
        // below.
        skeleton->stopAllActions();
        skeleton->pause();
        // An action run after pause() still runs: she slides to her result point and stays.
        const pillow_fight::GirlPlaces places = pillow_fight::girlPlaces(g, winSize_, propY(propBx_), propY(propClz_));
        skeleton->runAction(MoveTo::create(kGirlToResult, places.result));
    }
}

void LQT_PillowFightScene::showPanel(bool isWin) {
    const float W = winSize_.width, H = winSize_.height;
    // Swallows every touch that does not reach the panel's button; stays until the scene goes.
    if (RMUI::RMPopLayer* pop = RMUI::RMPopLayer::create()) {
        pop->setIsSelfDismiss(false);
        popUpLayer_->addChild(pop, kPopLayerZ);
        if (LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 0), W, H)) {
            // The y is the device height left over once the window is fitted to the device's
            // width. With a device of 320 x 568 and a window of 640 x 960, the window takes 480,
            // so the y is 88; with equal proportions it is 0.
            dim->setPosition(0, kSizeDevice.height - kSizeDevice.width * H / W);
            pop->addChild(dim, kDimZ);
            dim->runAction(FadeTo::create(kDimFade, kDimOpacity));
        }
    }

    const Panel& look = isWin ? kWinPanel : kLosePanel;
    // Without its picture the panel is an empty sprite, so its title and button still show.
    Sprite* panel = Sprite::create(kPanel);
    if (!panel) panel = Sprite::create();
    popUpLayer_->addChild(panel, kPanelZ);
    panel->setPosition(W * 0.5f, H * 0.45f);
    // Just the starting size: the bounce at the end goes through 1.1 and 0.9 and settles at 1.0.
    panel->setScale(kPanelScale);
    // Unscaled size, so the title and button are placed in the panel's own space and follow its
    // bounce. For an empty sprite the width is 0, which centres them on the panel's position.
    const Size panelSize = panel->getContentSize();
    if (Sprite* title = Sprite::create(look.title)) {
        panel->addChild(title);
        title->setPosition(panelSize.width * 0.5f, kPanelTitleY);
    }
    resultButton_ = MenuItemImage::create(look.normal, look.pressed, [this, isWin](Ref* sender) {
        if (isWin) Btn_WinCallback(sender);
        else Btn_RetryCallback(sender);
    });
    if (resultButton_) {
        Menu* menu = Menu::create(resultButton_, nullptr);
        menu->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        // With the menu at the panel's origin, the button's position below reads directly as a
        // point in the panel.
        menu->setPosition(Vec2::ZERO);
        panel->addChild(menu);
        resultButton_->setPosition(panelSize.width * 0.5f, kPanelButtonY);
    }
    panel->runAction(Sequence::create(ScaleTo::create(0.1f, 1.1f), ScaleTo::create(0.1f, 0.9f),
                                      ScaleTo::create(0.05f, 1.0f), nullptr));
}

void LQT_PillowFightScene::Btn_WinCallback(Ref*) {
    GameSharedService* shared = game();
    // The pass is recorded before the next scene is built and replaces this one.
    shared->setSceneId(kThisLevel);
    shared->setIsPassLevelThird(true, shared->getPeopleIndex());
    Director::getInstance()->replaceScene(LQT_HallScene::scene());
}

// A new fight is built instead of resetting this one, whose girls are paused and whose callbacks
// are gone.
void LQT_PillowFightScene::Btn_RetryCallback(Ref*) { Director::getInstance()->replaceScene(createScene()); }

// Records the same pass as Btn_WinCallback but leads to the display scene, handing it the content
// layer with the room in it.
void LQT_PillowFightScene::CheerfulBalloonActionEnd() {
    GameSharedService* shared = game();
    shared->setSceneId(kThisLevel);
    shared->setIsPassLevelThird(true, shared->getPeopleIndex());
    Director::getInstance()->replaceScene(LQT_DisplayScene::scene(contentLayer_, nullptr, nullptr));
}

// --- touches and the tutorial -----------------------------------------------------------------

bool LQT_PillowFightScene::onTouchBegan(Touch* touch, Event*) {
    // The tutorial tap and the fight's hits are one or the other, and the flash between them
    // takes no hit: a girl hit then would lose her hit to the throw that the flash's end starts.
    if (!tutorialDone_) {
        tutorialTap(touch);
        return true;
    }
    if (flashLayer_) return true;
    // There is no break, so one tap hits each girl whose test passes, as when two overlap.
    for (int g = 1; g <= pillow_fight::kGirlCount; ++g)
        if (isHittable(g, touch)) hitGirl(g);
    return true;
}

// Hits are decided when a touch begins, so its later stages have nothing to do.
void LQT_PillowFightScene::onTouchMoved(Touch*, Event*) {}
void LQT_PillowFightScene::onTouchEnded(Touch*, Event*) {}
void LQT_PillowFightScene::onTouchCancelled(Touch*, Event*) {}

// Places the tutorial's picture and finger by the bones of girl 1 as they stand at this moment;
// they do not follow her afterwards.
void LQT_PillowFightScene::showTip() {
    SkeletonAnimation* girl = girlAt(1)->skeleton;
    if (!girl) return;
    auto boneInContent = [&](const char* name, float dx) {
        const auto* bone = girl->findBone(name);
        // A missing bone falls back to the skeleton's origin, and the offset is then left out.
        const Vec2 at = bone ? Vec2(bone->getWorldX() + dx, bone->getWorldY()) : Vec2::ZERO;
        return toLayer(girl, at, contentLayer_);
    };
    tipsPicture_ = Sprite::create(kTipsPicture);
    if (tipsPicture_) {
        contentLayer_->addChild(tipsPicture_, kTipsZ);
        // The hand gives the height alone; across, the picture is centred in the window.
        tipsPicture_->setPosition(winSize_.width * 0.5f, boneInContent("shouzhi_z", 0).y + kTipsAboveHand);
    }
    finger_ = LQT_PromptSp::spriteWithFileName(kFingerPicture);
    if (finger_) {
        contentLayer_->addChild(finger_, kFingerZ);
        const Vec2 body = boneInContent("body_2", kFingerFromBody);
        finger_->setPosition(body.x + finger_->getContentSize().width * kFingerShift, body.y);
        // One round takes 0.8 s. The two turns cancel out, so the finger does not drift however
        // often it repeats.
        finger_->runAction(RepeatForever::create(Sequence::create(RotateBy::create(0.2f, -15), DelayTime::create(0.2f),
                                                                  RotateBy::create(0.1f, 15), DelayTime::create(0.3f),
                                                                  nullptr)));
    }
}

void LQT_PillowFightScene::tutorialTap(Touch* touch) {
    // Taps are ignored until the tip is shown, and then one counts only inside the hit box of girl
    // 1, so the player has to do what the finger points at.
    if (!tipShown_ || !finger_ || !touchInHitBox(1, touch)) return;
    // Set before the flash layer exists; from then on onTouchBegan takes the fight's path and
    // flashLayer_ is what holds hits back.
    tutorialDone_ = true;
    UserDefault* store = UserDefault::getInstance();
    store->setBoolForKey(kTutorialKey, true);
    // Written out at once, so the tutorial stays done even if the game is closed during this
    // fight.
    store->flush();

    finger_->removeFromParentAndCleanup(true);
    finger_ = nullptr;
    if (tipsPicture_) tipsPicture_->removeFromParentAndCleanup(true);
    tipsPicture_ = nullptr;

    flashLayer_ = LayerColor::create(Color4B(0, 0, 0, 0), winSize_.width, winSize_.height);
    if (!flashLayer_) {
        // Without a flash the fight still has to start, so its end is run directly.
        removPhotoLightLayer(nullptr);
        return;
    }
    flashLayer_->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    flashLayer_->setPosition(Vec2::ZERO);
    popUpLayer_->addChild(flashLayer_);
    // Fades to black, holds and clears again: 0.2 + 0.5 + 0.2 s, so the first throw is scheduled
    // 0.9 s after the tap.
    flashLayer_->runAction(Sequence::create(FadeTo::create(kFlashIn, 255), DelayTime::create(kFlashHold),
                                            FadeTo::create(kFlashOut, 0),
                                            CallFuncN::create([this](Node* n) { removPhotoLightLayer(n); }),
                                            nullptr));
}

// Starts the fight proper, whether the flash has ended or could not be made. It works on the field
// and ignores the node, which is null in the second case.
void LQT_PillowFightScene::removPhotoLightLayer(Node*) {
    if (flashLayer_) {
        flashLayer_->removeFromParentAndCleanup(true);
        // Must be reset: onTouchBegan refuses hits as long as this is set.
        flashLayer_ = nullptr;
    }
    // Zero delay leaves the throw to the scheduler instead of running it inside the flash's own
    // callback.
    scheduleOnce([this](float dt) { G1_ThrowOut(dt); }, 0, throwKey(1));
    InitGirlsSkeleton23();
}

// --- small helpers ----------------------------------------------------------------------------

Vec2 LQT_PillowFightScene::toLayer(Node* from, const Vec2& point, Node* to) const {
    // The point is in the space of `from` itself, not of its parent. Going through world space
    // lets the two nodes sit in different layers.
    return to->convertToNodeSpace(from->convertToWorldSpace(point));
}

// A prop whose picture did not load counts as y 0, so girlPlaces still gets a number.
float LQT_PillowFightScene::propY(Sprite* prop) { return prop ? prop->getPositionY() : 0; }

// Null means either an unknown name or a prop that was not built, so callers cannot tell the two
// apart.
Sprite* LQT_PillowFightScene::getProp(const std::string& name) const {
    if (name == "clz") return propClz_;
    if (name == "zzi") return propZzi_;
    if (name == "bx") return propBx_;
    return nullptr;
}
