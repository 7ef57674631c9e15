/*
 * Plays one round of a box-picking bonus game as a small state machine that moves forward one step
 * at a time. scene() builds the layer and then has the boxes placed and the winning tag drawn, so
 * the outcome is fixed before the player taps. A tap lands in OpenBox, which settles the win and
 * starts the opening; from there update() counts frames and moves the round on until the Done
 * button is enabled. DoneProcess then ends the round. state_, frameCounter_ and won_ link these
 * steps, and the panel's unscaled size places what is put on it.
 */
#include "legacy/boxgame/MiniGameBoxScene.h"

#include <string>
#include <vector>

#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGameHelpers.h"
#include "minigames/framework/MiniGamePopLayer.h"
#include "minigames/framework/MiniGameSharedService.h"
#include "minigames/framework/MiniGameUtil.h"
#include "services/PXAD.h"
#include "services/SizeDevice.h"

using namespace engine;

namespace {

std::string common(const char* name) { return MiniGameUtil::getUICommonPath(name); }

} // namespace

Scene* MiniGameBoxScene::scene(int boxCount) {
    Scene* scene = Scene::create();
    MiniGameBoxScene* layer = create();
    if (!scene || !layer) return nullptr;
    // The count must be set before InitBox runs, because both the layout and the winning draw read
    // it. An argument of 0 or -3 gives one box.
    layer->boxCount_ = boxCount < 1 ? 1 : boxCount;
    layer->InitBox();
    scene->addChild(layer, 0);
    // DoneProcess later compares this pointer with the parent and the running scene before it pops
    // anything.
    layer->scene_ = scene;
    return scene;
}

MiniGameBoxScene* MiniGameBoxScene::create() { return createWithInit<MiniGameBoxScene>(); }

bool MiniGameBoxScene::init() {
    PXAD::showAD(false);
    if (!Layer::init()) return false;
    const Size design = kMiniGameSizeDevice;

    popLayer_ = MINIGAMEUI::MiniGamePopLayer::create();
    panel_ = Sprite::create(common("boxBar.png"));
    doneMenu_ = Menu::create();
    // Later code uses these three nodes without a null check, so init fails here before one of
    // them is touched. The title and the Done button are checked where they are made, and a
    // missing picture merely leaves them out.
    if (!popLayer_ || !panel_ || !doneMenu_) {
        log("MiniGameBoxScene: cannot build the panel");
        return false;
    }
    popLayer_->setIsSelfDismiss(false);
    MiniGameUtil::scaleLayerToLeftbottom(popLayer_, design);
    popLayer_->setColor(Color3B(0, 0, 0));
    popLayer_->setOpacity(0);
    popLayer_->runAction(FadeTo::create(0.3f, 150));
    addChild(popLayer_);

    // This is the content size, which setScale does not change, so positions worked out from it
    // stay right while the panel grows from 0.3 to 1.
    panelSize_ = panel_->getContentSize();
    panel_->setPosition(0.5f * design.width, 0.5f * design.height);
    if (Sprite* title = Sprite::create(common("choose.png"))) {
        title->setPosition(0.5f * panelSize_.width, 0.84f * panelSize_.height);
        panel_->addChild(title);
    }
    if (MenuItemImage* done = MenuItemImage::create(common("done1.png"), common("done2.png"),
                                                    [this](Ref* sender) { DoneProcess(sender); })) {
        done->setPosition(0.5f * panelSize_.width, 0.18f * panelSize_.height);
        doneMenu_->addChild(done);
    }
    doneMenu_->setPosition(0, 0);
    // Visibility and enabling are separate steps: showResult makes the menu visible and fades it
    // in, and update() enables it when the wait is over.
    doneMenu_->setVisible(false);
    doneMenu_->setEnabled(false);
    panel_->addChild(doneMenu_);

    panel_->setScale(0.3f);
    panel_->runAction(ScaleTo::create(0.3f, 1.0f));
    popLayer_->addChild(panel_);
    scheduleUpdate();
    return true;
}

void MiniGameBoxScene::InitBox() {
    if (boxMenu_) return;  // the boxes are placed once
    const double w = panelSize_.width;
    std::vector<MenuItem*> items;
    for (int i = 0; i < boxCount_; ++i) {
        MenuItemImage* box = MenuItemImage::create(common("xz1.png"), common("xz1.png"),
                                                   [this](Ref* sender) { OpenBox(sender); });
        if (!box) continue;
        // The tag follows the loop index, not the number of boxes made, so the second place has
        // tag 11 even if the first picture failed to load.
        box->setTag(i + kFirstBoxTag);
        box->setScale(0.5f);
        // Three boxes stand at 0.25, 0.5 and 0.75 of the panel width. The next two lines replace
        // this for fewer boxes: one goes to 0.5, two go to 0.3 and 0.7.
        double x = 0.25 * (i + 1) * w;
        if (boxCount_ == 1) x = 0.5 * w;
        if (boxCount_ == 2) x = (i == 0 ? 0.3 : 0.7) * w;
        box->setPosition(static_cast<float>(x), static_cast<float>(0.3 * panelSize_.height));
        items.push_back(box);
        boxes_.pushBack(box);
    }
    boxMenu_ = Menu::createWithArray(items);
    if (boxMenu_) {
        boxMenu_->setPosition(0, 0);
        panel_->addChild(boxMenu_);
    }
    // The winning tag comes from the tags given out above. A single box has tag 10 and so always
    // wins; two boxes draw with the bounds 10 and 11, three with 10 and 12.
    if (boxCount_ == 1) winningTag_ = kFirstBoxTag;
    else if (boxCount_ == 2) winningTag_ = createRandomInt(kFirstBoxTag, kFirstBoxTag + 1);
    else winningTag_ = createRandomInt(kFirstBoxTag, kFirstBoxTag + 2);
    log("%d", winningTag_);
}

void MiniGameBoxScene::OpenBox(Ref* sender) {
    auto* box = dynamic_cast<Node*>(sender);
    if (!box || state_ != kChoosing) return;
    // The tag and the position are read from the box before its menu is removed, since the sprite
    // that takes its place must start at the same spot.
    const int tag = box->getTag();
    openedBox_ = Sprite::create(common("xz1.png"));
    if (openedBox_) {
        // The menu lies at (0, 0) on the panel, so a position in the menu can be used on the panel
        // unchanged.
        openedBox_->setPosition(box->getPosition());
        panel_->addChild(openedBox_);
    }
    // No second box can be chosen.
    if (boxMenu_) {
        boxMenu_->removeFromParentAndCleanup(true);
        boxMenu_ = nullptr;
    }
    if (openedBox_) {
        openedBox_->setScale(0.5f);
        const Vec2 middle(panel_->getPositionX(), 0.35f * kMiniGameSizeDevice.height);
        // The flight lasts 0.5 s, which is kOpeningFrames (30) at 60 frames a second, so the lid
        // starts to open as the box arrives.
        openedBox_->runAction(Spawn::create(MoveTo::create(0.5f, middle), ScaleTo::create(0.5f, 0.85f), nullptr));
    }
    state_ = kOpening;
    frameCounter_ = 0;
    // The result is settled here, ahead of the animation; update() picks the frames by it and
    // showResult the pictures.
    won_ = tag == winningTag_;
}

void MiniGameBoxScene::update(float) {
    // Time is counted in calls, not in the passed seconds. The counter rises by one a call and
    // goes back to 0 on entering each counted state, so the equality tests below cannot be stepped
    // over.
    if (state_ == kOpening || state_ == kResultShown || state_ == kWaiting) ++frameCounter_;
    switch (state_) {
    case kOpening:
        if (frameCounter_ == kOpeningFrames) {
            if (openedBox_) {
                Animation* opening = Animation::create();
                for (const char* frame : {"xz1.png", "xz2.png", "xz3.png"}) opening->addSpriteFrameWithFile(common(frame));
                // A win plays five pictures at 0.1 s, 0.5 s in all, which matches kResultFrames; a
                // loss stops after three.
                if (won_)
                    for (const char* frame : {"xz4.png", "xz5.png"}) opening->addSpriteFrameWithFile(common(frame));
                opening->setDelayPerUnit(0.1f);
                // The box stays on its last picture, open, instead of going back to the closed
                // one.
                opening->setRestoreOriginalFrame(false);
                openedBox_->runAction(Animate::create(opening));
            }
            // The state advances even without an opened-box sprite, so a missing picture cannot
            // stop the round before Done.
            state_ = kResultShown;
            frameCounter_ = 0;
        }
        break;
    case kResultShown:
        if (frameCounter_ == kResultFrames) {
            showResult();
            state_ = kWaiting;
            frameCounter_ = 0;
        }
        break;
    case kWaiting:
        // 120 frames are 2 s, the fade time in showResult, so Done takes taps once it is fully
        // visible.
        if (frameCounter_ == kWaitFrames) {
            state_ = kDoneAllowed;
            doneMenu_->setEnabled(true);
        }
        break;
    default: break;
    }
}

void MiniGameBoxScene::showResult() {
    const float fadeTime = 2.0f;
    doneMenu_->setOpacity(0);
    doneMenu_->setVisible(true);
    doneMenu_->runAction(FadeTo::create(fadeTime, 255));
    if (Sprite* result = Sprite::create(common(won_ ? "congrat.png" : "sorry.png"))) {
        result->setPosition(0.5f * panelSize_.width, 0.72f * panelSize_.height);
        result->setOpacity(0);
        result->runAction(FadeTo::create(fadeTime, 255));
        // The z-orders 1 here and 2 for the prop keep both above the opened box, which was added
        // with the default order.
        panel_->addChild(result, 1);
    }
    if (won_) {
        MiniGamePropInfo* prize = MiniGameSharedService::getGameInstance()->getPropInfoNode();
        if (!prize) {
            // Nothing to show or to store; the congratulation and Done come all the same.
            log("MiniGameBoxScene: a winning box without a prop record: no prize to show or store");
        } else {
            const std::string picture = prize->getPicName();
            if (Sprite* prop = Sprite::create(common(picture.c_str()))) {
                prop->setPosition(0.5f * panelSize_.width, 0.5f * panelSize_.height);
                prop->setOpacity(0);
                prop->setScale(0.05f);
                prop->runAction(Spawn::create(FadeTo::create(fadeTime, 255), ScaleTo::create(fadeTime, 1.0f), nullptr));
                panel_->addChild(prop, 2);
            }
            const std::string key = prize->getKeyName();
            // By now the prop may already be on screen; without a key it is shown but not
            // recorded.
            if (key.empty()) {
                log("MiniGameBoxScene: the prop %s has no key to store it under", picture.c_str());
            } else {
                UserDefault::getInstance()->setBoolForKey(key.c_str(), true);
                UserDefault::getInstance()->flush();
            }
        }
    }
    if (openedBox_) openedBox_->runAction(FadeOut::create(1.0f));
}

void MiniGameBoxScene::DoneProcess(Ref*) {
    if (state_ != kDoneAllowed) return;
    // The state changes before the pop, so a second tap on Done fails the test above. It also
    // stays kLeft when no scene is popped.
    state_ = kLeft;
    // Only the scene this game was pushed in leaves, won or lost; the screen it opened over
    // comes back.
    Director* director = Director::getInstance();
    // popScene takes whatever scene is on top, so the checks make sure that it is this game's own.
    if (scene_ && getParent() == scene_ && director->getRunningScene() == scene_) {
        director->popScene();
    } else {
        log("MiniGameBoxScene: Done with the box game not on top; no scene is popped");
    }
}
