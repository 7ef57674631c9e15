// The spa as a whole: its layers, the row of girls and their idle, picking a girl, the close-up
// and its tray, making a tool current, the drag protocol, the tray's second page, the end of a
// girl and of the level. The tools' effects are in VN_SpaScene_Tools.cpp, the hints in
// VN_SpaScene_Hints.cpp.
#include "story/cleaning_spa/VN_SpaScene.h"

#include <string>

#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "services/GameSharedService.h"
#include "services/PXAD.h"
#include "story/navigation/LQT_DisplayScene.h"
#include "story/navigation/LQT_Element.h"
#include "story/navigation/LQT_PromptSp.h"
#include "ui/KVTouchableSprite.h"
#include "ui/RMBgLayer.h"
#include "ui/RMUtilities.h"
#include "ui/UI_CheerfulBalloon.h"

using namespace engine;
using engine::spine::SkeletonAnimation;

namespace {

constexpr int kThisLevel = 5;
constexpr int kBgZ = 0, kSpaZ = 1, kGirlRowZ = 2, kButtonZ = 3, kUiZ = 4, kToolZ = 5;
constexpr const char* kBackground = "ui_bg_1.jpg";
constexpr const char* kAdBar = "common/ui_ad.png";
constexpr const char* kSkeletonJson = "Skeletal_animation/PillowFight/PillowFight.json";
constexpr const char* kSkeletonAtlas = "Skeletal_animation/PillowFight/PillowFight.atlas";
constexpr const char* kIdle = "rwdj_normal";
constexpr const char* kMoves[] = {"rw1_dong", "rw2_dong", "rw3_dong"};
constexpr float kGirlDx[] = {-190, 0, 190};
constexpr float kGirlY[] = {20, 40, 20};
constexpr float kArrowAboveHair = 750;
constexpr uint8_t kGirlArrowOpacity = 100;
constexpr float kDoneGap = 12;

// The close-up.
constexpr const char* kFrame = "xz_dikuang.png";
constexpr Color3B kDark(50, 50, 50);
constexpr Color3B kLit(255, 255, 255);
constexpr uint8_t kVeilOpacity = 127;
constexpr float kVeilFade = 0.3f, kFrameDelay = 0.3f, kFrameGrow = 0.3f, kFrameShrink = 0.3f;
constexpr float kBoardMargin = 36;
constexpr float kWetHairFade = 0.3f;
constexpr float kPageTurn = 0.3f;
constexpr int kToolZOnTray = 3, kToolZHeld = 5, kScoopZHeld = 2;
constexpr float kShowerMusicEvery = 5.0f;

GameSharedService* game() { return GameSharedService::getGameInstance(); }

void bob(Node* node) {
    node->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.1f, Vec2(0, -15)), DelayTime::create(0.1f),
                                                           MoveBy::create(0.1f, Vec2(0, 15)), DelayTime::create(0.1f),
                                                           nullptr)));
}

unsigned playEffect(const char* file) { return AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f); }

} // namespace

VN_SpaScene::VN_SpaScene() {
    // Every visit starts with three untreated girls.
    for (int girl = 1; girl <= kGirlCount; ++girl) game()->setIsBodySpa(false, girl);
}

VN_SpaScene::~VN_SpaScene() = default;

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

    float adHeight = 0;
    adBar_ = Sprite::create(kAdBar);
    if (adBar_) {
        uiLayer_->addChild(adBar_);
        adBar_->setAnchorPoint(Vec2(0, 1));
        adBar_->setPosition(0, winSize_.height);
        const Size size = adBar_->getContentSize();
        if (size.width > 0) adBar_->setScaleX(winSize_.width / size.width);
        adHeight = size.height;
    }

    initBodyAnimation();

    miniGameButton_ = addMiniGameButton(buttonLayer_.get());
    if (miniGameButton_ && miniGameButton_->getParent())
        miniGameButton_->getParent()->setPosition(miniGameButton_->getContentSize().width / 2,
                                                  winSize_.height - 2 * adHeight);

    doneItem_ = MenuItemImage::create("common/ui_done_3.png", "common/ui_done_4.png",
                                      [this](Ref* sender) { doneItemCallBack(sender); });
    if (doneItem_) {
        const Size done = doneItem_->getContentSize();
        doneItem_->setPosition(winSize_.width - done.width / 2, winSize_.height - adHeight - done.height / 2 - kDoneGap);
        Menu* menu = Menu::create(doneItem_, nullptr);
        menu->setPosition(Vec2::ZERO);
        uiLayer_->addChild(menu);
        doneArrow_ = Sprite::create("common/jiantou 2.png");
        if (doneArrow_) {
            doneItem_->addChild(doneArrow_, 5);
            doneArrow_->setAnchorPoint(Vec2(0.5f, 1));
            doneArrow_->setPosition(done.width / 2, 0);
            bob(doneArrow_);
            doneArrow_->setVisible(false);
        }
        doneItem_->setVisible(false);
    }
    return true;
}

void VN_SpaScene::onEnter() {
    RMBaseScene::onEnter();
    PXAD::showInmobi();
}

void VN_SpaScene::onExit() { Layer::onExit(); }

SkeletonAnimation* VN_SpaScene::getGirl(int girl) const {
    return girl >= 1 && girl <= kGirlCount ? girlSkeletons_[static_cast<size_t>(girl - 1)] : nullptr;
}

void VN_SpaScene::initBodyAnimation() {
    girlRowNode_ = Node::create();
    girlRowLayer_->addChild(girlRowNode_);
    for (int g = 1; g <= kGirlCount; ++g) {
        SkeletonAnimation* girl = SkeletonAnimation::createWithFile(kSkeletonJson, kSkeletonAtlas, 1);
        if (!girl) continue;
        const size_t i = static_cast<size_t>(g - 1);
        girlSkeletons_[i] = girl;
        girl->setSkin(format("renwu%d", g));
        girl->setToSetupPose();
        girlRowNode_->addChild(girl);
        girl->setPosition(winSize_.width / 2 + kGirlDx[i], kGirlY[i]);
        girl->setStartListener([this](int track) { SkeletonAnimationStartListener(track); });
        girl->setEndListener([this](int track) { SkeletonAnimationEndListener(track); });
        girl->setCompleteListener([this](int track, int loops) { SkeletonAnimationCompleteListener(track, loops); });
        girl->setEventListener([this](int track, const engine::spine::Event* e) { SkeletonAnimationEventListener(track, e); });
        girl->setAttachment("rw_top", format("rw%d_top", g));
        girl->setAttachment("rw_up", format("rw%d_up", g));
        girl->updateWorldTransform();
        girl->setAnimation(4 * g - 3, kIdle, false);
        girl->scheduleUpdate();
        girl->update(0);

        if (Sprite* arrow = Sprite::create("jiantou3.png")) {
            Vec2 at;
            if (auto* slot = girl->findSlot("rw2_hair")) at = Vec2(slot->getBone().getWorldX(), slot->getBone().getWorldY());
            girl->addChild(arrow, 5, kGirlArrowTag);
            arrow->setAnchorPoint(Vec2(0.5f, 0));
            arrow->setPosition(at.x, at.y + kArrowAboveHair);
            arrow->setOpacity(kGirlArrowOpacity);
            bob(arrow);
            if (game()->getIsBodySpa(g)) arrow->setVisible(false);
        }
    }
}

// Each girl plays the idle once, one random move (or none, one time in twelve), then the idle
// for good. The girls' tracks do not overlap, so only the girl whose animation ended finds it
// on the reported track.
void VN_SpaScene::SkeletonAnimationEndListener(int track) {
    for (int g = 1; g <= kGirlCount; ++g) {
        SkeletonAnimation* girl = getGirl(g);
        auto* entry = girl ? girl->getCurrent(track) : nullptr;
        if (!entry) continue;
        const std::string& name = entry->getAnimationName();
        const int base = 4 * g - 3;
        if (name == kIdle) {
            const int r = Random::instance().nextInt(1, 12);
            if (r <= 3) girl->setAnimation(base + 1, kMoves[0], false);
            else if (r <= 8) girl->setAnimation(base + 2, kMoves[1], false);
            else if (r <= 11) girl->setAnimation(base + 3, kMoves[2], false);
        } else if (name == kMoves[0] || name == kMoves[1] || name == kMoves[2]) {
            girl->setAnimation(base, kIdle, true);
        }
    }
}

void VN_SpaScene::SkeletonAnimationCompleteListener(int, int) { log("--- CompleteListener"); }
void VN_SpaScene::SkeletonAnimationEventListener(int, const engine::spine::Event*) { log("--- EventListener"); }

bool VN_SpaScene::onTouchBegan(Touch* touch, Event*) {
    if (!isTreating_ && girlRowNode_) {
        const Vec2 point = RMUtilities::getPointInParentNode(touch, girlRowNode_);
        for (int g = 1; g <= kGirlCount; ++g) {
            SkeletonAnimation* girl = getGirl(g);
            if (!girl || !girl->getBoundingBox().containsPoint(point)) continue;
            pickedGirl_ = g;
            if (!game()->getIsBodySpa(g)) {
                game()->setIsBodySpa(true, g);
                isTreating_ = true;
                initTool();
                initBody();
                if (doneItem_ && doneItem_->isVisible()) doneItem_->setVisible(false);
            }
            break;
        }
    }
    if (spaFrame_) {
        const Vec2 point = RMUtilities::getPointInParentNode(touch, spaFrame_);
        for (KVTouchableSprite* slice : {cucumberSlice1_, cucumberSlice2_}) {
            if (!isTreating_ || !slice || cucumberStage_ != 2 || toolBusy_[kCucumber]) continue;
            if (!slice->getBoundingBox().containsPoint(point)) continue;
            toolBusy_[kCucumber] = true;
            ++cucumberTaps_;
            slice->runAction(Sequence::create(JumpBy::create(0.3f, Vec2(0, -30), 10, 1), FadeOut::create(0.3f),
                                              CallFuncN::create([this](Node* n) { afterMoveToolCallBack(n); }),
                                              nullptr));
            HomeChangePrompt(0, slice->getChildByTag(kMarkerTag));
        }
    }
    return true;
}

KVTouchableSprite* VN_SpaScene::makeTool(const char* picture, const Vec2& anchor, const Vec2& at) {
    KVTouchableSprite* tool = KVTouchableSprite::create(picture);
    if (!tool) return nullptr;
    spaFrame_->addChild(tool, kToolZOnTray);
    tool->setAnchorPoint(anchor);
    tool->setPosition(at);
    tool->setTouchEnabled(false);
    tool->setDelegate(this);
    tool->setColor(kDark);
    return tool;
}

Sprite* VN_SpaScene::makePicture(Node* parent, const char* picture, int z, const Vec2& at) {
    Sprite* sprite = Sprite::create(picture);
    if (!sprite) return nullptr;
    parent->addChild(sprite, z);
    sprite->setPosition(at);
    return sprite;
}

void VN_SpaScene::initTool() {
    if (miniGameButton_) miniGameButton_->setEnabled(false);

    LayerColor* veil = LayerColor::create(Color4B(kDark.r, kDark.g, kDark.b, 255), winSize_.width, winSize_.height);
    toolLayer_->addChild(veil, 1, kVeilTag);
    veil->setOpacity(0);
    veil->runAction(FadeTo::create(kVeilFade, kVeilOpacity));

    spaFrame_ = Sprite::create(kFrame);
    if (!spaFrame_) spaFrame_ = Sprite::create();
    toolLayer_->addChild(spaFrame_, 2);
    spaFrame_->setPosition(winSize_.width / 2, winSize_.height / 2);
    spaFrame_->setScale(0);
    spaFrame_->runAction(Sequence::create(DelayTime::create(kFrameDelay), ScaleTo::create(kFrameGrow, 1), nullptr));
    const Size f = spaFrame_->getContentSize();

    saltWaterSprite_ = makePicture(spaFrame_, "xz_tool_yuyan.png", 2, Vec2(8, 14));
    if (saltWaterSprite_) {
        saltWaterSprite_->setAnchorPoint(Vec2::ZERO);
        saltWaterSprite_->setOpacity(0);
    }
    floatingPetals_ = makePicture(spaFrame_, "xz_tool_huaban.png", 3, Vec2(0.5f * f.width, 0.2f * f.height));
    if (floatingPetals_) floatingPetals_->setOpacity(0);
    if (Sprite* board = makePicture(spaFrame_, "xz_zhuoban.png", 3, Vec2(0.5f * f.width, 28))) {
        board->setAnchorPoint(Vec2(0.5f, 0));
        if (board->getContentSize().width > 0) board->setScaleX((f.width - kBoardMargin) / board->getContentSize().width);
    }
    makePicture(spaFrame_, "xz_dingkuang.png", 3, Vec2(0.5f * f.width, 0.5f * f.height));

    // The tray: page 1 (indices 0 to 4) at home, page 2 waiting right of the frame.
    const float out = 1.5f * f.width;
    saltJar_ = makePicture(spaFrame_, "xz_xzt_yuyan_1.png", kToolZOnTray, Vec2(0.13f * f.width, 120));
    saltScoop_ = makeTool("xz_tool_yuyan_1.png", Vec2(0.18637992f, 0.3211679f), Vec2(0.13f * f.width, 80));
    if (saltScoop_) {
        saltScoop_->setColor(kLit);
        saltScoop_->setOpacity(0);
        saltGrains_ = makePicture(saltScoop_, "xz_tool_yuyan_2.png", 0, Vec2(60, 30));
        if (saltGrains_) {
            saltGrains_->setAnchorPoint(Vec2(0.5121951f, 0.25675675f));
            saltGrains_->setOpacity(0);
        }
    }
    if (saltJar_) saltJar_->setColor(kDark);
    petalBowl_ = makeTool("xz_xzt_huaban.png", Vec2(0.5f, 0.5f), Vec2(0.3f * f.width, 120));
    shampooBottle_ = makeTool("xz_xzt_xifashui.png", Vec2(0.2f, 0.90833336f), Vec2::ZERO);
    const float shampooHeight = shampooBottle_ ? shampooBottle_->getContentSize().height : 0;
    if (shampooBottle_) shampooBottle_->setPosition(0.43f * f.width, shampooHeight + 20);
    bodyWashBottle_ = makeTool("xz_xzt_muyulu.png", Vec2(0.2361111f, 0.8888889f), Vec2(0.64f * f.width, shampooHeight + 20));
    showerHead_ = makeTool("xz_xzt_pentou.png", Vec2(0.12f, 0.9578125f), Vec2(0.8f * f.width, 190));
    towel_ = makeTool("xz_xzt_toujin.png", Vec2(0.5f, 1), Vec2(out, 170));
    maskBowl_ = makePicture(spaFrame_, "xz_xzt_mianmo_1.png", kToolZOnTray, Vec2(out, 70));
    maskBrush_ = makeTool("xz_tool_mianmo_1.png", Vec2(0.5f, 1), Vec2(0.3f * f.width, 190));
    cucumberPlate_ = makePicture(spaFrame_, "xz_xzt_huanggua_1.png", kToolZOnTray, Vec2(out, 100));
    cucumberSlice1_ = makeTool("xz_tool_huanggua.png", Vec2(0.5f, 1), Vec2(out, 100));
    cucumberSlice2_ = makeTool("xz_tool_huanggua.png", Vec2(0.5f, 1), Vec2(out, 100));
    tonerBottle_ = makeTool("xz_xzt_shuangfushui.png", Vec2(0.5f, 1), Vec2(out, 180));
    for (Node* hidden : std::initializer_list<Node*>{towel_, maskBowl_, cucumberPlate_, tonerBottle_})
        if (hidden) hidden->setVisible(false);
    for (Node* plain : std::initializer_list<Node*>{maskBowl_, cucumberPlate_})
        if (plain) static_cast<Sprite*>(plain)->setColor(kDark);
    for (Node* clear : std::initializer_list<Node*>{maskBrush_, cucumberSlice1_, cucumberSlice2_})
        if (clear) clear->setOpacity(0);

    toolHomes_ = {Vec2(0.13f * f.width, 80),          Vec2(0.3f * f.width, 120),
                  Vec2(0.43f * f.width, shampooHeight + 20), Vec2(0.64f * f.width, shampooHeight + 20),
                  Vec2(0.8f * f.width, 190),          Vec2(0.13f * f.width, 170),
                  Vec2(0.3f * f.width, 190),          Vec2(0.65f * f.width, 100),
                  Vec2(0.86f * f.width, 180)};
    toolFirstHint_.fill(true);
    toolDone_.fill(false);
    toolBusy_.fill(false);
    toolUseCount_.fill(0);

    setToolStatus(saltScoop_);
}

void VN_SpaScene::initBody() {
    const Size f = spaFrame_->getContentSize();
    girlLayer_ = Layer::create();
    spaFrame_->addChild(girlLayer_, 2);
    girlLayer_->setAnchorPoint(Vec2::ZERO);
    girlLayer_->setPosition(0, 30);
    girlLayer_->setContentSize(f);
    const int g = pickedGirl_;
    bodySprite_ = makePicture(girlLayer_, format("xz_rw%d_body.png", g).c_str(), 1, Vec2(0.5f * f.width, f.height - 412));
    faceSprite_ = makePicture(girlLayer_, format("xz_rw%d_bq_1.png", g).c_str(), 1, Vec2(280, f.height - 366));
    hairSprite_ = makePicture(girlLayer_, format("xz_rw%d_toufa_1.png", g).c_str(), 3, Vec2(278, f.height - 396));
    wetHairSprite_ = makePicture(girlLayer_, format("xz_rw%d_toufa_2.png", g).c_str(), 3, Vec2(278, f.height - 396));
    headTowelSprite_ = makePicture(girlLayer_, format("xz_rw%d_toujin.png", g).c_str(), 3, Vec2(282, f.height - 276));
    if (wetHairSprite_) wetHairSprite_->setOpacity(0);
    if (headTowelSprite_) headTowelSprite_->setOpacity(0);
    initIll();
}

void VN_SpaScene::initIll() {
    const Size f = spaFrame_->getContentSize();
    for (int i = 2; i <= 5; ++i) {
        LQT_Element* patch = LQT_Element::spriteWithFileName(format("xz_tool_mianmo_%d.png", i));
        if (!patch) continue;
        spaFrame_->addChild(patch, 2);
        patch->setPosition(280, f.height - 340);
        patch->setOpacity(0);
        maskPatches_.pushBack(patch);
    }
}

void VN_SpaScene::pulse(Node* sprite) {
    const float s = sprite->getScale();
    sprite->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.3f, s), DelayTime::create(0.1f),
                                                             ScaleTo::create(0.3f, 0.7f * s), nullptr)));
}

void VN_SpaScene::setToolStatus(Node* tool) {
    auto* touchable = dynamic_cast<KVTouchableSprite*>(tool);
    if (!touchable) return;
    touchable->setTouchEnabled(true);
    Node* pulsing = tool;
    if (tool == maskBrush_ && maskBowl_) {
        pulsing = maskBowl_;
        maskBowl_->setColor(kLit);
    } else if (tool == saltScoop_ && saltJar_) {
        pulsing = saltJar_;
        saltJar_->setColor(kLit);
    } else if (tool == cucumberSlice1_) {
        if (cucumberPlate_) cucumberPlate_->setColor(kLit);
        if (cucumberSlice2_) cucumberSlice2_->setColor(kLit);
    }
    playToolAnimation(pulsing);
    touchable->setColor(kLit);
}

void VN_SpaScene::playToolAnimation(Node* sprite) {
    if (!sprite) return;
    pulse(sprite);
    if (ParticleSystemQuad* sparkle = ParticleSystemQuad::create("jilu_ok.plist")) {
        sparkle->setAutoRemoveOnFinish(true);
        sprite->addChild(sparkle, 11);
        sparkle->setPosition(sprite->getContentSize().width / 2, sprite->getContentSize().height / 2);
    }
}

int VN_SpaScene::toolIndexOf(const Node* sprite) const {
    if (!sprite) return -1;
    const Node* tools[] = {saltScoop_, petalBowl_, shampooBottle_, bodyWashBottle_, showerHead_,
                           towel_,     maskBrush_, cucumberSlice1_, tonerBottle_};
    for (int i = 0; i < kToolCount; ++i)
        if (tools[i] == sprite) return i;
    return sprite == cucumberSlice2_ ? kCucumber : -1;
}

KVTouchableSprite* VN_SpaScene::getTool(int index) const {
    KVTouchableSprite* tools[] = {saltScoop_, petalBowl_, shampooBottle_, bodyWashBottle_, showerHead_,
                                  towel_,     maskBrush_, cucumberSlice1_, tonerBottle_};
    return inRange(index) ? tools[index] : nullptr;
}

Vec2 VN_SpaScene::getToolHome(int index) const {
    return index >= 0 && static_cast<size_t>(index) < toolHomes_.size() ? toolHomes_[static_cast<size_t>(index)] : Vec2();
}

void VN_SpaScene::didStartMovingSprite(KVTouchableSprite* sprite) {
    const int i = toolIndexOf(sprite);
    if (i < 0) return;
    sprite->stopAllActions();
    sprite->setScale(1);
    replaceIconPicture(sprite);
    sprite->setLocalZOrder(kToolZHeld);
    auto firstTime = [&](Node* key) {
        if (!toolFirstHint_[static_cast<size_t>(i)]) return;
        toolFirstHint_[static_cast<size_t>(i)] = false;
        HomeShowPrompt(key);
    };
    switch (i) {
    case kSalt:
        if (saltJar_) {
            saltJar_->stopAllActions();
            saltJar_->setScale(1);
        }
        sprite->setLocalZOrder(kScoopZHeld);
        firstTime(saltJar_);
        if (sprite->getOpacity() == 0) {
            sprite->setOpacity(255);
            if (saltGrains_) saltGrains_->setOpacity(255);
        }
        if (saltJar_) saltJar_->setTexture("xz_xzt_yuyan_2.png");
        break;
    case kPetals: firstTime(petalBowl_); break;
    case kShampoo:
        sprite->setTexture("xz_tool_xifashui_1.png");
        firstTime(shampooBottle_);
        break;
    case kBodyWash:
        sprite->setTexture("xz_tool_muyulu_1.png");
        firstTime(bodyWashBottle_);
        break;
    case kShower:
        sprite->setTexture("xz_tool_pentou_1.png");
        showerSoundId_ = playEffect("shower.mp3");
        schedule([this](float dt) { playShowerMusic(dt); }, kShowerMusicEvery, "playShowerMusic");
        waterEffect();
        break;
    case kTowel: firstTime(towel_); break;
    case kMask:
        if (maskBowl_) {
            maskBowl_->stopAllActions();
            maskBowl_->setScale(1);
        }
        firstTime(maskBrush_);
        if (sprite->getOpacity() == 0) sprite->setOpacity(255);
        if (maskBowl_) maskBowl_->setTexture("xz_xzt_mianmo_2.png");
        break;
    case kCucumber:
        if (cucumberPlate_) {
            cucumberPlate_->stopAllActions();
            cucumberPlate_->setScale(1);
        }
        if (sprite->getOpacity() == 0) sprite->setOpacity(255);
        HomeChangePrompt(0, sprite->getChildByTag(kMarkerTag));
        break;
    case kToner:
        sprite->setTexture("xz_tool_shuangfushui_1.png");
        sprite->setScale(0.8f);
        firstTime(tonerBottle_);
        break;
    default: break;
    }
}

void VN_SpaScene::didMoveSprite(KVTouchableSprite* sprite) {
    switch (toolIndexOf(sprite)) {
    case kSalt: moveBathSalt(sprite); break;
    case kPetals: moveFlowers(sprite); break;
    case kShampoo: moveShampoo(sprite); break;
    case kBodyWash: movebodyWash(sprite); break;
    case kShower: moveSpawer(sprite); break;
    case kTowel: moveTouJin(sprite); break;
    case kMask: moveShuaZi(sprite); break;
    case kCucumber: moveJuZiPan(sprite); break;
    case kToner: moveTonerSp(sprite); break;
    default: break;
    }
}

void VN_SpaScene::didEndMovingSprite(KVTouchableSprite* sprite) {
    const int i = toolIndexOf(sprite);
    if (i < 0) return;
    removeIconPicture();
    sprite->setLocalZOrder(kToolZOnTray);
    const Vec2 home = getToolHome(i);
    auto goHome = [&](float duration, bool thenRestorePicture) {
        if (thenRestorePicture)
            sprite->runAction(Sequence::create(MoveTo::create(duration, home),
                                               CallFuncN::create([this](Node* n) { afterToolEndMove(n); }), nullptr));
        else sprite->runAction(MoveTo::create(duration, home));
    };
    switch (i) {
    case kSalt:
        goHome(0.3f, false);
        if (sprite->getOpacity() == 255) {
            sprite->setOpacity(0);
            if (saltGrains_) saltGrains_->setOpacity(0);
        }
        if (saltJar_) saltJar_->setTexture("xz_xzt_yuyan_1.png");
        break;
    case kPetals: goHome(0.3f, false); break;
    case kShampoo:
    case kBodyWash: goHome(0.4f, true); break;
    case kShower:
        sprite->setTexture("xz_xzt_pentou.png");
        AudioEngine::getInstance()->stopEffect(showerSoundId_);
        unschedule("playShowerMusic");
        goHome(0.1f, false);
        stopSpray();
        afterMovetooTarget(showerHead_);
        break;
    case kTowel: goHome(0.3f, false); break;
    case kMask:
        goHome(0.3f, false);
        if (maskBowl_) maskBowl_->setTexture("xz_xzt_mianmo_1.png");
        if (sprite->getOpacity() == 255) sprite->setOpacity(0);
        break;
    case kCucumber:
        if (cucumberPlate_) {
            cucumberPlate_->stopAllActions();
            cucumberPlate_->setScale(1);
        }
        sprite->runAction(MoveTo::create(0.3f, Vec2(home.x, home.y + 40)));
        if (!toolDone_[kCucumber]) HomeShowPrompt(sprite);
        if (sprite->getOpacity() != 0) sprite->setOpacity(0);
        break;
    case kToner:
        sprite->setTexture("xz_xzt_shuangfushui.png");
        goHome(0.1f, false);
        sprite->setScale(1);
        break;
    default: break;
    }
}

void VN_SpaScene::moveInTool(Node*) {
    for (Node* off : std::initializer_list<Node*>{petalBowl_, saltJar_, shampooBottle_, bodyWashBottle_})
        if (off) off->runAction(MoveTo::create(kPageTurn, Vec2(-1.5f * winSize_.width, off->getPositionY())));
    if (toolHomes_.size() < kToolCount) return;
    const float fw = spaFrame_ ? spaFrame_->getContentSize().width : 0;
    if (showerHead_) {
        showerHead_->setColor(kDark);
        toolHomes_[kShower] = Vec2(0.4f * fw, toolHomes_[kShower].y);
        showerHead_->runAction(MoveTo::create(kPageTurn, toolHomes_[kShower]));
    }
    if (towel_)
        towel_->runAction(Sequence::create(MoveTo::create(kPageTurn, toolHomes_[kTowel]),
                                           CallFuncN::create([this](Node* n) { setToolStatus(n); }), nullptr));
    const Vec2 bowl(toolHomes_[kMask].x, toolHomes_[kMask].y - 70);
    if (maskBowl_) maskBowl_->runAction(MoveTo::create(kPageTurn, bowl));
    if (maskBrush_) maskBrush_->runAction(MoveTo::create(kPageTurn, toolHomes_[kMask]));
    for (Node* n : std::initializer_list<Node*>{cucumberPlate_, cucumberSlice1_, cucumberSlice2_})
        if (n) n->runAction(MoveTo::create(kPageTurn, toolHomes_[kCucumber]));
    if (tonerBottle_) tonerBottle_->runAction(MoveTo::create(kPageTurn, toolHomes_[kToner]));
    for (Node* shown : std::initializer_list<Node*>{towel_, maskBowl_, cucumberPlate_, tonerBottle_})
        if (shown) shown->setVisible(true);
    // The towel is enabled now and again when it arrives (a second pulse, a second sparkle).
    setToolStatus(towel_);
}

void VN_SpaScene::closeOpenOut() {
    if (!spaFrame_) return;
    spaFrame_->runAction(Sequence::create(ScaleTo::create(kFrameShrink, 0),
                                          CallFunc::create([this] { closeOpenOutCallBack(); }), nullptr));
}

void VN_SpaScene::closeOpenOutCallBack() {
    toolLayer_->removeChildByTag(kVeilTag);
    spaFrame_ = nullptr;
    isTreating_ = false;
    if (miniGameButton_) miniGameButton_->setEnabled(true);

    if (SkeletonAnimation* girl = getGirl(pickedGirl_)) {
        girl->setAttachment("rw_top", nullptr);
        girl->setAttachment("rw_up", nullptr);
        girl->setAttachment("yuyi", format("rw%d_yuyi", pickedGirl_));
        girl->removeChildByTag(kGirlArrowTag);
    }
    bool any = false, all = true;
    for (int g = 1; g <= kGirlCount; ++g) {
        const bool treated = game()->getIsBodySpa(g);
        any = any || treated;
        all = all && treated;
    }
    if (doneItem_ && any) doneItem_->setVisible(true);
    if (doneArrow_ && all) doneArrow_->setVisible(true);
    resetGirlState();
}

// The close-up's state, back to what a newly picked girl starts from.
void VN_SpaScene::resetGirlState() {
    toolFirstHint_.fill(false);
    toolDone_.fill(false);
    toolBusy_.fill(false);
    toolUseCount_.fill(0);
    toolHomes_.clear();
    activeMarkers_.clear();
    maskSpotPoints_.clear();
    appliedPatches_.clear();
    foamBubbles_.clear();
    maskPatches_.clear();
    cucumberStage_ = 0;
    cucumberTaps_ = 0;
    promptSlots_.fill(nullptr);
    sprayParticle_.reset();
}

void VN_SpaScene::doneItemCallBack(Ref*) {
    playEffect("sub_button.mp3");
    for (int g = 1; g <= kGirlCount; ++g)
        if (SkeletonAnimation* girl = getGirl(g)) girl->removeChildByTag(kGirlArrowTag, true);
    CheerfulBalloonActionEnd();
}

void VN_SpaScene::CheerfulBalloonActionEnd() {
    game()->setSceneId(kThisLevel);
    game()->setIsPassLevelFifth(true, game()->getPeopleIndex());
    if (Scene* display = LQT_DisplayScene::scene(girlRowLayer_.get(), nullptr, nullptr))
        Director::getInstance()->replaceScene(display);
}

void VN_SpaScene::celebrateOut() {
    UI_CheerfulBalloon* balloons = UI_CheerfulBalloon::create();
    if (!balloons) return;
    balloons->setCheerfulBalloonDelegate(this);
    if (Scene* running = Director::getInstance()->getRunningScene()) running->addChild(balloons, 160);
}

void VN_SpaScene::playShowerMusic(float) { showerSoundId_ = playEffect("shower.mp3"); }

void VN_SpaScene::scheduleXiangshuiSound(float) { spraySoundId_ = playEffect("penwu.mp3"); }
