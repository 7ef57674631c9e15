/*
 * Plays a looping skeleton that reacts to touches anywhere in the scene. init puts up the shared
 * close button and title first, so the scene can still be closed when the skeleton fails to load.
 * Each touch steps the shared touch cycle and then swaps the attachment of one slot.
 */
#include "legacy/testscenes/SpineTestC.h"

#include <string>

#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "engine/spine/SkeletonAnimation.h"
#include "legacy/testscenes/SpineTestA.h"
#include "legacy/testscenes/SpineTestListeners.h"
#include "legacy/testscenes/TestSceneChrome.h"

using namespace engine;
using engine::spine::SkeletonAnimation;

Scene* SpineTestC::createScene() {
    Scene* scene = Scene::create();
    if (SpineTestC* layer = create()) scene->addChild(layer);
    return scene;
}

SpineTestC* SpineTestC::create() { return engine::createWithInit<SpineTestC>(); }

bool SpineTestC::init() {
    if (!Layer::init()) return false;
    addTestSceneChrome(this, [this](Ref* sender) { menuCloseCallback(sender); });
    skeletonNode = SkeletonAnimation::createWithFile("ipad/armature/skeleton_2.json", "ipad/armature/three.atlas", 1);
    // Leaving here also skips the touch listener, so its lambda can use skeletonNode without a
    // null check.
    if (!skeletonNode) return true;
    installSpineTestListeners(skeletonNode);
    skeletonNode->setAnimation(0, "hug", true);
    skeletonNode->scheduleUpdate();
    const Size win = Director::getInstance()->getWinSize();
    skeletonNode->setPosition(Vec2(win.width / 2, 200));
    addChild(skeletonNode);

    auto* listener = EventListenerTouchOneByOne::create();
    // Touches are passed on, so this listener does not keep them from others such as the close
    // button's menu.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch*, Event*) {
        stepSpineTouchCycle(skeletonNode);
        // The remainder 0 to 3 plus 1 gives 1 to 4: r = 7 leaves 3 and picks "dress_4". The same
        // dress may come up twice running.
        const long r = random_lrand48();
        skeletonNode->setAttachment("dress_5", "dress_" + std::to_string(r % 4 + 1));
        return true;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void SpineTestC::menuCloseCallback(Ref*) { Director::getInstance()->end(); }
