// PLACEHOLDER: replaced by the actions module.
#include "engine/actions/ActionManager.h"

#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    action->retain();
    target->retain();
    entries_.push_back({action, target, paused});
    action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
    auto old = std::move(entries_);
    entries_.clear();
    for (auto& e : old) { e.action->release(); e.target->release(); }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (size_t i = 0; i < entries_.size();) {
        if (entries_[i].target == target) {
            Entry e = entries_[i];
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            e.action->release();
            e.target->release();
        } else {
            ++i;
        }
    }
}

void ActionManager::removeAction(Action* action) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].action == action) {
            Entry e = entries_[i];
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            e.action->release();
            e.target->release();
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (auto& e : entries_)
        if (e.target == target && e.action->getTag() == tag) { removeAction(e.action); return; }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    while (Action* a = getActionByTag(tag, target)) removeAction(a);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (auto& e : entries_)
        if (e.target == target && e.action->getTag() == tag) return e.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    size_t n = 0;
    for (auto& e : entries_) n += e.target == target;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    for (auto& e : entries_) if (e.target == target) e.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    for (auto& e : entries_) if (e.target == target) e.paused = false;
}

void ActionManager::update(float dt) {
    auto snapshot = entries_;
    for (auto& e : snapshot) e.action->retain();
    for (auto& e : snapshot) {
        bool live = false, paused = false;
        for (auto& cur : entries_) if (cur.action == e.action) { live = true; paused = cur.paused; }
        if (!live || paused) continue;
        e.action->step(dt);
        if (e.action->isDone()) { e.action->stop(); removeAction(e.action); }
    }
    for (auto& e : snapshot) e.action->release();
}

} // namespace engine
