// Cost of the action step: one frame of the action manager over many running actions, and
// the churn of short actions that are run and finish every frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionRotate.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

// A typical mix: looping moves, pulsing scales, blinking fades and spinning rotations.
Action* mixedAction(int i) {
    switch (i % 4) {
    case 0:
        return RepeatForever::create(Sequence::create(MoveBy::create(0.6f, Vec2(40, 0)),
                                                      MoveBy::create(0.6f, Vec2(-40, 0)), nullptr));
    case 1:
        return RepeatForever::create(Sequence::create(ScaleTo::create(0.3f, 1.2f), ScaleTo::create(0.3f, 1.0f), nullptr));
    case 2:
        return RepeatForever::create(Sequence::create(FadeIn::create(0.3f), DelayTime::create(0.1f),
                                                      FadeOut::create(0.5f), DelayTime::create(0.1f), nullptr));
    default:
        return RepeatForever::create(RotateBy::create(2.0f, 360));
    }
}

void BM_StepRunningActions(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ActionManager* manager = new ActionManager();
    std::vector<Node*> nodes;
    for (int i = 0; i < count; ++i) {
        Node* node = Node::create();
        node->retain();
        nodes.push_back(node);
        manager->addAction(mixedAction(i), node, false);
    }
    AutoreleasePool::current().clear();
    for (auto _ : state) manager->update(kFrame);
    state.counters["ns_per_action"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
    manager->removeAllActions();
    manager->release();
    for (Node* node : nodes) node->release();
}
BENCHMARK(BM_StepRunningActions)->Arg(500)->Arg(2000);

void BM_RunAndFinishShortActions(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ActionManager* manager = new ActionManager();
    std::vector<Node*> nodes;
    for (int i = 0; i < count; ++i) {
        Node* node = Node::create();
        node->retain();
        nodes.push_back(node);
    }
    int calls = 0;
    for (auto _ : state) {
        for (Node* node : nodes) {
            manager->addAction(Sequence::create(MoveBy::create(0, Vec2(1, 0)), CallFunc::create([&calls] { ++calls; }),
                                                nullptr),
                               node, false);
        }
        manager->update(kFrame);
        AutoreleasePool::current().clear();
    }
    benchmark::DoNotOptimize(calls);
    state.counters["ns_per_action"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
    manager->release();
    for (Node* node : nodes) node->release();
}
BENCHMARK(BM_RunAndFinishShortActions)->Arg(500);

} // namespace
