// Layers route input to their virtual handlers: touch one by one or all at once, the keypad
// (back key 6, pressed and released) and the accelerometer (x, y, z in g and a timestamp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Device.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

namespace {

using namespace engine;

class RecordingLayer : public Layer {
public:
    static RecordingLayer* make() {
        auto* l = new RecordingLayer();
        l->init();
        l->autorelease();
        return l;
    }
    bool onTouchBegan(Touch* t, Event*) override {
        calls.push_back("began");
        last = t->getLocation();
        return claim;
    }
    void onTouchMoved(Touch*, Event*) override { calls.push_back("moved"); }
    void onTouchEnded(Touch*, Event*) override { calls.push_back("ended"); }
    void onTouchCancelled(Touch*, Event*) override { calls.push_back("cancelled"); }
    void onTouchesBegan(const std::vector<Touch*>& t, Event*) override { calls.push_back("all began " + std::to_string(t.size())); }
    void onTouchesMoved(const std::vector<Touch*>&, Event*) override { calls.push_back("all moved"); }
    void onTouchesEnded(const std::vector<Touch*>&, Event*) override { calls.push_back("all ended"); }
    void onKeyPressed(EventKeyboard::KeyCode k, Event*) override {
        calls.push_back("pressed " + std::to_string(static_cast<int>(k)));
    }
    void onKeyReleased(EventKeyboard::KeyCode k, Event*) override {
        calls.push_back("released " + std::to_string(static_cast<int>(k)));
    }
    void onAcceleration(Acceleration* a, Event*) override {
        calls.push_back("tilt");
        sample = *a;
    }
    std::vector<std::string> calls;
    Vec2 last;
    bool claim = true;
    Acceleration sample;
};

class LayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        layer = RecordingLayer::make();
        scene->addChild(layer);
        h.runWithScene(scene);
        h.step();
    }
    engine::testing::Harness h;
    Scene* scene = nullptr;
    RecordingLayer* layer = nullptr;
};

TEST_F(LayerTest, IsWindowSizedAndTakesNoInputUntilSwitchedOn) {
    EXPECT_EQ(layer->getContentSize(), Size(640, 960));
    h.tap({10, 10});
    h.pressBack();
    EXPECT_TRUE(layer->calls.empty());
}

TEST_F(LayerTest, OneByOneRoutesEachPhase) {
    layer->setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
    layer->setTouchEnabled(true);
    h.drag({10, 10}, {30, 30}, 1);
    EXPECT_EQ(layer->calls, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_EQ(layer->last, Vec2(10, 10));
}

TEST(LayerOrder, SiblingLayersAreAskedTopmostFirstAndSwallowByDefault) {
    engine::testing::Harness h;
    std::vector<std::string> asked;
    class Named : public Layer {
    public:
        Named(std::vector<std::string>* log, const char* name) : log_(log), name_(name) {}
        bool onTouchBegan(Touch*, Event*) override {
            log_->push_back(name_);
            return claim;
        }
        bool claim = false;

    private:
        std::vector<std::string>* log_;
        const char* name_;
    };
    Scene* scene = Scene::create();
    Named* middle = nullptr;
    for (auto [name, z] : {std::pair{"middle", 0}, {"top", 2}, {"bottom", -1}}) {
        auto* l = new Named(&asked, name);
        l->init();
        l->autorelease();
        l->setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
        l->setTouchEnabled(true);
        scene->addChild(l, z);
        if (z == 0) middle = l;
    }
    h.runWithScene(scene);
    h.step();
    h.tap({10, 10});
    EXPECT_EQ(asked, (std::vector<std::string>{"top", "middle", "bottom"}));
    asked.clear();
    middle->claim = true;  // a claiming layer swallows: the one below hears nothing
    h.tap({10, 10});
    EXPECT_EQ(asked, (std::vector<std::string>{"top", "middle"}));
    asked.clear();
    middle->setSwallowsTouches(false);
    h.tap({10, 10});
    EXPECT_EQ(asked, (std::vector<std::string>{"top", "middle", "bottom"}));
}

TEST_F(LayerTest, AllAtOnceIsTheDefaultMode) {
    layer->setTouchEnabled(true);
    h.drag({10, 10}, {30, 30}, 1);
    EXPECT_EQ(layer->calls, (std::vector<std::string>{"all began 1", "all moved", "all ended"}));
}

TEST_F(LayerTest, SwitchingTouchOffStopsTheHandlers) {
    layer->setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
    layer->setTouchEnabled(true);
    layer->setTouchEnabled(false);
    h.tap({10, 10});
    EXPECT_TRUE(layer->calls.empty());
}

TEST_F(LayerTest, KeypadGetsTheBackKeyAsSixPressedAndReleased) {
    layer->setKeypadEnabled(true);
    h.pressBack();
    EXPECT_EQ(layer->calls, (std::vector<std::string>{"pressed 6", "released 6"}));
}

TEST_F(LayerTest, AccelerometerDeliversSamplesOnlyWhileOn) {
    h.tilt(0.1, 0.2, -0.9);
    EXPECT_TRUE(layer->calls.empty());
    layer->setAccelerometerEnabled(true);
    EXPECT_TRUE(Device::isAccelerometerEnabled());
    layer->setAccelerometerInterval(0.05);
    EXPECT_DOUBLE_EQ(Device::getAccelerometerInterval(), 0.05);
    h.step(6);
    h.tilt(0.1, 0.2, -0.9);
    ASSERT_EQ(layer->calls, (std::vector<std::string>{"tilt"}));
    EXPECT_DOUBLE_EQ(layer->sample.x, 0.1);
    EXPECT_DOUBLE_EQ(layer->sample.y, 0.2);
    EXPECT_DOUBLE_EQ(layer->sample.z, -0.9);
    EXPECT_NEAR(layer->sample.timestamp, h.gameTime() - engine::testing::Harness::kFrame, 1e-6);
    layer->setAccelerometerEnabled(false);
    h.tilt(0.1, 0.2, -0.9);
    EXPECT_EQ(layer->calls.size(), 1u);
}

TEST(LayerColorTest, DefaultsToTransparentBlackWindowSized) {
    engine::testing::Harness h;
    LayerColor* c = LayerColor::create();
    EXPECT_EQ(c->getColor(), Color3B::BLACK);
    EXPECT_EQ(c->getOpacity(), 0);
    EXPECT_EQ(c->getContentSize(), Size(640, 960));
    LayerColor* d = LayerColor::create(Color4B(255, 0, 0, 128), 100, 50);
    EXPECT_EQ(d->getOpacity(), 128);
    d->changeWidthAndHeight(10, 20);
    EXPECT_EQ(d->getContentSize(), Size(10, 20));
}

} // namespace
