#include "engine/core/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/GLView.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TransitionScene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
constexpr float kDefaultDesignWidth = 640;
constexpr float kDefaultDesignHeight = 960;
} // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes released at exit still reach their services.
    static Director* director = new Director();
    return director;
}

Director::Director() { createServices(); }

void Director::createServices() {
    scheduler_ = new Scheduler();
    actionManager_ = new ActionManager();
    eventDispatcher_ = new EventDispatcher();
    notificationCenter_ = new NotificationCenter();
}

void Director::destroyServices() {
    // Swap in fresh services first so destructors that reach the director find live ones.
    Scheduler* scheduler = scheduler_;
    ActionManager* actions = actionManager_;
    EventDispatcher* dispatcher = eventDispatcher_;
    NotificationCenter* notifications = notificationCenter_;
    createServices();
    actions->removeAllActions();
    scheduler->unscheduleAll();
    dispatcher->removeAllEventListeners();
    actions->release();
    scheduler->release();
    dispatcher->release();
    notifications->release();
}

void Director::setOpenGLView(GLView* view) {
    if (view == glView_) return;
    if (view) view->retain();
    if (glView_) glView_->release();
    glView_ = view;
}

Size Director::getWinSize() const {
    return glView_ ? glView_->getDesignResolutionSize() : Size(kDefaultDesignWidth, kDefaultDesignHeight);
}

Size Director::getWinSizeInPixels() const { return getWinSize() * contentScaleFactor_; }

Size Director::getVisibleSize() const { return glView_ ? glView_->getVisibleSize() : getWinSize(); }

Vec2 Director::getVisibleOrigin() const { return glView_ ? glView_->getVisibleOrigin() : Vec2(); }

Vec2 Director::convertToGL(const Vec2& viewPoint) const {
    if (glView_) return glView_->convertToGL(viewPoint);
    return Vec2(viewPoint.x, getWinSize().height - viewPoint.y);
}

Vec2 Director::convertToUI(const Vec2& glPoint) const {
    if (glView_) return glView_->convertToUI(glPoint);
    return Vec2(glPoint.x, getWinSize().height - glPoint.y);
}

void Director::setContentScaleFactor(float factor) {
    if (!(factor > 0)) {
        log("Director: refused content scale factor %g", factor);
        return;
    }
    contentScaleFactor_ = factor;
}

void Director::addSearchPath(const std::string& path) { FileUtils::getInstance()->addSearchPath(path); }

void Director::setSearchPaths(const std::vector<std::string>& paths) {
    FileUtils::getInstance()->setSearchPaths(paths);
}

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0)) {
        log("Director: refused animation interval %g", seconds);
        return;
    }
    animationInterval_ = seconds;
}

void Director::queueInput(std::function<void()> input) {
    if (!input) return;
    std::lock_guard<std::mutex> lock(inputMutex_);
    inputQueue_.push_back(std::move(input));
}

void Director::runAfterDraw(std::function<void()> work) {
    if (work) afterDraw_.push_back(std::move(work));
}

void Director::mainLoop() { mainLoop(static_cast<float>(animationInterval_)); }

void Director::mainLoop(float dt) {
    if (ended_ || !animating_) return;
    // Services may be swapped by a reset inside a callback; hold this frame's ones.
    Scheduler* scheduler = scheduler_;
    ActionManager* actions = actionManager_;
    RefGuard holdScheduler(scheduler);
    RefGuard holdActions(actions);

    scheduler->beginFrame();
    dispatchQueuedInput();
    actions->update(dt * scheduler->getTimeScale());
    scheduler->runUpdates(dt);
    scheduler->runTimers(dt);
    scheduler->runPerformedFunctions();
    scheduler->endFrame();
    if (purgeRequested_) {
        purge();
        AutoreleasePool::current().clear();
        return;
    }
    switchSceneIfNeeded();
    drawScene();
    std::vector<std::function<void()>> afterDraw;
    afterDraw.swap(afterDraw_);
    for (auto& work : afterDraw) work();
    ++totalFrames_;
    AutoreleasePool::current().clear();
}

void Director::dispatchQueuedInput() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(inputMutex_);
        batch.swap(inputQueue_);
    }
    for (auto& input : batch) input();
}

void Director::drawScene() {
    if (!renderer_) return;
    renderer_->beginFrame();
    if (runningScene_) runningScene_->visit(renderer_, AffineTransform::IDENTITY, 0);
    if (notificationNode_) notificationNode_->visit(renderer_, AffineTransform::IDENTITY, 0);
    renderer_->render();
    renderer_->endFrame();
}

// --- scenes ------------------------------------------------------------------------------

Scene* Director::getNextScene() const { return stack_.back(); }

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director: runWithScene(null) refused");
        return;
    }
    if (!stack_.empty()) {
        log("Director: runWithScene while a scene runs; replacing it instead");
        replaceScene(scene);
        return;
    }
    ended_ = false;
    purgeRequested_ = false;
    stack_.pushBack(scene);
}

void Director::removeFromStackTop() {
    Scene* top = stack_.back();
    if (!top) return;
    leaving_.pushBack(top);
    stack_.erase(stack_.size() - 1);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director: replaceScene(null) refused");
        return;
    }
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    scene->retain();  // the old top may be the only other holder of the new scene
    removeFromStackTop();
    stack_.pushBack(scene);
    scene->release();
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        log("Director: pushScene(null) refused");
        return;
    }
    stack_.pushBack(scene);
}

void Director::popScene() {
    if (stack_.empty()) {
        log("Director: popScene with no scene");
        return;
    }
    removeFromStackTop();
    if (stack_.empty()) end();
}

void Director::popToRootScene() {
    while (stack_.size() > 1) removeFromStackTop();
}

void Director::switchSceneIfNeeded() {
    Scene* next = stack_.back();
    RefVector<Scene> leaving;  // holds the leavers until every one is cleaned up
    leaving.swap(leaving_);
    std::vector<Scene*> cleaned;
    auto cleanupOnce = [&cleaned](Scene* s) {
        if (std::find(cleaned.begin(), cleaned.end(), s) != cleaned.end()) return;
        cleaned.push_back(s);
        s->cleanup();
    };
    Scene* old = nullptr;         // the reference runningScene_ had, given back below
    Scene* alreadyEntered = nullptr;
    const bool switching = next != runningScene_;
    if (switching) {
        old = runningScene_;
        auto* oldTransition = dynamic_cast<TransitionScene*>(old);
        const bool nextIsTransition = dynamic_cast<TransitionScene*>(next) != nullptr;
        // A transition shows the old scene until it ends, so that scene stays running.
        if (old && !nextIsTransition) {
            old->onExitTransitionDidStart();
            old->onExit();
            if (!stack_.contains(old)) cleanupOnce(old);
        }
        if (oldTransition) {
            Scene* out = oldTransition->getOutScene();
            if (out && out != next && !stack_.contains(out)) cleanupOnce(out);
            Scene* in = oldTransition->getInScene();
            if (in == next) {
                alreadyEntered = in;
            } else if (in && in->isRunning()) {
                in->onExit();
                if (!stack_.contains(in)) cleanupOnce(in);
            }
        }
        if (next) next->retain();
        runningScene_ = next;
        updateDispatcherRoots();
    }
    // Scenes that left the stack without running (popped while covered) go for good too;
    // a transition's out scene stays until the transition ends.
    auto* runningTransition = dynamic_cast<TransitionScene*>(runningScene_);
    for (Scene* s : leaving) {
        if (s == runningScene_ || stack_.contains(s) || s->isRunning()) continue;
        if (runningTransition && runningTransition->getOutScene() == s) continue;
        cleanupOnce(s);
    }
    leaving.clear();
    if (old) old->release();  // the old scene is freed here when nothing else holds it
    if (switching && next) {
        if (next != alreadyEntered) next->onEnter();
        next->onEnterTransitionDidFinish();
    }
}

void Director::updateDispatcherRoots() {
    eventDispatcher_->setSceneGraphRoots({runningScene_, notificationNode_});
}

void Director::setNotificationNode(Node* node) {
    if (node == notificationNode_) return;
    if (node) node->retain();
    if (notificationNode_) notificationNode_->release();
    notificationNode_ = node;
    updateDispatcherRoots();
}

void Director::end() { purgeRequested_ = true; }

void Director::purge() {
    purgeRequested_ = false;
    ended_ = true;
    // Every scene the director still knows: each exits if it runs, is cleaned up once, and is
    // released when this list goes.
    RefVector<Scene> all;
    auto add = [&all](Scene* s) {
        if (s && !all.contains(s)) all.pushBack(s);
    };
    add(runningScene_);
    if (auto* t = dynamic_cast<TransitionScene*>(runningScene_)) {
        add(t->getOutScene());
        add(t->getInScene());
    }
    for (Scene* s : stack_) add(s);
    for (Scene* s : leaving_) add(s);
    Scene* old = runningScene_;
    runningScene_ = nullptr;
    stack_.clear();
    leaving_.clear();
    if (old) old->release();
    for (Scene* s : all)
        if (s->isRunning()) {
            s->onExitTransitionDidStart();
            s->onExit();
        }
    for (Scene* s : all) s->cleanup();
    updateDispatcherRoots();
}

void Director::setInputBlockedByTransition(bool blocked) { eventDispatcher_->setEnabled(!blocked); }

void Director::reset() {
    purge();
    setNotificationNode(nullptr);
    {
        std::lock_guard<std::mutex> lock(inputMutex_);
        inputQueue_.clear();
    }
    afterDraw_.clear();
    AutoreleasePool::current().clear();
    destroyServices();
    AutoreleasePool::current().clear();
    setOpenGLView(nullptr);
    renderer_ = nullptr;
    contentScaleFactor_ = 1;
    animationInterval_ = 1.0 / 60;
    displayStats_ = false;
    animating_ = true;
    ended_ = false;
    totalFrames_ = 0;
    updateDispatcherRoots();
}

} // namespace engine
