// One frame of a 2,000-node scene with 500 running actions, without drawing: the cost of the
// frame loop itself (input, actions, updates, timers, switch, pool). Reported per node and per
// action; the goal is well under 1 ms a frame.
#include <benchmark/benchmark.h>

#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionRotate.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

namespace {

using namespace engine;

constexpr int kNodes = 2000;
constexpr int kActions = 500;
constexpr int kLayers = 20;

void BM_FrameWithoutDrawing(benchmark::State& state) {
    engine::testing::Harness h;
    Director* d = Director::getInstance();
    d->setRenderer(nullptr);
    Scene* scene = Scene::create();
    int made = 0, running = 0;
    for (int l = 0; l < kLayers; ++l) {
        Layer* layer = Layer::create();
        scene->addChild(layer, l);
        ++made;
        for (int i = 0; made < kNodes && i < kNodes / kLayers - 1; ++i, ++made) {
            Node* n = Node::create();
            n->setContentSize(Size(10, 10));
            n->setPosition(static_cast<float>(i * 3), static_cast<float>(l * 40));
            layer->addChild(n, i % 3);
            if (running < kActions) {
                auto* move = MoveBy::create(1, Vec2(10, 0));
                n->runAction(RepeatForever::create(Sequence::create(move, move->reverse(), nullptr)));
                if (running + 1 < kActions && i % 2 == 0) {
                    n->runAction(RepeatForever::create(RotateBy::create(2, 360)));
                    ++running;
                }
                ++running;
            }
        }
    }
    h.runWithScene(scene);
    h.step();
    for (auto _ : state) d->mainLoop(1.0f / 60);
    state.counters["nodes"] = made + 1;
    state.counters["actions"] = running;
    state.counters["per_node"] = benchmark::Counter(made + 1, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
    state.counters["per_action"] = benchmark::Counter(running, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithoutDrawing)->Unit(benchmark::kMicrosecond);

} // namespace
