/*
 * Plays a queue of cross-faded animations on one skeleton and pins a sprite to one of its bones.
 * init does the whole setup, and without a skeleton it stops before the update and the touch
 * listener are registered, so neither runs against a null skeleton. Afterwards update copies the
 * bone's place to the sprite, and touches go to stepSpineTouchCycle.
 */
#include "legacy/testscenes/SpineTestA.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/Bone.h"
#include "engine/spine/SkeletonAnimation.h"
#include "legacy/testscenes/SpineTestListeners.h"
#include "legacy/testscenes/TestSceneChrome.h"

using namespace engine;
using engine::spine::SkeletonAnimation;

// The skeleton's own settings serve as the state, so no counter is kept. From bones off and scale
// 1, the first touch shows the bones, the second sets 0.3, and the third restores 1 and hides
// them. The skeleton must not be null.
void stepSpineTouchCycle(SkeletonAnimation* skeleton) {
    if (!skeleton->getDebugBonesEnabled()) {
        skeleton->setDebugBonesEnabled(true);
    } else if (skeleton->getTimeScale() == 1) {
        skeleton->setTimeScale(0.3f);
    } else {
        skeleton->setTimeScale(1);
        skeleton->setDebugBonesEnabled(false);
    }
}

Scene* SpineTestA::createScene() {
    Scene* scene = Scene::create();
    if (SpineTestA* layer = create()) scene->addChild(layer);
    return scene;
}

SpineTestA* SpineTestA::create() { return engine::createWithInit<SpineTestA>(); }

bool SpineTestA::init() {
    if (!Layer::init()) return false;
    addTestSceneChrome(this, [this](Ref* sender) { menuCloseCallback(sender); });

    skeletonNode = SkeletonAnimation::createWithFile("ipad/armature/spineboy.json", "ipad/armature/spineboy.atlas", 1);
    if (!skeletonNode) return true;  // the engine said why; the scene stays empty
    skeletonNode->setScale(0.5f);
    installSpineTestListeners(skeletonNode);

    // A mix has a direction, so the three animations need six entries, one for each ordered pair.
    const char* const pairs[][2] = {{"walk", "jump"}, {"jump", "run"}, {"run", "walk"},
                                    {"walk", "run"},  {"run", "jump"}, {"jump", "walk"}};
    for (const auto& pair : pairs) skeletonNode->setMix(pair[0], pair[1], 0.2f);
    skeletonNode->setAnimation(0, "walk", true);
    // Each call queues behind the entry before it on track 0, so the order of the calls is the
    // playing order.
    spine::TrackEntry* jump = skeletonNode->addAnimation(0, "jump", false, 3);
    skeletonNode->addAnimation(0, "run", true);
    skeletonNode->addAnimation(0, "walk", false, 5);
    skeletonNode->addAnimation(0, "run", false);
    skeletonNode->addAnimation(0, "jump", false);
    skeletonNode->addAnimation(0, "walk", false);
    skeletonNode->addAnimation(0, "run", true);
    // Bound to this one entry, so the later "jump" in the queue does not log.
    if (jump) skeletonNode->setTrackStartListener(jump, [](int) { engine::log("jumped!"); });
    skeletonNode->scheduleUpdate();

    const Size win = Director::getInstance()->getWinSize();
    skeletonNode->setPosition(Vec2(win.width / 2, 200));
    addChild(skeletonNode);

    // Registered after the skeleton's own update, so within a frame the bones move first and the
    // sprite then takes the bone's new place.
    scheduleUpdate();

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch*, Event*) {
        stepSpineTouchCycle(skeletonNode);
        return true;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    followBone = skeletonNode->findBone("gunTip");
    followSprite = Sprite::create("HelloWorld.png");
    if (followSprite) {
        followSprite->setScale(0.5f);
        // The bone's world coordinates are relative to the skeleton, so the sprite must be the
        // skeleton's child for them to fit.
        skeletonNode->addChild(followSprite);
    }
    return true;
}

void SpineTestA::update(float) {
    // A missing bone or picture just leaves nothing to move.
    if (followBone && followSprite) followSprite->setPosition(followBone->getWorldX(), followBone->getWorldY());
}

void SpineTestA::menuCloseCallback(Ref*) { Director::getInstance()->end(); }
