#include "engine/testing/Harness.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Application.h"
#include "engine/core/Configuration.h"
#include "engine/core/Device.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventAcceleration.h"
#include "engine/core/GLView.h"
#include "engine/core/MessageBox.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace engine::testing {

namespace {

std::string makeFreshDirectory() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/lqt-test-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        std::perror("Harness: mkdtemp");
        std::abort();
    }
    return std::string(buffer.data()) + "/";
}

void collect(Node* node, const std::function<bool(Node*)>& match, std::vector<Node*>& out) {
    if (!node) return;
    // A snapshot: `match` is the caller's code and may change the tree.
    const RefVector<Node> children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) collect(children.at(i), match, out);
    if (match(node)) out.push_back(node);
    for (; i < children.size(); ++i) collect(children.at(i), match, out);
}

} // namespace

Harness::Harness() : Harness(Options()) {}

Harness::Harness(const Options& options) : options_(options), log_(options.echoLog) {

    Director* d = Director::getInstance();
    d->reset();
    GLView* view = GLView::create("headless");
    view->setFrameSize(options.frameSize.width, options.frameSize.height);
    view->setDesignResolutionSize(options.designSize.width, options.designSize.height, ResolutionPolicy::SHOW_ALL);
    d->setOpenGLView(view);
    d->setContentScaleFactor(options.contentScaleFactor);
    d->setRenderer(&renderer_);
    d->getNotificationCenter()->setPostHook([this](const std::string& name, Ref*) { notifications_.push_back(name); });

    Random::instance().seed(options.seed);
    Clock::instance().set(options.clockSeconds);
    Device::reset();
    Configuration::getInstance()->reset();
    Application::resetPlatformForTesting();
    MessageBoxRecord::clear();

    FileUtils* files = FileUtils::getInstance();
    savedSearchPaths_ = files->getSearchPaths();
    savedWritablePath_ = files->getWritablePath();
    writablePath_ = makeFreshDirectory();
    files->setWritablePath(writablePath_);
    UserDefault::getInstance()->reload();
    TextureCache::getInstance()->removeAllTextures();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
}

Harness::~Harness() {
    Director* d = Director::getInstance();
    d->reset();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    AutoreleasePool::current().clear();

    FileUtils* files = FileUtils::getInstance();
    files->setSearchPaths(savedSearchPaths_);
    files->setWritablePath(savedWritablePath_);
    UserDefault::getInstance()->reload();
    std::error_code ignored;
    std::filesystem::remove_all(writablePath_, ignored);

    Clock::instance().useSystemClock();
    Device::reset();
    Configuration::getInstance()->reset();
    Application::resetPlatformForTesting();
    MessageBoxRecord::clear();
}

Director* Harness::director() const { return Director::getInstance(); }

// --- application -------------------------------------------------------------------------

bool Harness::launch(Application& app) {
    app.initGLContextAttrs();
    return app.applicationDidFinishLaunching();
}

void Harness::enterBackground(Application& app) { app.applicationDidEnterBackground(); }
void Harness::enterForeground(Application& app) { app.applicationWillEnterForeground(); }

// --- scenes and frames -------------------------------------------------------------------

void Harness::runWithScene(Scene* scene) { director()->runWithScene(scene); }
void Harness::replaceScene(Scene* scene) { director()->replaceScene(scene); }
void Harness::pushScene(Scene* scene) { director()->pushScene(scene); }
void Harness::popScene() { director()->popScene(); }
Scene* Harness::runningScene() const { return director()->getRunningScene(); }
size_t Harness::stackDepth() const { return director()->getStackDepth(); }
unsigned Harness::frames() const { return director()->getTotalFrames() + (inFrame_ ? 1 : 0); }

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (options_.clockFollowsFrames) Clock::instance().advance(kFrame);
        inFrame_ = true;
        director()->mainLoop(kFrame);
        inFrame_ = false;
        ++framesRun_;
    }
}

void Harness::stepSeconds(float seconds) { step(static_cast<int>(std::lround(seconds / kFrame))); }

bool Harness::stepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        step();
    }
    return done();
}

void Harness::advanceClock(double seconds) { Clock::instance().advance(seconds); }

void Harness::postFromOtherThread(std::function<void()> work) {
    director()->getScheduler()->performFunctionInGameThread(std::move(work));
}

// --- input -------------------------------------------------------------------------------

Vec2 Harness::toView(const Vec2& designPoint) const { return director()->convertToUI(designPoint); }

void Harness::touch(int phase, const Vec2& designPoint, int id) {
    GLView* view = director()->getOpenGLView();
    if (!view) return;
    const Vec2 v = toView(designPoint);
    const int ids[] = {id};
    const float xs[] = {v.x};
    const float ys[] = {v.y};
    switch (phase) {
    case 0: view->handleTouchesBegin(1, ids, xs, ys); break;
    case 1: view->handleTouchesMove(1, ids, xs, ys); break;
    case 2: view->handleTouchesEnd(1, ids, xs, ys); break;
    default: view->handleTouchesCancel(1, ids, xs, ys); break;
    }
    step();
}

void Harness::touchDown(const Vec2& p, int id) { touch(0, p, id); }
void Harness::touchMove(const Vec2& p, int id) { touch(1, p, id); }
void Harness::touchUp(const Vec2& p, int id) { touch(2, p, id); }
void Harness::touchCancel(const Vec2& p, int id) { touch(3, p, id); }

void Harness::tap(const Vec2& p, int id) {
    touchDown(p, id);
    touchUp(p, id);
}

void Harness::tapNode(const Node* node) {
    if (!node) return;
    tap(worldCenter(node));
}

void Harness::drag(const Vec2& from, const Vec2& to, int moves, int id) {
    touchDown(from, id);
    for (int i = 1; i <= moves; ++i) touchMove(from + (to - from) * (static_cast<float>(i) / moves), id);
    touchUp(to, id);
}

void Harness::keyDown(EventKeyboard::KeyCode code) {
    if (GLView* view = director()->getOpenGLView()) view->handleKeyEvent(code, true);
    step();
}

void Harness::keyUp(EventKeyboard::KeyCode code) {
    if (GLView* view = director()->getOpenGLView()) view->handleKeyEvent(code, false);
    step();
}

void Harness::pressBack() {
    keyDown(EventKeyboard::KeyCode::KEY_BACK);
    keyUp(EventKeyboard::KeyCode::KEY_BACK);
}

void Harness::tilt(double x, double y, double z) {
    Acceleration sample{x, y, z, gameTime()};
    Device::queueAcceleration(sample);
    step();
}

// --- finders -----------------------------------------------------------------------------

std::vector<Node*> Harness::findAll(const std::function<bool(Node*)>& match, Node* root) const {
    std::vector<Node*> out;
    if (root) {
        collect(root, match, out);
    } else {
        collect(director()->getRunningScene(), match, out);
        collect(director()->getNotificationNode(), match, out);
    }
    return out;
}

Node* Harness::findByTag(int tag, Node* root) const {
    auto all = findAll([tag](Node* n) { return n->getTag() == tag; }, root);
    return all.empty() ? nullptr : all.front();
}

Node* Harness::findByName(const std::string& name, Node* root) const {
    auto all = findAll([&name](Node* n) { return n->getName() == name; }, root);
    return all.empty() ? nullptr : all.front();
}

std::vector<Sprite*> Harness::findSpritesByFile(const std::string& file, Node* root) const {
    std::vector<Sprite*> sprites;
    for (Node* n : findAll(
             [&file](Node* n) {
                 auto* s = dynamic_cast<Sprite*>(n);
                 return s && s->isShowingFile(file);
             },
             root))
        sprites.push_back(static_cast<Sprite*>(n));
    return sprites;
}

Sprite* Harness::findSpriteByFile(const std::string& file, Node* root) const {
    auto sprites = findSpritesByFile(file, root);
    return sprites.empty() ? nullptr : sprites.front();
}

bool Harness::isShown(const Node* node) {
    if (!node || !node->isRunning()) return false;
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

Vec2 Harness::worldCenter(const Node* node) {
    const Size& size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

// --- records -----------------------------------------------------------------------------

std::vector<LogLine> Harness::logLines() const { return log_.lines(); }

bool Harness::logContains(const std::string& text) const { return log_.contains(text); }

size_t Harness::logCount(const std::string& text) const { return log_.count(text); }

size_t Harness::timerCount() const { return director()->getScheduler()->timerCount(); }
size_t Harness::updateCount() const { return director()->getScheduler()->updateCount(); }
size_t Harness::actionCount() const { return director()->getActionManager()->getNumberOfRunningActions(); }
size_t Harness::listenerCount() const { return director()->getEventDispatcher()->listenerCount(); }

void Harness::clearLog() { log_.clear(); }

} // namespace engine::testing
