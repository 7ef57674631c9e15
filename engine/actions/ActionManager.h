// PLACEHOLDER so the scene graph builds before the actions module lands: the actions engineer
// replaces this file (and ActionManager.cpp) with the real manager (same names, same signatures).
// What Node relies on: pausing is per action. pauseTarget freezes the actions the target has at
// that moment; addAction(action, target, false) on a paused target still runs the new action.
// Node::runAction passes paused = !isRunning(); Node::onEnter/onExit call resumeTarget/pauseTarget.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace engine {

class Node;

class ActionManager : public Ref {
public:
    ActionManager() = default;
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(float dt);

private:
    struct Entry {
        Action* action;
        Node* target;
        bool paused;
    };
    std::vector<Entry> entries_;
};

} // namespace engine
