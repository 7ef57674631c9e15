// The base of everything a node can run: a timed or instant change applied to a target node.
// The ActionManager steps running actions once per frame; subclasses decide what a step does.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    ~Action() override = default;

    // Called once when the action starts on `target` (by the ActionManager, or by a composite
    // action for its children). Restarting an action calls it again.
    virtual void startWithTarget(Node* target);
    // Called when the action is over, by itself or by its owner. Clears the target.
    virtual void stop();
    // One frame of `dt` seconds.
    virtual void step(float dt);
    // Applies the state at `progress` (0 at the start, exactly 1 at the end).
    virtual void update(float progress);
    virtual bool isDone() const;
    // The manager calls this when it takes the action out (stopped, or its node cleaned up),
    // also from inside the action's own step: from then on a composite steps no more of its
    // children, so the steps after one that stopped its node never run. Composites pass it on
    // to their children; startWithTarget clears it.
    virtual void takeOut() { takenOut_ = true; }
    bool isTakenOut() const { return takenOut_; }

    // A fresh copy that has not run yet; null (with a log line) where a type has no copy.
    virtual Action* clone() const;
    // The action that undoes this one; null (with a log line) where none exists.
    virtual Action* reverse() const;

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    // The node the action was first started on; composite actions keep it for their children.
    Node* getOriginalTarget() const { return originalTarget_; }
    void setOriginalTarget(Node* target) { originalTarget_ = target; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
    bool takenOut_ = false;
};

} // namespace engine
