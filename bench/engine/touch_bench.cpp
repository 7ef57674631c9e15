// One touch (down and up) dispatched through 200 one-by-one listeners on 200 nodes, none of
// which claims it: the cost of ordering listeners by the draw order and asking each.
#include <benchmark/benchmark.h>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/EventTouch.h"
#include "engine/core/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

namespace {

using namespace engine;

constexpr int kListeners = 200;

void BM_TouchThroughListeners(benchmark::State& state) {
    engine::testing::Harness h;
    Scene* scene = Scene::create();
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    int asked = 0;
    for (int l = 0; l < 10; ++l) {
        Layer* layer = Layer::create();
        scene->addChild(layer, l);
        for (int i = 0; i < kListeners / 10; ++i) {
            Node* n = Node::create();
            layer->addChild(n, i % 4 - 2);
            auto* listener = EventListenerTouchOneByOne::create();
            listener->onTouchBegan = [&asked](Touch*, Event*) {
                ++asked;
                return false;
            };
            dispatcher->addEventListenerWithSceneGraphPriority(listener, n);
        }
    }
    h.runWithScene(scene);
    h.step();

    Touch* touch = new Touch();
    touch->setTouchInfo(0, Vec2(100, 100), Vec2(100, 860));
    EventTouch event;
    event.setTouches({touch});
    for (auto _ : state) {
        event.setEventCode(EventTouch::EventCode::BEGAN);
        dispatcher->dispatchTouchEvent(&event);
        event.setEventCode(EventTouch::EventCode::ENDED);
        dispatcher->dispatchTouchEvent(&event);
    }
    touch->release();
    if (asked != static_cast<int>(state.iterations()) * kListeners) state.SkipWithError("not every listener was asked");
    state.counters["per_listener"] = benchmark::Counter(kListeners, benchmark::Counter::kIsIterationInvariantRate |
                                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_TouchThroughListeners)->Unit(benchmark::kMicrosecond);

} // namespace
