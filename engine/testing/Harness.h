// The headless test kit: one object per test that drives the real director.
//
//   engine::testing::Harness h;            // fresh director, 640 x 960, seeded, clock set
//   h.runWithScene(MyScene::scene());
//   h.step(12);                            // twelve frames of 1/60 s
//   h.tap({320, 480});                     // down and up at a design point (two frames)
//   EXPECT_TRUE(h.findSpriteByFile("ui/ok.png"));
//   EXPECT_TRUE(h.logContains("saved"));
//
// On construction: the director is reset with a view of the chosen frame size and design
// resolution, the content scale factor is set, a fresh writable directory is made (FileUtils
// and the key-value store point at it), the random source is seeded, the wall clock is set,
// log lines are captured, notifications and message boxes are recorded, and a recording
// renderer is installed. On destruction everything is put back and the directory removed.
// Input helpers queue the input and run one frame, so its effects are visible on return.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/testing/LogCapture.h"
#include "engine/core/EventKeyboard.h"
#include "engine/testing/RecordingRenderer.h"

namespace engine {
class Application;
class Director;
class Node;
class Ref;
class Scene;
class Sprite;
} // namespace engine

namespace engine::testing {

class Harness {
public:
    struct Options {
        Size frameSize{640, 960};
        Size designSize{640, 960};
        float contentScaleFactor = 1;
        uint64_t seed = 12345;
        int64_t clockSeconds = 1700000000;  // a fixed wall-clock start
        bool clockFollowsFrames = true;     // each frame moves the wall clock by its step
        bool echoLog = false;               // also print captured lines to stderr
    };
    static constexpr float kFrame = 1.0f / 60;

    Harness();
    explicit Harness(const Options& options);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Director* director() const;
    RecordingRenderer& renderer() { return renderer_; }

    // --- application ----------------------------------------------------------------------
    // GL attributes, then finish-launching; returns what launch returned. Runs no frame.
    bool launch(Application& app);
    void enterBackground(Application& app);
    void enterForeground(Application& app);

    // --- scenes and frames ----------------------------------------------------------------
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* runningScene() const;
    size_t stackDepth() const;
    // Frames of 1/60 s.
    void step(int frames = 1);
    // As many frames as fit in `seconds` (rounded to the nearest frame).
    void stepSeconds(float seconds);
    // Steps until `done` holds or `maxFrames` ran; returns whether it held.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 600);
    // Frames of the director counted so far, the one in progress included: inside a callback
    // of the Nth frame (and after it, until the next one starts) this reads N.
    unsigned frames() const;
    // Game time: frames run times 1/60 s.
    double gameTime() const { return framesRun_ * static_cast<double>(kFrame); }
    void advanceClock(double seconds);
    // Work on the game thread's next frame, as another thread would hand it over.
    void postFromOtherThread(std::function<void()> work);

    // --- input (each runs one frame) -------------------------------------------------------
    void touchDown(const Vec2& designPoint, int id = 0);
    void touchMove(const Vec2& designPoint, int id = 0);
    void touchUp(const Vec2& designPoint, int id = 0);
    void touchCancel(const Vec2& designPoint, int id = 0);
    // Down and up at one point.
    void tap(const Vec2& designPoint, int id = 0);
    // Down at the world centre of a node's content, then up.
    void tapNode(const Node* node);
    // Down at `from`, `moves` moves along the line, up at `to`.
    void drag(const Vec2& from, const Vec2& to, int moves = 5, int id = 0);
    void keyDown(EventKeyboard::KeyCode code);
    void keyUp(EventKeyboard::KeyCode code);
    // The device back key, pressed and released.
    void pressBack();
    // One accelerometer sample (g); dropped when the accelerometer is off, as on a device.
    void tilt(double x, double y, double z);
    // Design point to view pixels for the current view.
    Vec2 toView(const Vec2& designPoint) const;

    // --- finders (over the running scene, then the notification node) ----------------------
    Node* findByTag(int tag, Node* root = nullptr) const;
    Node* findByName(const std::string& name, Node* root = nullptr) const;
    Sprite* findSpriteByFile(const std::string& file, Node* root = nullptr) const;
    std::vector<Sprite*> findSpritesByFile(const std::string& file, Node* root = nullptr) const;
    // Every node, depth first in draw order, for which `match` holds.
    std::vector<Node*> findAll(const std::function<bool(Node*)>& match, Node* root = nullptr) const;
    template <typename T>
    T* findFirst(Node* root = nullptr) const {
        auto all = findAll([](Node* n) { return dynamic_cast<T*>(n) != nullptr; }, root);
        return all.empty() ? nullptr : dynamic_cast<T*>(all.front());
    }
    // Running, and it and every ancestor visible.
    static bool isShown(const Node* node);
    // World centre of a node's content rectangle.
    static Vec2 worldCenter(const Node* node);

    // --- records --------------------------------------------------------------------------
    std::vector<LogLine> logLines() const;
    bool logContains(const std::string& text) const;
    size_t logCount(const std::string& text) const;
    void clearLog();
    const std::vector<std::string>& notifications() const { return notifications_; }
    void clearNotifications() { notifications_.clear(); }
    // Always ends in "/".
    const std::string& writablePath() const { return writablePath_; }

    // --- what the director holds now (to show a screen left nothing behind) ---------------
    // Live timers of every target, per-frame updates, running actions, event listeners.
    size_t timerCount() const;
    size_t updateCount() const;
    size_t actionCount() const;
    size_t listenerCount() const;

private:
    void touch(int phase, const Vec2& designPoint, int id);

    Options options_;
    RecordingRenderer renderer_;
    std::string writablePath_;
    std::vector<std::string> savedSearchPaths_;
    std::string savedWritablePath_;
    LogCapture log_;
    std::vector<std::string> notifications_;
    uint64_t framesRun_ = 0;
    bool inFrame_ = false;  // inside the director's frame that step() runs
};

} // namespace engine::testing
