// Frame timing of actions: first step at progress 0, one dt per later step, the end on the
// step where the elapsed time reaches the duration, and composites that hand over between
// their steps inside one frame.
#include <cmath>

#include "ActionTestSupport.h"
#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionRotate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"

using namespace engine;
using actions_test::Probe;

namespace {

class TimingTest : public actions_test::ActionsTest {
protected:
    // Frames (from 1) on which `name` got an update, with the progress it got.
    std::vector<std::pair<unsigned, float>> updatesOf(const std::string& name) const {
        std::vector<std::pair<unsigned, float>> out;
        for (const auto& e : events_) {
            if (e.name == name && e.progress >= 0) out.emplace_back(e.frame, e.progress);
        }
        return out;
    }
    Probe* probe(float duration, const std::string& name) {
        return Probe::create(duration, &events_, name, &frameNumber_);
    }
    CallFunc* marker(const std::string& name) {
        return CallFunc::create([this, name] { events_.push_back({name, 1, frameNumber_}); });
    }

    std::vector<Probe::Event> events_;
};

struct DurationCase {
    float seconds;
    unsigned framesAfterFirst;
};

TEST_F(TimingTest, ActionEndsOnTheFrameItsDurationIsReached) {
    const DurationCase cases[] = {{0.2f, 12}, {0.05f, 3}, {0.1f, 6},   {0.3f, 18},  {0.5f, 30},
                                  {1.0f, 60}, {1.45f, 87}, {2.6f, 156}, {45.0f, 2700}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        events_.clear();
        Node* node = addNode();
        node->runAction(probe(c.seconds, "p"));
        unsigned started = frameNumber_ + 1;
        framesUntilDone(node);
        auto updates = updatesOf("p");
        ASSERT_EQ(updates.size(), c.framesAfterFirst + 1);
        EXPECT_EQ(updates.front().first, started);
        EXPECT_EQ(updates.front().second, 0.0f);
        EXPECT_EQ(updates.back().first, started + c.framesAfterFirst);
        EXPECT_EQ(updates.back().second, 1.0f);
        // Each step in between adds one frame's worth of progress.
        for (size_t i = 1; i + 1 < updates.size(); ++i) {
            EXPECT_NEAR(updates[i].second, float(i) / float(c.framesAfterFirst), 1e-4f);
        }
    }
}

// A device's measured frame time may come out a hair short of the nominal step; the end is
// still the frame on which the counted time reaches the duration within the tolerance.
TEST_F(TimingTest, FramesAHairShortStillEndOnTheCountedFrame) {
    const struct {
        float seconds;
        float dt;
        unsigned framesAfterFirst;
    } cases[] = {{0.2f, 0.0166666f, 12}, {0.5f, 0.0166666f, 30}, {1.0f, 0.0333333f, 30}, {0.3f, 0.0999999f, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.seconds << " s in steps of " << c.dt);
        events_.clear();
        Node* node = addNode();
        node->runAction(probe(c.seconds, "p"));
        manager_->update(c.dt);  // the first step shows progress 0
        unsigned steps = 0;
        while (node->getNumberOfRunningActions() > 0 && steps < 1000) {
            manager_->update(c.dt);
            ++steps;
        }
        EXPECT_EQ(steps, c.framesAfterFirst);
        ASSERT_FALSE(updatesOf("p").empty());
        EXPECT_EQ(updatesOf("p").back().second, 1.0f);
    }
}

TEST_F(TimingTest, ZeroLengthActionFinishesOnItsFirstStep) {
    Node* node = addNode();
    node->runAction(probe(0, "p"));
    EXPECT_EQ(framesUntilDone(node), 1);
    ASSERT_EQ(updatesOf("p").size(), 1u);
    EXPECT_EQ(updatesOf("p")[0].second, 1.0f);
}

struct Landing {
    Vec2 from, to;
    float seconds;
};

TEST_F(TimingTest, MoveToLandsExactlyOnItsTarget) {
    const Landing cases[] = {
        {{0.1f, 0.2f}, {0.3f, 0.7f}, 0.2f},
        {{-123.456f, 789.012f}, {987.654f, -0.001f}, 0.35f},
        {{1000000.3f, 3.3f}, {0.7f, 1e-7f}, 1.0f},
        {{5, 5}, {5, 5}, 0.1f},
        {{0, 0}, {320.5f, 480.25f}, 0},
    };
    for (const auto& c : cases) {
        Node* node = addNode();
        node->setPosition(c.from);
        node->runAction(MoveTo::create(c.seconds, c.to));
        framesUntilDone(node);
        EXPECT_EQ(node->getPosition(), c.to) << c.to.x << "," << c.to.y;
    }
}

TEST_F(TimingTest, SequenceHandsOverInsideTheFrameAStepEnds) {
    Node* node = addNode();
    node->runAction(Sequence::create(marker("start"), probe(0.2f, "a"), marker("between"),
                                     probe(0.1f, "b"), marker("end"), nullptr));
    EXPECT_EQ(framesUntilDone(node), 19);

    auto a = updatesOf("a");
    auto b = updatesOf("b");
    EXPECT_EQ(updatesOf("start").at(0).first, 1u);
    EXPECT_EQ(a.front(), std::make_pair(1u, 0.0f));
    EXPECT_EQ(a.back(), std::make_pair(13u, 1.0f));
    EXPECT_EQ(updatesOf("between").at(0).first, 13u);
    EXPECT_EQ(b.front(), std::make_pair(13u, 0.0f));
    EXPECT_EQ(b.back(), std::make_pair(19u, 1.0f));
    EXPECT_EQ(updatesOf("end").at(0).first, 19u);
}

TEST_F(TimingTest, SequenceOfInstantsRunsInOneFrame) {
    Node* node = addNode();
    node->setRotation(-90);
    // A zero-length turn followed by its callback: both in the first frame.
    node->runAction(Sequence::create(RotateTo::create(0, -90), marker("poured"), nullptr));
    EXPECT_EQ(framesUntilDone(node), 1);
    EXPECT_EQ(updatesOf("poured").at(0).first, 1u);
    EXPECT_EQ(node->getRotation(), -90);
}

TEST_F(TimingTest, SpawnEndsEachStepOnItsOwnFrame) {
    Node* node = addNode();
    node->runAction(Sequence::create(Spawn::create(probe(0.2f, "long"), probe(0.1f, "short"), nullptr),
                                     marker("after"), nullptr));
    EXPECT_EQ(framesUntilDone(node), 13);
    EXPECT_EQ(updatesOf("short").back(), std::make_pair(7u, 1.0f));
    EXPECT_EQ(updatesOf("short").size(), 7u);  // no updates after its end
    EXPECT_EQ(updatesOf("long").back(), std::make_pair(13u, 1.0f));
    EXPECT_EQ(updatesOf("after").at(0).first, 13u);
}

TEST_F(TimingTest, RepeatStartsEachRunInTheFrameThePreviousEnds) {
    Node* node = addNode();
    node->runAction(Repeat::create(Sequence::create(probe(0.1f, "p"), marker("lap"), nullptr), 3));
    EXPECT_EQ(framesUntilDone(node), 19);

    std::vector<unsigned> laps, starts;
    for (const auto& e : events_) {
        if (e.name == "lap") laps.push_back(e.frame);
        if (e.name == "p" && e.progress == 0) starts.push_back(e.frame);
    }
    EXPECT_EQ(laps, (std::vector<unsigned>{7, 13, 19}));
    EXPECT_EQ(starts, (std::vector<unsigned>{1, 7, 13}));
}

TEST_F(TimingTest, RepeatForeverKeepsItsCycleWithoutDrift) {
    // The hint marker's blink: in 0.3 s, wait 0.1 s, out 0.5 s, wait 0.1 s, forever.
    Node* node = addNode();
    node->setOpacity(0);
    node->runAction(RepeatForever::create(Sequence::create(FadeIn::create(0.3f), DelayTime::create(0.1f),
                                                           FadeOut::create(0.5f), DelayTime::create(0.1f),
                                                           nullptr)));
    frame();  // the first step: progress 0 of the first cycle
    for (int cycle = 0; cycle < 50; ++cycle) {
        SCOPED_TRACE(cycle);
        frames(18);
        EXPECT_EQ(node->getOpacity(), 255);  // fully visible 0.3 s into the cycle
        frames(6 + 29);
        EXPECT_GT(node->getOpacity(), 0);  // one frame before the fade-out ends
        frames(1);
        EXPECT_EQ(node->getOpacity(), 0);
        frames(6);  // the cycle's end; the next starts in this frame at opacity 0
        EXPECT_EQ(node->getOpacity(), 0);
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(TimingTest, RepeatForeverOfAZeroLengthStepRunsOncePerFrame) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }), nullptr)));
    frames(5);
    EXPECT_EQ(calls, 5);
}

TEST_F(TimingTest, AFrameLongerThanSeveralRunsFinishesThemAll) {
    Node* node = addNode();
    int laps = 0;
    node->runAction(Sequence::create(
        Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++laps; }), nullptr), 4),
        marker("done"), nullptr));
    manager_->update(0);     // first step
    manager_->update(0.25f); // two runs end inside this frame
    EXPECT_EQ(laps, 2);
    manager_->update(1.0f);
    EXPECT_EQ(laps, 4);
    EXPECT_EQ(updatesOf("done").size(), 1u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

} // namespace
