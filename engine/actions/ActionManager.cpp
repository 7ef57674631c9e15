#include "engine/actions/ActionManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager: addAction needs an action and a target");
        return;
    }
    Element* element = find(target);
    if (!element) {
        element = new Element{target, {}, 0};
        target->retain();
        elements_.push_back(element);
        byTarget_[target] = element;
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
    action->takeOut();
    dirty_ = true;
    return action;
}

void ActionManager::compact(std::vector<Ref*>& releases) {
    dirty_ = false;
    std::vector<Element*> kept;
    kept.reserve(elements_.size());
    for (Element* element : elements_) {
        std::erase_if(element->slots, [](const Slot& slot) { return slot.action == nullptr; });
        if (element->slots.empty()) {
            byTarget_.erase(element->target);
            releases.push_back(element->target);
            delete element;
        } else {
            kept.push_back(element);
        }
    }
    elements_.swap(kept);
}

void ActionManager::compactAndRelease() {
    std::vector<Ref*> none;
    compact(none);
    for (Ref* ref : none) ref->release();
}

void ActionManager::removeAllActions() {
    std::vector<Ref*> releases;
    for (Element* element : elements_) {
        for (size_t i = 0; i < element->slots.size(); ++i) {
            if (element->slots[i].action) releases.push_back(detach(element, i));
        }
    }
    // Lists first, releases after: a destructor run by a release may call back in.
    if (updating_ == 0) compact(releases);
    for (Ref* ref : releases) ref->release();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    std::vector<Ref*> releases;
    for (size_t i = 0; i < element->slots.size(); ++i) {
        if (element->slots[i].action) releases.push_back(detach(element, i));
    }
    if (updating_ == 0) compact(releases);
    for (Ref* ref : releases) ref->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    auto removeFrom = [&](Element* element) {
        if (!element) return false;
        for (size_t i = 0; i < element->slots.size(); ++i) {
            if (element->slots[i].action != action) continue;
            std::vector<Ref*> releases{detach(element, i)};
            if (updating_ == 0) compact(releases);
            for (Ref* ref : releases) ref->release();
            return true;
        }
        return false;
    };
    // Usually found through its target; an action whose target was changed by hand is
    // still found by looking everywhere.
    if (removeFrom(find(action->getOriginalTarget()))) return;
    for (Element* element : elements_) {
        if (removeFrom(element)) return;
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->slots.size(); ++i) {
        Action* action = element->slots[i].action;
        if (!action || action->getTag() != tag) continue;
        std::vector<Ref*> releases{detach(element, i)};
        if (updating_ == 0) compact(releases);
        for (Ref* ref : releases) ref->release();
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
    if (updating_ == 0) compact(releases);
    for (Ref* ref : releases) ref->release();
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
    for (const Element* element : elements_) count += element->live;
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
    // Indexes, not iterators: actions and targets added during the pass are appended.
    for (size_t i = 0; i < elements_.size(); ++i) {
        Element* element = elements_[i];
        if (element->live == 0) continue;
        RefGuard holdTarget(element->target);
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
    if (updating_ == 0 && dirty_) compactAndRelease();
}

} // namespace engine
