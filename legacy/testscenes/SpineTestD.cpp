/*
 * Turns the travel of a dragged knob into animation time. init places the knob at the left end of
 * its row and poses the skeleton without scheduling its updates. Each drag callback then clamps
 * the knob, refuses a move against the current direction, and hands the skeleton the distance
 * travelled as a time step. progress, from 0 at the left end to 1 at the right, and direction
 * carry the state between callbacks.
 */
#include "legacy/testscenes/SpineTestD.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "engine/spine/SkeletonAnimation.h"
#include "legacy/testscenes/SpineTestListeners.h"
#include "minigames/framework/MiniGameMainPage.h"
#include "services/SizeDevice.h"
#include "ui/KVTouchableSprite.h"

using namespace engine;
using engine::spine::SkeletonAnimation;

Scene* SpineTestD::createScene() {
    Scene* scene = Scene::create();
    if (SpineTestD* layer = create()) scene->addChild(layer);
    return scene;
}

SpineTestD* SpineTestD::create() { return engine::createWithInit<SpineTestD>(); }

bool SpineTestD::init() {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    skeletonNode = SkeletonAnimation::createWithFile("armature/spineboy.json", "armature/spineboy.atlas", 1);
    if (skeletonNode) {
        installSpineTestListeners(skeletonNode);
        skeletonNode->setAnimation(0, "run", true);
        // A zero step applies the first pose, as nothing else updates the skeleton until the knob
        // moves.
        skeletonNode->update(0);
        skeletonNode->setPosition(Vec2(win.width / 2, 200));
        addChild(skeletonNode);
    }

    knob = KVTouchableSprite::create("pgu_ui_get_1.png");
    if (knob) {
        knob->setPosition(Vec2(win.width * 0.5f, 100));
        knob->setDelegate(this);
        addChild(knob);
        // Read back after placing the knob, as every drag callback returns it to this height.
        rowHeight = knob->getPositionY();
        halfKnobWidth = knob->getContentSize().width / 2;
        knob->setPositionX(halfKnobWidth);
        lastPosition = knob->getPosition();
    }
    direction = 0;
    progress = previousProgress = 0;

    auto* listener = EventListenerTouchOneByOne::create();
    // Accepts each touch offered to the layer and does nothing with it; the dragging arrives
    // through the knob's delegate calls.
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void SpineTestD::onEnter() { Layer::onEnter(); }

void SpineTestD::onExit() { Layer::onExit(); }

// Also does the work for every later move, through didMoveSprite. The knob's centre runs from h to
// w - h: with w = 768 and h = 34 the track is 700, so x = 384 gives progress 0.5.
void SpineTestD::didStartMovingSprite(KVTouchableSprite* sprite) {
    if (!sprite || sprite != knob) return;
    const float w = kSizeDevice.width;
    const float h = halfKnobWidth;
    const float track = w - 2 * h;
    knob->setPositionY(rowHeight);
    float x = knob->getPositionX();
    if (x < h) x = h;
    if (x > w - h) x = w - h;
    knob->setPositionX(x);
    const float candidate = track > 0 ? (x - h) / track : 0;
    if ((direction == 0 && candidate < progress) || (direction == 1 && candidate > progress))
        knob->setPositionX(lastPosition.x);  // against the current direction: refused
    // Worked out again from the knob, because a refused move has put it back; progress then stays
    // as it was and the time step below is 0.
    progress = track > 0 ? (knob->getPositionX() - h) / track : 0;
    lastPosition = knob->getPosition();
    engine::log(">>>: %f", static_cast<double>(progress));
    if (direction == 0 && progress == 1) direction = 1;
    else if (direction == 1 && progress == 0) direction = 0;
    // The size of the change counts, so the sweep back to the left also plays forward: from 0.5 to
    // 0.6, or from 0.6 to 0.5, adds 0.05 seconds.
    if (skeletonNode) skeletonNode->update(std::fabs(progress - previousProgress) * 0.5f);
    previousProgress = progress;
}

void SpineTestD::didMoveSprite(KVTouchableSprite* sprite) { didStartMovingSprite(sprite); }

void SpineTestD::didEndMovingSprite(KVTouchableSprite*) {}

void SpineTestD::toMiniMainPage(Ref*) {
    // Pushed, not replaced, so this scene stays on the stack beneath the hub.
    if (Scene* hub = MiniGameMainPage::scene(4, true)) Director::getInstance()->pushScene(hub);
}

void SpineTestD::toMini(Ref*) {}
