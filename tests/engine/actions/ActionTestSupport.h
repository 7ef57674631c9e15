// Shared pieces of the action tests: a probe action that records what it is given, and a
// fixture with a running scene whose frames are stepped one 1/60 s at a time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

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

// A running scene through the headless test kit; nodes added to it are running too. frame()
// runs one whole director frame of 1/60 s (actions step in it) and counts frames from 1.
class ActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness_ = std::make_unique<engine::testing::Harness>();
        root_ = engine::Scene::create();
        harness_->runWithScene(root_);
        harness_->step();  // the scene enters
        manager_ = engine::Director::getInstance()->getActionManager();
        harness_->clearLog();
    }
    void TearDown() override { harness_.reset(); }

    // A running child of the scene.
    engine::Node* addNode() {
        engine::Node* node = engine::Node::create();
        root_->addChild(node);
        return node;
    }
    void frame() {
        ++frameNumber_;
        harness_->step();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    // Steps until no action runs on `node` any more (at most `limit` frames) and returns how
    // many frames that took.
    int framesUntilDone(engine::Node* node, int limit = 10000) {
        for (int i = 1; i <= limit; ++i) {
            frame();
            if (node->getNumberOfRunningActions() == 0) return i;
        }
        return -1;
    }
    size_t logCount() const { return harness_->logLines().size(); }

    std::unique_ptr<engine::testing::Harness> harness_;
    engine::ActionManager* manager_ = nullptr;
    engine::Scene* root_ = nullptr;
    unsigned frameNumber_ = 0;
};

} // namespace actions_test
