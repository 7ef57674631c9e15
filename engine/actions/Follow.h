// A camera: run on a layer, it moves the layer every frame so that the followed node stays at
// one point of the window (the window centre unless told otherwise), optionally kept inside a
// world rectangle so the view never shows what lies outside it.
// Subclasses override step() (call Follow::step for the plain follow, or replace it) and may
// read the boundaries below; initWithTarget is public so a subclass's factory can use it.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

class Follow : public Action {
public:
    // A zero rectangle means no boundaries. Null when there is no node to follow.
    static Follow* create(Node* followedNode, const Rect& worldRect = Rect::ZERO);

    ~Follow() override;

    bool initWithTarget(Node* followedNode, const Rect& worldRect = Rect::ZERO);

    // One follow step: target position = offset - followed position, clamped to the
    // boundaries when they are set.
    void step(float dt) override;
    // Over once the followed node has left the running scene.
    bool isDone() const override;
    Follow* clone() const override;
    Follow* reverse() const override;

    Node* getFollowedNode() const { return followedNode_; }
    // The window point where the followed node is held.
    const Vec2& getOffset() const { return offset_; }
    void setOffset(const Vec2& offset) { offset_ = offset; }

    bool isBoundarySet() const { return boundarySet_; }
    void setBoundarySet(bool value) { boundarySet_ = value; }
    const Rect& getWorldRect() const { return worldRect_; }

protected:
    Follow() = default;

    Node* followedNode_ = nullptr;  // retained
    Rect worldRect_;
    bool boundarySet_ = false;
    // True when the world is no larger than the window both ways: the target then rests on
    // one position.
    bool boundaryFullyCovered_ = false;
    Vec2 offset_;
    Vec2 fullScreenSize_;
    // Bounds of the target's position.
    float leftBoundary_ = 0;
    float rightBoundary_ = 0;
    float topBoundary_ = 0;
    float bottomBoundary_ = 0;
};

} // namespace engine
