/*
 * Turns the rotation of a dragged handle into animation time. The start callback records where the
 * handle and the finger are; each move callback measures how far both have turned about centre
 * since the last one, then either accepts the move or puts the handle back. The skeleton is not
 * scheduled, so after the first pose only accepted moves advance it.
 */
#include "legacy/testscenes/SpineTestE.h"

#include <cfloat>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/spine/SkeletonAnimation.h"
#include "legacy/testscenes/SpineTestListeners.h"
#include "ui/KVTouchableSprite.h"
#include "ui/RMUtilities.h"

using namespace engine;
using engine::spine::SkeletonAnimation;

namespace {
Vec2 unit(const Vec2& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // A zero vector has no direction and stays zero. signedAngle then takes the arc tangent of (0,
    // 0), which is 0, so a handle or finger exactly on the centre counts as not turning.
    return length > 0 ? Vec2(v.x / length, v.y / length) : Vec2::ZERO;
}
} // namespace

float SpineTestE::signedAngle(const Vec2& from, const Vec2& to) {
    const Vec2 a = unit(from), b = unit(to);
    // From (1, 0) to (0, 1) the cross product is 1 and the dot product 0, giving a quarter turn,
    // about 1.571; swapping the two vectors gives -1.571.
    const float angle = std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
    return std::fabs(angle) < FLT_EPSILON ? 0 : angle;
}

Scene* SpineTestE::createScene() {
    Scene* scene = Scene::create();
    if (SpineTestE* layer = create()) scene->addChild(layer);
    return scene;
}

SpineTestE* SpineTestE::create() { return engine::createWithInit<SpineTestE>(); }

bool SpineTestE::init() {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    skeletonNode = SkeletonAnimation::createWithFile("armature/spineboy.json", "armature/spineboy.atlas", 1);
    if (skeletonNode) {
        installSpineTestListeners(skeletonNode);
        skeletonNode->setAnimation(0, "run", true);
        skeletonNode->update(0);
        skeletonNode->setPosition(Vec2(win.width / 2, 200));
        addChild(skeletonNode);
    }
    handle = KVTouchableSprite::create("ui_pbj_6.png");
    if (handle) {
        handle->setPosition(Vec2(win.width / 2, win.height / 2));
        handle->setDelegate(this);
        addChild(handle);
        // The centre lies one radius below the handle, so the handle starts at the top of its
        // circle and its first accepted moves go to the left.
        centre = Vec2(handle->getPositionX(), handle->getPositionY() - kRadius);
    }
    radius = kRadius;
    return true;
}

void SpineTestE::onEnter() { Layer::onEnter(); }

void SpineTestE::onExit() { Layer::onExit(); }

Vec2 SpineTestE::touchPoint(Touch* touch) const {
    Node* parent = getParent();
    // Without a parent there is no space to convert into, so the touch's own location is used.
    return parent ? RMUtilities::getPointInParentNode(touch, parent) : touch->getLocation();
}

// The plain callbacks stay empty because the crank needs the finger's position, which only the
// WithTouch versions carry.
void SpineTestE::didStartMovingSprite(KVTouchableSprite*) {}
void SpineTestE::didMoveSprite(KVTouchableSprite*) {}
void SpineTestE::didEndMovingSprite(KVTouchableSprite*) {}
void SpineTestE::didEndMovingSpriteWithTouch(KVTouchableSprite*, Touch*) {}

void SpineTestE::didStartMovingSpriteWithTouch(KVTouchableSprite* sprite, Touch* touch) {
    if (!sprite || sprite != handle || !touch) return;
    lastHandlePosition = handle->getPosition();
    lastTouchPoint = touchPoint(touch);
}

// The handle's present position is taken as the proposed one. An accepted move keeps only its
// direction from the centre: dragged to 200 away, it is drawn back to 150. A turn of 0.2 radians
// adds 0.02 seconds.
void SpineTestE::didMoveSpriteWithTouch(KVTouchableSprite* sprite, Touch* touch) {
    if (!sprite || sprite != handle || !touch) return;
    const Vec2 t = touchPoint(touch);
    const Vec2 a = unit(lastHandlePosition - centre);
    const Vec2 b = unit(handle->getPosition() - centre);
    const float alpha = signedAngle(lastHandlePosition - centre, handle->getPosition() - centre);
    const float beta = signedAngle(lastTouchPoint - centre, t - centre);
    if (alpha > 0 && beta > 0) {
        handle->setPosition(centre + b * radius);
        if (skeletonNode) skeletonNode->update(std::fabs(alpha) * 0.1f);
    } else {
        handle->setPosition(centre + a * radius);
    }
    lastHandlePosition = handle->getPosition();
    // Stored for refused moves too, so after the finger has turned back, the next forward turn is
    // measured from where it is now and not from the last accepted point.
    lastTouchPoint = t;
}
