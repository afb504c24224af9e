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

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::Entry* ActionManager::entryFor(const Node* target) const {
    for (const auto& e : entries_)
        if (e->target == target) return e.get();
    return nullptr;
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
    }
    entry->actions.push_back(action);
    action->startWithTarget(target);
    return action.get();
}

void ActionManager::remove(Action* action) {
    if (!action) return;
    for (auto& e : entries_) {
        auto it = std::find_if(e->actions.begin(), e->actions.end(),
                               [action](const ActionPtr& a) { return a.get() == action; });
        if (it != e->actions.end()) {
            ActionPtr keep = *it; // stop() may run code that touches this list
            e->actions.erase(it);
            keep->stop();
            return;
        }
    }
}

void ActionManager::removeAllFor(const Node* target) {
    Entry* entry = entryFor(target);
    if (!entry) return;
    std::vector<ActionPtr> actions;
    actions.swap(entry->actions);
    std::erase_if(entries_, [target](const auto& e) { return e->target == target; });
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
    for (auto& e : entries)
        for (auto& a : e->actions) a->stop();
}

void ActionManager::step(float dt) {
    // Work on a snapshot: actions may start, stop or remove nodes while they run.
    std::vector<std::pair<const Node*, std::vector<ActionPtr>>> work;
    work.reserve(entries_.size());
    for (auto& e : entries_)
        if (!e->paused && !e->actions.empty()) work.emplace_back(e->target, e->actions);

    for (auto& [target, actions] : work) {
        Entry* entry = entryFor(target);
        if (!entry) continue;
        std::shared_ptr<Node> keepAlive = entry->keepAlive.lock(); // the node outlives its own step
        for (auto& action : actions) {
            if (action->isStopped() || action->target() == nullptr) continue;
            action->advance(dt);
            if (action->isStopped()) continue;
            if (action->isDone()) {
                Entry* current = entryFor(target);
                if (current) {
                    auto it = std::find(current->actions.begin(), current->actions.end(), action);
                    if (it != current->actions.end()) current->actions.erase(it);
                }
                action->stop();
            }
        }
    }
    std::erase_if(entries_, [](const auto& e) { return e->actions.empty() && e->keepAlive.expired(); });
}

} // namespace pel
