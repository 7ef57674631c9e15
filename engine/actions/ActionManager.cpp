#include "engine/actions/ActionManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// Dropped elements leave a hole in the list. Removals never squeeze (tearing a large scene down
// would rewrite the place of every element left, each a wait on memory); the pass squeezes
// when it ends, and an addition outside a pass once holes are the larger part.
constexpr size_t kMinHolesToSqueeze = 32;
} // namespace

void ActionManager::fetchAhead(size_t i) const {
    // Each step follows element -> its slots -> the action -> the node, each a wait on memory
    // when many run: ask for the element a few places ahead, and for the first action and the
    // node of a nearer one, whose element came in meanwhile.
    constexpr size_t kAhead = 8;
    constexpr size_t kNear = 4;
    if (i + kAhead < elements_.size() && elements_[i + kAhead]) __builtin_prefetch(elements_[i + kAhead]);
    if (i + kNear < elements_.size() && elements_[i + kNear]) {
        const Element* nearer = elements_[i + kNear];
        __builtin_prefetch(nearer->target);
        if (!nearer->slots.empty()) __builtin_prefetch(nearer->slots.front().action);
    }
}

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
    if (!target) return nullptr;
    if (Element* linked = target->actions_; linked && linked->manager == this) return linked;
    if (byAddress_.empty()) return nullptr;
    auto it = byAddress_.find(target);
    return it == byAddress_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager: addAction needs an action and a target");
        return;
    }
    Element* element = find(target);
    if (!element) {
        squeezeIfMostlyHoles();
        element = new Element();
        element->manager = this;
        element->target = target;
        element->index = elements_.size();
        target->retain();
        elements_.push_back(element);
        if (!target->actions_) {
            target->actions_ = element;
        } else {
            byAddress_[target] = element;
        }
    } else {
        for (const Slot& slot : element->slots) {
            if (slot.action == action) {
                log("ActionManager: this action is already running on this node");
                return;
            }
        }
    }
    action->retain();
    element->slots.push_back({action, paused});
    ++element->live;
    action->startWithTarget(target);
}

Action* ActionManager::detach(Element* element, size_t index) {
    Action* action = element->slots[index].action;
    element->slots[index].action = nullptr;
    --element->live;
    if (!element->queued) {
        element->queued = true;
        touched_.push_back(element);
    }
    action->takeOut();
    return action;
}

void ActionManager::settle(Element* element, std::vector<Ref*>& releases) {
    element->queued = false;
    std::erase_if(element->slots, [](const Slot& slot) { return slot.action == nullptr; });
    if (!element->slots.empty()) return;
    releases.push_back(element->target);
    drop(element);
}

void ActionManager::drop(Element* element) {
    if (element->target->actions_ == element) {
        element->target->actions_ = nullptr;
    } else {
        byAddress_.erase(element->target);
    }
    elements_[element->index] = nullptr;
    ++holes_;
    delete element;
}

void ActionManager::settleTouched(std::vector<Ref*>& releases) {
    for (Element* element : touched_) settle(element, releases);
    touched_.clear();
}

void ActionManager::squeezeIfMostlyHoles() {
    if (updating_ == 0 && holes_ >= kMinHolesToSqueeze && holes_ * 2 > elements_.size()) squeeze();
}

void ActionManager::squeeze() {
    std::erase(elements_, nullptr);
    for (size_t i = 0; i < elements_.size(); ++i) elements_[i]->index = i;
    holes_ = 0;
}

void ActionManager::finishRemoval(std::vector<Ref*>& releases) {
    // Lists first, releases after: a destructor run by a release may call back in. During a
    // pass the slots stay where they are until the pass ends.
    if (updating_ == 0) settleTouched(releases);
    for (Ref* ref : releases) ref->release();
}

void ActionManager::removeAllActions() {
    std::vector<Ref*> releases;
    for (Element* element : elements_) {
        if (!element) continue;
        for (size_t i = 0; i < element->slots.size(); ++i) {
            if (element->slots[i].action) releases.push_back(detach(element, i));
        }
    }
    finishRemoval(releases);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    if (updating_ == 0 && !element->queued) {
        // Outside a pass nothing walks the element: it goes at once with its actions, which
        // are let go once the lists are consistent (a destructor run by a release may call
        // back in), the target last.
        std::vector<Slot> slots = std::move(element->slots);
        for (const Slot& slot : slots)
            if (slot.action) slot.action->takeOut();
        drop(element);
        for (const Slot& slot : slots)
            if (slot.action) slot.action->release();
        target->release();
        return;
    }
    std::vector<Ref*> releases;
    for (size_t i = 0; i < element->slots.size(); ++i) {
        if (element->slots[i].action) releases.push_back(detach(element, i));
    }
    finishRemoval(releases);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    auto removeFrom = [&](Element* element) {
        if (!element) return false;
        for (size_t i = 0; i < element->slots.size(); ++i) {
            if (element->slots[i].action != action) continue;
            std::vector<Ref*> releases{detach(element, i)};
            finishRemoval(releases);
            return true;
        }
        return false;
    };
    // Usually found through its target; an action whose target was changed by hand is
    // still found by looking everywhere.
    if (removeFrom(find(action->getOriginalTarget()))) return;
    for (size_t i = 0; i < elements_.size(); ++i) {
        if (removeFrom(elements_[i])) return;
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->slots.size(); ++i) {
        Action* action = element->slots[i].action;
        if (!action || action->getTag() != tag) continue;
        std::vector<Ref*> releases{detach(element, i)};
        finishRemoval(releases);
        return;
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    std::vector<Ref*> releases;
    for (size_t i = 0; i < element->slots.size(); ++i) {
        Action* action = element->slots[i].action;
        if (action && action->getTag() == tag) releases.push_back(detach(element, i));
    }
    if (releases.empty()) return;
    finishRemoval(releases);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (tag == Action::INVALID_TAG) {
        log("ActionManager: getActionByTag with the invalid tag");
        return nullptr;
    }
    Element* element = find(target);
    if (!element) return nullptr;
    for (const Slot& slot : element->slots) {
        if (slot.action && slot.action->getTag() == tag) return slot.action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    return element ? element->live : 0;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t count = 0;
    for (const Element* element : elements_) count += element ? element->live : 0;
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) {
        for (Slot& slot : element->slots) slot.paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) {
        for (Slot& slot : element->slots) slot.paused = false;
    }
}

void ActionManager::update(float dt) {
    ++updating_;
    // Indexes, not iterators: actions and targets added during the pass are appended, and
    // nothing is squeezed before the pass ends.
    for (size_t i = 0; i < elements_.size(); ++i) {
        fetchAhead(i);
        Element* element = elements_[i];
        if (!element || element->live == 0) continue;
        // The element's own reference holds the target: elements are dropped only between
        // passes.
        for (size_t j = 0; j < element->slots.size(); ++j) {
            Action* action = element->slots[j].action;
            if (!action || element->slots[j].paused) continue;
            RefGuard holdAction(action);
            action->step(dt);
            if (element->slots[j].action != action || !action->isDone()) continue;
            action->stop();
            // stop() may itself have removed it.
            if (element->slots[j].action == action) detach(element, j)->release();
        }
    }
    --updating_;
    if (updating_ > 0) return;
    std::vector<Ref*> releases;
    if (!touched_.empty()) settleTouched(releases);
    if (holes_ > 0) squeeze();  // the pass has just read every element
    for (Ref* ref : releases) ref->release();
}

} // namespace engine
