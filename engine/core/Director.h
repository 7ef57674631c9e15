// The director owns the frame loop, the scene stack and the engine services every node uses
// (scheduler, action manager, event dispatcher, notification centre).
//
// One frame (mainLoop), in this order:
//   1. queued input (touches, keys, accelerometer) is dispatched;
//   2. actions step;
//   3. per-frame updates run (by priority, first registered first);
//   4. timers run;
//   5. work handed over from other threads runs, in posting order;
//   6. a pending scene switch happens;
//   7. the running scene and then the notification node are drawn (when a renderer is set);
//   8. work queued for after the draw runs (render-to-texture saves and their callbacks);
//   9. the release pool drains.
// Scene calls change the stack at once; the running scene follows the top of the stack at step
// 6. A replaced or popped scene exits, is cleaned up and released, then the new top enters; a
// covered scene exits without cleanup and enters again when it is uncovered.
//
// Threads: every call is for the game thread (the one that runs mainLoop) except queueInput,
// which any thread may call, as it may Scheduler::performFunctionInGameThread.
// Ownership: the director owns its services and hands them out borrowed (they live until
// reset()); scenes on the stack, the notification node and the view are retained while set;
// the renderer is borrowed (its owner keeps it alive while it is set). Getters give borrowed
// pointers: retain one to keep it past the frame.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Node;
class NotificationCenter;
class Renderer;
class Scene;
class Scheduler;

class Director {
public:
    // The one director (never destroyed). Game thread.
    static Director* getInstance();

    // Borrowed; replaced by reset(). Game thread.
    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }
    NotificationCenter* getNotificationCenter() const { return notificationCenter_; }

    // --- the view -------------------------------------------------------------------------
    // Borrowed. Game thread.
    GLView* getOpenGLView() const { return glView_; }
    // Retains the new view and releases the old one; null drops it. Game thread.
    void setOpenGLView(GLView* view);
    // The design size (640 x 960 until a view with another design resolution is set).
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // View pixels (origin top-left) to design units (origin bottom-left), and back.
    Vec2 convertToGL(const Vec2& viewPoint) const;
    Vec2 convertToUI(const Vec2& glPoint) const;
    // Pixels of a picture per design unit: a sprite's content size is its pixels / factor.
    float getContentScaleFactor() const { return contentScaleFactor_; }
    void setContentScaleFactor(float factor);
    // Passthrough to the file search paths.
    void addSearchPath(const std::string& path);
    void setSearchPaths(const std::vector<std::string>& paths);

    // --- the frame loop -------------------------------------------------------------------
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    // A stopped loop runs no frames: game time (scheduler time) stands still.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // One frame of the animation interval (or of `dt`). Game thread; the frame holds its own
    // references to the services, so a reset() inside a callback is safe.
    void mainLoop();
    void mainLoop(float dt);
    unsigned getTotalFrames() const { return totalFrames_; }
    // The renderer frames draw into; null skips drawing (headless logic runs). Borrowed: the
    // caller keeps it alive while it is set. Game thread.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    // Queued from any thread (thread-safe); dispatched on the game thread at the start of the
    // next frame, in order. The function is moved in and destroyed on the game thread.
    void queueInput(std::function<void()> input);
    // Runs after this frame's draw (render-to-texture saves and their callbacks). Game thread.
    void runAfterDraw(std::function<void()> work);

    // --- scenes ---------------------------------------------------------------------------
    // Game thread, callbacks included. The stack retains each scene pushed on it and releases it
    // when it leaves (after its exit and cleanup); a factory's scene may be passed straight in.
    void runWithScene(Scene* scene);
    // Null is refused with a log line.
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // Popping the last scene ends the application.
    void popScene();
    void popToRootScene();
    // Borrowed; it may be null before the first switch.
    Scene* getRunningScene() const { return runningScene_; }
    // The scene the next switch lands on (the top of the stack).
    Scene* getNextScene() const;
    size_t getStackDepth() const { return stack_.size(); }
    size_t getSceneCount() const { return stack_.size(); }
    const RefVector<Scene>& getSceneStack() const { return stack_; }
    bool isSendCleanupToScene() const { return true; }

    // Drawn after the running scene, kept across scene changes, never entered by the engine.
    // Retained while set (the old one is released). Game thread.
    void setNotificationNode(Node* node);
    Node* getNotificationNode() const { return notificationNode_; }

    // Ends the application at the end of the current frame: scenes exit and are cleaned up.
    // Game thread.
    void end();
    bool isEnded() const { return ended_; }

    // Back to a fresh state (tests): scenes and the notification node go, services are new,
    // the view and renderer are dropped, the pool drains, the loop runs. Game thread; every
    // service pointer handed out before is stale afterwards.
    void reset();

    // Input is ignored while a transition runs.
    void setInputBlockedByTransition(bool blocked);

private:
    Director();
    ~Director() = delete;
    void createServices();
    void destroyServices();
    void dispatchQueuedInput();
    void switchSceneIfNeeded();
    void drawScene();
    void purge();
    void updateDispatcherRoots();
    void removeFromStackTop();

    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    EventDispatcher* eventDispatcher_ = nullptr;
    NotificationCenter* notificationCenter_ = nullptr;

    GLView* glView_ = nullptr;
    Renderer* renderer_ = nullptr;
    float contentScaleFactor_ = 1;
    double animationInterval_ = 1.0 / 60;
    bool displayStats_ = false;
    bool animating_ = true;
    bool ended_ = false;
    bool purgeRequested_ = false;
    unsigned totalFrames_ = 0;

    RefVector<Scene> stack_;
    RefVector<Scene> leaving_;  // left the stack since the last switch
    Scene* runningScene_ = nullptr;
    Node* notificationNode_ = nullptr;

    std::mutex inputMutex_;
    std::deque<std::function<void()>> inputQueue_;
    std::vector<std::function<void()>> afterDraw_;
};

} // namespace engine
