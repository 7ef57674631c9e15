// PLACEHOLDER so the scene graph builds before the actions module lands: the actions engineer
// replaces this file with the real Action hierarchy (same names, same signatures).
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target) { target_ = target; originalTarget_ = target; }
    virtual void step(float dt) {}
    virtual void update(float t) {}
    virtual bool isDone() const { return true; }
    virtual void stop() { target_ = nullptr; }
    virtual Action* clone() const { return nullptr; }
    virtual Action* reverse() const { return nullptr; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

} // namespace engine
