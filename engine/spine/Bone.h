// A bone of a live skeleton: its local pose (animated) and the world transform computed
// from it. Angles are degrees counter-clockwise (skeleton space has y up). The world
// transform maps a point (x, y) of the bone's space to (a x + b y + worldX, c x + d y + worldY)
// in skeleton space.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/spine/BoneData.h"

namespace engine::spine {

class Bone {
public:
    Bone(const BoneData& data, Bone* parent) : data_(&data), parent_(parent) { setToSetupPose(); }

    const BoneData& getData() const { return *data_; }
    Bone* getParent() const { return parent_; }
    void setToSetupPose();

    // The skeleton's own placement (root offset and scale) is passed in.
    void updateWorldTransform(float skeletonX, float skeletonY, float skeletonScaleX, float skeletonScaleY);

    float getX() const { return x_; }
    float getY() const { return y_; }
    float getRotation() const { return rotation_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    float getShearX() const { return shearX_; }
    float getShearY() const { return shearY_; }
    void setX(float v) { x_ = v; }
    void setY(float v) { y_ = v; }
    void setPosition(float x, float y) { x_ = x; y_ = y; }
    void setRotation(float v) { rotation_ = v; }
    void setScaleX(float v) { scaleX_ = v; }
    void setScaleY(float v) { scaleY_ = v; }
    void setScale(float x, float y) { scaleX_ = x; scaleY_ = y; }
    void setShearX(float v) { shearX_ = v; }
    void setShearY(float v) { shearY_ = v; }

    float getA() const { return a_; }
    float getB() const { return b_; }
    float getC() const { return c_; }
    float getD() const { return d_; }
    float getWorldX() const { return worldX_; }
    float getWorldY() const { return worldY_; }
    // Direction of the bone's x and y axes in skeleton space, degrees.
    float getWorldRotationX() const;
    float getWorldRotationY() const;
    // Length of the bone's x and y axes in skeleton space.
    float getWorldScaleX() const;
    float getWorldScaleY() const;

    Vec2 localToWorld(const Vec2& local) const;
    // A degenerate (zero-scale) bone maps everything to its origin.
    Vec2 worldToLocal(const Vec2& world) const;

private:
    const BoneData* data_;
    Bone* parent_;
    float x_ = 0, y_ = 0, rotation_ = 0, scaleX_ = 1, scaleY_ = 1, shearX_ = 0, shearY_ = 0;
    float a_ = 1, b_ = 0, c_ = 0, d_ = 1, worldX_ = 0, worldY_ = 0;
};

} // namespace engine::spine
