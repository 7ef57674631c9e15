#include "engine/actions/Follow.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"

namespace engine {

Follow* Follow::create(Node* followedNode, const Rect& worldRect) {
    auto* follow = new Follow();
    if (!follow->initWithTarget(followedNode, worldRect)) {
        delete follow;
        return nullptr;
    }
    follow->autorelease();
    return follow;
}

Follow::~Follow() {
    if (followedNode_) followedNode_->release();
}

bool Follow::initWithTarget(Node* followedNode, const Rect& worldRect) {
    if (!followedNode) {
        log("Follow: no node to follow");
        return false;
    }
    followedNode->retain();
    if (followedNode_) followedNode_->release();
    followedNode_ = followedNode;
    worldRect_ = worldRect;
    boundarySet_ = !(worldRect == Rect::ZERO);
    boundaryFullyCovered_ = false;

    Size window = Director::getInstance()->getWinSize();
    fullScreenSize_ = Vec2(window.width, window.height);
    offset_ = fullScreenSize_ * 0.5f;

    if (boundarySet_) {
        // The target may move left until the world's right edge meets the window's, and right
        // until the world's left edge does; likewise vertically.
        leftBoundary_ = -((worldRect.origin.x + worldRect.size.width) - fullScreenSize_.x);
        rightBoundary_ = -worldRect.origin.x;
        topBoundary_ = -worldRect.origin.y;
        bottomBoundary_ = -((worldRect.origin.y + worldRect.size.height) - fullScreenSize_.y);
        // A world narrower (or lower) than the window has no room to move: centre it.
        if (rightBoundary_ < leftBoundary_) {
            rightBoundary_ = leftBoundary_ = (leftBoundary_ + rightBoundary_) / 2;
        }
        if (topBoundary_ < bottomBoundary_) {
            topBoundary_ = bottomBoundary_ = (topBoundary_ + bottomBoundary_) / 2;
        }
        boundaryFullyCovered_ = topBoundary_ == bottomBoundary_ && leftBoundary_ == rightBoundary_;
    }
    return true;
}

void Follow::step(float) {
    if (!target_ || !followedNode_) return;
    Vec2 position = offset_ - followedNode_->getPosition();
    if (boundarySet_) {
        position.x = clampf(position.x, leftBoundary_, rightBoundary_);
        position.y = clampf(position.y, bottomBoundary_, topBoundary_);
    }
    target_->setPosition(position);
}

bool Follow::isDone() const { return !followedNode_ || !followedNode_->isRunning(); }

Follow* Follow::clone() const {
    Follow* copy = create(followedNode_, worldRect_);
    if (copy) copy->offset_ = offset_;
    return copy;
}

Follow* Follow::reverse() const { return clone(); }

} // namespace engine
