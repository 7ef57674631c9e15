// Runs the actions of every node. The director owns one and steps it once per frame, at the
// frame's action step; Node::runAction and the node's stop/get calls come here.
//
// Order: targets in the order they got their first running action, and the actions of one
// target in the order they were run.
// Safety: each step holds a reference to its target and to the action, so an action (or a
// call-function inside it) may stop actions, remove or release its node, or run new actions.
// Removals made during a pass only mark their slot; the lists are settled after the pass.
// Every removal costs what it removes (a node's own actions), never a walk over all targets.
// An action run during a pass is appended: it gets its first step in this same pass when its
// target's turn has not passed yet (always true for the node being stepped), else next frame.
// Pausing is per action: pauseTarget freezes the actions a node has at that moment, and an
// action added later with paused = false runs.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace engine {

class ActionManager;
class Node;

// What an action manager keeps for one node: its actions in the order they were run. The node
// links to it (Node::actions_) so the manager reaches it without a lookup by address.
struct NodeActions {
    struct Slot {
        Action* action;  // retained; null once removed
        bool paused;
    };
    ActionManager* manager = nullptr;
    Node* target = nullptr;  // retained while the entry exists
    std::vector<Slot> slots;
    size_t live = 0;
    size_t index = 0;     // place in the manager's elements_
    bool queued = false;  // in the manager's touched_
};

class ActionManager : public Ref {
public:
    ActionManager() = default;
    ~ActionManager() override;

    // Starts `action` on `target` at once (startWithTarget); its first step comes with the
    // next pass. The manager keeps a reference to both while the action runs.
    void addAction(Action* action, Node* target, bool paused);

    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    // The first action of `target` with `tag`.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // One frame: steps every action that is not paused and removes those that are done.
    void update(float dt);

private:
    using Element = NodeActions;
    using Slot = NodeActions::Slot;

    Element* find(const Node* target) const;
    // Takes the action out of its slot and queues the element to be settled; the caller
    // releases the action once the lists are consistent.
    Action* detach(Element* element, size_t index);
    // Drops the element's empty slots, and the element itself when none is left (its target
    // goes to `releases`).
    void settle(Element* element, std::vector<Ref*>& releases);
    // Settles every element that lost an action since the last time: outside a pass right
    // after the removal, during one when it ends. Costs what was removed, not what runs.
    void settleTouched(std::vector<Ref*>& releases);
    // Takes the element out of the lists and frees it; its target is not released here.
    void drop(Element* element);
    void squeeze();
    // Outside a pass, once holes are the larger part.
    void squeezeIfMostlyHoles();
    // Asks the memory for what the pass reaches a few elements after the i-th.
    void fetchAhead(size_t i) const;
    void finishRemoval(std::vector<Ref*>& releases);

    std::vector<Element*> elements_;  // null where an element was dropped
    // Nodes whose link another manager holds: found by address instead.
    std::unordered_map<const Node*, Element*> byAddress_;
    std::vector<Element*> touched_;
    size_t holes_ = 0;
    int updating_ = 0;
};

} // namespace engine
