#include "engine/core/TransitionScene.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace engine {

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene) {
        log("TransitionScene: no scene to go to");
        return false;
    }
    if (!Scene::init()) return false;
    duration_ = duration > 0 ? duration : 0;
    inScene_ = scene;
    inScene_->retain();
    outScene_ = Director::getInstance()->getRunningScene();
    if (outScene_ == scene) outScene_ = nullptr;
    if (outScene_) outScene_->retain();
    return true;
}

TransitionScene::~TransitionScene() {
    if (inScene_) inScene_->release();
    if (outScene_) outScene_->release();
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::getInstance()->setInputBlockedByTransition(true);
    if (outScene_) outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
    elapsed_ = 0;
    updateProgress(0);
    scheduleUpdate();
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance()->setInputBlockedByTransition(false);
    if (outScene_ && outScene_->isRunning()) outScene_->onExit();
}

void TransitionScene::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    // A small epsilon keeps a duration of whole frames from taking one frame more.
    float progress = duration_ > 0 ? elapsed_ / duration_ : 1;
    if (progress > 1 - 1e-4f) progress = 1;
    updateProgress(progress);
    if (progress >= 1) finish();
}

void TransitionScene::finish() {
    if (finished_) return;
    finished_ = true;
    unscheduleUpdate();
    showingIn_ = true;
    Director::getInstance()->replaceScene(inScene_);
}

void TransitionScene::visit(Renderer* renderer, const AffineTransform& parentToWorld, uint32_t parentFlags) {
    Scene* shown = showingIn_ ? inScene_ : outScene_;
    if (shown) shown->visit(renderer, parentToWorld, parentFlags);
    Scene::visit(renderer, parentToWorld, parentFlags);
}

} // namespace engine
