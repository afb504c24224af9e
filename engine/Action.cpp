#include "engine/Action.h"

#include "engine/Node.h"

#include <algorithm>

namespace pel {

void Action::startWithTarget(Node* target) {
    target_ = target;
    stopped_ = false;
}

void Action::stop() {
    stopped_ = true;
    target_ = nullptr;
}

struct ActionManager::Entry {
    const Node* target = nullptr;
    std::weak_ptr<Node> keepAlive;
    std::vector<ActionPtr> actions;
    bool paused = false;
};

struct ActionManager::Work {
    const Node* target;
    ActionPtr action;
};

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::Entry* ActionManager::entryFor(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::forget(const Node* target) {
    byTarget_.erase(target);
    std::erase_if(entries_, [target](const auto& e) { return e->target == target; });
}

Action* ActionManager::add(ActionPtr action, Node* target, bool paused) {
    if (!action || !target) return nullptr;
    Entry* entry = entryFor(target);
    if (!entry) {
        entries_.push_back(std::make_unique<Entry>());
        entry = entries_.back().get();
        entry->target = target;
        entry->keepAlive = target->weak_from_this();
        entry->paused = paused;
        byTarget_[target] = entry;
    }
    entry->actions.push_back(action);
    action->startWithTarget(target);
    return action.get();
}

void ActionManager::remove(Action* action) {
    // A running action knows its node; one that has ended is in no list.
    Entry* entry = action ? entryFor(action->target()) : nullptr;
    if (!entry) return;
    auto it = std::find_if(entry->actions.begin(), entry->actions.end(),
                           [action](const ActionPtr& a) { return a.get() == action; });
    if (it == entry->actions.end()) return;
    ActionPtr keep = *it; // stop() may run code that touches this list
    entry->actions.erase(it);
    keep->stop();
}

void ActionManager::removeAllFor(const Node* target) {
    Entry* entry = entryFor(target);
    if (!entry) return;
    std::vector<ActionPtr> actions;
    actions.swap(entry->actions);
    forget(target);
    for (auto& a : actions) a->stop();
}

void ActionManager::removeByTag(int tag, const Node* target) {
    if (Action* a = getByTag(tag, target)) remove(a);
}

Action* ActionManager::getByTag(int tag, const Node* target) const {
    Entry* entry = entryFor(target);
    if (!entry) return nullptr;
    for (const auto& a : entry->actions)
        if (a->tag() == tag) return a.get();
    return nullptr;
}

std::size_t ActionManager::countFor(const Node* target) const {
    Entry* entry = entryFor(target);
    return entry ? entry->actions.size() : 0;
}

void ActionManager::pauseTarget(const Node* target) {
    if (Entry* entry = entryFor(target)) entry->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Entry* entry = entryFor(target)) entry->paused = false;
}

void ActionManager::clear() {
    auto entries = std::move(entries_);
    entries_.clear();
    byTarget_.clear();
    for (auto& e : entries)
        for (auto& a : e->actions) a->stop();
}

void ActionManager::step(float dt) {
    // Work on a snapshot: actions may start, stop or remove nodes while they run.
    work_.clear();
    for (auto& e : entries_)
        if (!e->paused)
            for (auto& a : e->actions) work_.push_back({e->target, a});

    const Node* target = nullptr;
    std::shared_ptr<Node> keepAlive; // the node outlives its own step
    for (auto& [node, action] : work_) {
        if (node != target) {
            target = node;
            Entry* entry = entryFor(node);
            keepAlive = entry ? entry->keepAlive.lock() : nullptr;
        }
        if (action->isStopped() || action->target() == nullptr) continue;
        action->advance(dt);
        if (action->isStopped()) continue;
        if (action->isDone()) {
            if (Entry* current = entryFor(target)) {
                auto it = std::find(current->actions.begin(), current->actions.end(), action);
                if (it != current->actions.end()) current->actions.erase(it);
            }
            action->stop();
        }
    }
    keepAlive.reset();
    work_.clear();
    auto finished = [](const auto& e) { return e->actions.empty() && e->keepAlive.expired(); };
    for (const auto& e : entries_)
        if (finished(e)) byTarget_.erase(e->target);
    std::erase_if(entries_, finished);
}

} // namespace pel
