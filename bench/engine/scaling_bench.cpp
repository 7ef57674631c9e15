// How the engine's costs grow with the size of the scene: each row runs at 2,000, 20,000 and
// 200,000 nodes and reports the cost per node (per_node, seconds). A row that scales linearly
// keeps its per-node cost; one that walks everything per node grows with n.
//
// Rows: stopping every node's actions one node at a time; unscheduling every node's update and
// timer one node at a time; removing all children (animated and updating) with cleanup;
// removing a layer whose children carry touch listeners; one tap (down and up, two frames) with
// 200 listeners in the scene; one full frame with the tree walked by a renderer that draws
// nothing; and replacing a scene of animated, updating nodes with listeners by an empty one.
// Each measured step gets a freshly built scene (building it is not timed). Times are the
// thread's own CPU time: the machine is shared, and time spent waiting for a core is not the
// engine's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionRotate.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "tests/support/ThreadClock.h"

namespace {

using namespace engine;
using testkit::threadSeconds;

constexpr int kChildrenPerLayer = 1000;
constexpr int kTapListeners = 200;

// Walks the tree like a real frame and throws the commands away.
class DrawNothingRenderer : public Renderer {
protected:
    void drawQuad(const QuadCommand&) override {}
};

struct Looks {
    bool actions = false;
    bool updates = false;
    bool timers = false;
    bool listeners = false;
};

void addTouchListener(Node* node) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return false; };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}

class Bare : public Node {
public:
    static Bare* create() { return createWithInit<Bare>(); }
    void update(float) override { ++updates; }
    int updates = 0;
};

// A running scene of `n` nodes: layers of up to 1,000 children, each child as `looks` says.
// Returns the nodes (layers first).
std::vector<Node*> buildScene(engine::testing::Harness& h, Scene* scene, int n, Looks looks,
                              Layer** onlyLayer = nullptr) {
    std::vector<Node*> nodes;
    nodes.reserve(static_cast<size_t>(n));
    Layer* layer = nullptr;
    for (int i = 0; i < n; ++i) {
        if (!layer || (!onlyLayer && layer->getChildrenCount() >= kChildrenPerLayer)) {
            layer = Layer::create();
            scene->addChild(layer);
            if (onlyLayer) *onlyLayer = layer;
        }
        Node* node = Bare::create();
        node->setContentSize(Size(10, 10));
        node->setPosition(static_cast<float>(i % 640), static_cast<float>(i % 960));
        layer->addChild(node, i % 3);
        if (looks.actions) node->runAction(RepeatForever::create(RotateBy::create(2, 360)));
        if (looks.updates) node->scheduleUpdate();
        if (looks.timers) node->schedule([](float) {}, 0.5f, "tick");
        if (looks.listeners) addTouchListener(node);
        nodes.push_back(node);
    }
    if (!h.runningScene()) h.runWithScene(scene);
    h.step();  // enter, and drain the factories' pool
    return nodes;
}

void setPerNode(benchmark::State& state, int n) {
    state.counters["nodes"] = n;
    state.counters["per_node"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Runs `measure` on a fresh scene built by `build` once per iteration, timing only `measure`.
template <typename Build, typename Measure>
void timeOnFreshScenes(benchmark::State& state, Build build, Measure measure) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::testing::Harness h;
        Director::getInstance()->setRenderer(nullptr);
        auto built = build(h, n);
        const double start = threadSeconds();
        measure(h, built);
        state.SetIterationTime(threadSeconds() - start);
    }
    setPerNode(state, n);
}

void BM_StopAllActionsPerNode(benchmark::State& state) {
    timeOnFreshScenes(
        state, [](auto& h, int n) { return buildScene(h, Scene::create(), n, {.actions = true}); },
        [](auto&, const std::vector<Node*>& nodes) {
            for (Node* node : nodes) node->stopAllActions();
        });
}

void BM_UnscheduleUpdateAndTimerPerNode(benchmark::State& state) {
    timeOnFreshScenes(
        state, [](auto& h, int n) { return buildScene(h, Scene::create(), n, {.updates = true, .timers = true}); },
        [](auto&, const std::vector<Node*>& nodes) {
            for (Node* node : nodes) {
                node->unscheduleUpdate();
                node->unschedule("tick");
            }
        });
}

void BM_RemoveAllChildrenWithCleanup(benchmark::State& state) {
    timeOnFreshScenes(
        state,
        [](auto& h, int n) {
            Layer* layer = nullptr;
            buildScene(h, Scene::create(), n, {.actions = true, .updates = true, .timers = true}, &layer);
            return layer;
        },
        [](auto&, Layer* layer) { layer->removeAllChildrenWithCleanup(true); });
}

void BM_RemoveALayerCarryingListeners(benchmark::State& state) {
    timeOnFreshScenes(
        state,
        [](auto& h, int n) {
            Layer* layer = nullptr;
            buildScene(h, Scene::create(), n, {.actions = true, .listeners = true}, &layer);
            return layer;
        },
        [](auto&, Layer* layer) { layer->removeFromParentAndCleanup(true); });
}

void BM_TapWith200Listeners(benchmark::State& state) {
    timeOnFreshScenes(
        state,
        [](auto& h, int n) {
            auto nodes = buildScene(h, Scene::create(), n, {});
            for (int i = 0; i < kTapListeners; ++i) addTouchListener(nodes[static_cast<size_t>(i) * nodes.size() / kTapListeners]);
            return 0;
        },
        [](auto& h, int) { h.tap(Vec2(320, 480)); });
}

void BM_FrameWithTheTreeWalked(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::testing::Harness h;
    DrawNothingRenderer renderer;
    Director* d = Director::getInstance();
    d->setRenderer(&renderer);
    auto nodes = buildScene(h, Scene::create(), n, {});
    for (size_t i = 0; i < nodes.size(); i += 4) {
        nodes[i]->runAction(RepeatForever::create(RotateBy::create(2, 360)));
        nodes[i]->scheduleUpdate();
    }
    h.step();
    for (auto _ : state) {
        const double start = threadSeconds();
        d->mainLoop(1.0f / 60);
        state.SetIterationTime(threadSeconds() - start);
    }
    d->setRenderer(nullptr);
    setPerNode(state, n);
}

void BM_ReplaceASceneOfAnimatedUpdatingListeningNodes(benchmark::State& state) {
    timeOnFreshScenes(
        state,
        [](auto& h, int n) {
            buildScene(h, Scene::create(), n, {.actions = true, .updates = true, .listeners = true});
            return 0;
        },
        [](auto& h, int) {
            h.replaceScene(Scene::create());
            h.step();  // the old scene exits, is cleaned up and freed at this frame's switch
        });
}

// Each size runs about the same number of nodes in all (each iteration of a teardown builds its
// scene anew), so the small sizes, quick and easily disturbed, get more iterations.
void registerAtEverySize(const char* name, void (*fn)(benchmark::State&), int iterationsAt200k) {
    for (int n : {2000, 20000, 200000}) {
        benchmark::RegisterBenchmark(name, fn)
            ->Arg(n)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterationsAt200k * std::min(20, 200000 / n));
    }
}

const bool registered = [] {
    registerAtEverySize("BM_StopAllActionsPerNode", BM_StopAllActionsPerNode, 5);
    registerAtEverySize("BM_UnscheduleUpdateAndTimerPerNode", BM_UnscheduleUpdateAndTimerPerNode, 5);
    registerAtEverySize("BM_RemoveAllChildrenWithCleanup", BM_RemoveAllChildrenWithCleanup, 5);
    registerAtEverySize("BM_RemoveALayerCarryingListeners", BM_RemoveALayerCarryingListeners, 5);
    registerAtEverySize("BM_TapWith200Listeners", BM_TapWith200Listeners, 5);
    registerAtEverySize("BM_FrameWithTheTreeWalked", BM_FrameWithTheTreeWalked, 20);
    registerAtEverySize("BM_ReplaceASceneOfAnimatedUpdatingListeningNodes",
                        BM_ReplaceASceneOfAnimatedUpdatingListeningNodes, 5);
    return true;
}();

} // namespace
