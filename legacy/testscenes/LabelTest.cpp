/*
 * Exercises two things side by side: update rewrites and recolours a bitmap-font label each frame,
 * while an accelerometer listener writes its samples to the log. The two share no data; init sets
 * up both.
 */
#include "legacy/testscenes/LabelTest.h"

#include <string>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Device.h"
#include "engine/core/Director.h"
#include "engine/core/EventAcceleration.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerAcceleration.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

Scene* LabelTest::createScene() {
    Scene* scene = Scene::create();
    if (LabelTest* layer = create()) scene->addChild(layer);
    return scene;
}

LabelTest* LabelTest::create() { return engine::createWithInit<LabelTest>(); }

LabelTest::~LabelTest() = default;

bool LabelTest::init() {
    if (!Layer::init()) return false;
    const Size visible = Director::getInstance()->getVisibleSize();
    // This text is a placeholder that the first update replaces.
    label = Label::createWithBMFont("bmfonts/fnt.fnt", "0123456789m", TextHAlignment::LEFT, 0, Vec2::ZERO);
    if (label) {
        label->setPosition(Vec2(visible.width / 2, visible.height / 2));
        label->setScale(2.0f);
        addChild(label);
    }
    if (Sprite* corner = Sprite::create("ui_yw.png")) {
        // Half the picture's size as position puts its lower left corner on the layer's origin: an
        // 80 by 60 picture goes to (40, 30).
        corner->setPosition(Vec2(corner->getContentSize().width * 0.5f, corner->getContentSize().height * 0.5f));
        addChild(corner);
    }
    scheduleUpdate();
    Device::setAccelerometerEnabled(true);
    // Ties the sampling interval to the frame interval, so about one sample is asked for per
    // frame.
    Device::setAccelerometerInterval(Director::getInstance()->getAnimationInterval());
    auto* listener = EventListenerAcceleration::create([](Acceleration* a, Event*) {
        if (a) engine::log("acc: x = %lf, y = %lf, z = %lf", a->x, a->y, a->z);
    });
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void LabelTest::update(float) {
    // The label is null when the font could not be loaded; the rest of the layer still works.
    if (!label) return;
    label->setString(std::to_string(Clock::instance().nowSeconds()) + "m");
    // The bounds match the range of uint8_t, so the casts below lose nothing.
    const int r = Random::instance().nextInt(0, 255);
    const int g = Random::instance().nextInt(0, 255);
    const int b = Random::instance().nextInt(0, 255);
    label->setColor(Color3B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)));
}

void LabelTest::menuCloseCallback(Ref*) { Director::getInstance()->end(); }
