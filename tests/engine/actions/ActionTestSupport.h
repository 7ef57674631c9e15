// Shared pieces of the action tests: a probe action that records what it is given, and a
// fixture with a running root node whose actions are stepped one 1/60 s frame at a time
// through the director's action manager.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"

namespace actions_test {

inline constexpr float kFrame = 1.0f / 60;

// An interval action that records each progress it was given and each stop, in a shared list,
// so tests can see frame by frame what a composite did with its children.
class Probe : public engine::ActionInterval {
public:
    struct Event {
        std::string name;
        float progress;  // -1 for a stop
        unsigned frame;
    };

    static Probe* create(float duration, std::vector<Event>* events, std::string name = "probe",
                         const unsigned* frame = nullptr) {
        auto* probe = new Probe();
        probe->initWithDuration(duration);
        probe->events_ = events;
        probe->name_ = std::move(name);
        probe->frame_ = frame;
        probe->autorelease();
        return probe;
    }
    void update(float progress) override {
        events_->push_back({name_, progress, frame_ ? *frame_ : 0u});
    }
    void stop() override {
        events_->push_back({name_, -1, frame_ ? *frame_ : 0u});
        ActionInterval::stop();
    }
    Probe* clone() const override { return create(duration_, events_, name_, frame_); }
    Probe* reverse() const override { return create(duration_, events_, name_ + "'", frame_); }

private:
    std::vector<Event>* events_ = nullptr;
    std::string name_;
    const unsigned* frame_ = nullptr;
};

// A running root node; nodes added to it are running too. frame() steps the director's
// action manager once and counts frames from 1.
class ActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousSink_ = engine::setLogSink([this](const engine::LogLine& line) { logLines_.push_back(line.text); });
        manager_ = engine::Director::getInstance()->getActionManager();
        root_ = engine::Node::create();
        root_->retain();
        root_->onEnter();
    }
    void TearDown() override {
        root_->onExit();
        root_->cleanup();
        root_->removeAllChildrenWithCleanup(true);
        root_->release();
        manager_->removeAllActions();
        engine::AutoreleasePool::current().clear();
        engine::setLogSink(previousSink_);
    }

    // A running child of the root.
    engine::Node* addNode() {
        engine::Node* node = engine::Node::create();
        root_->addChild(node);
        return node;
    }
    void frame() {
        ++frameNumber_;
        manager_->update(kFrame);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    // Steps until the action is no longer running on `node` (at most `limit` frames) and
    // returns how many frames that took.
    int framesUntilDone(engine::Node* node, int limit = 10000) {
        for (int i = 1; i <= limit; ++i) {
            frame();
            if (node->getNumberOfRunningActions() == 0) return i;
        }
        return -1;
    }

    engine::ActionManager* manager_ = nullptr;
    engine::Node* root_ = nullptr;
    unsigned frameNumber_ = 0;
    std::vector<std::string> logLines_;
    engine::LogSink previousSink_;
};

} // namespace actions_test
