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
    std::weak_ptr<Node> nodeRef; // expires with the node (at once, for a node no owning reference holds)
    std::vector<ActionPtr> actions;
    bool paused = false;
    uint64_t pausedChangedIn = 0; // the step during which pause or resume first came, if any
    bool pausedAtStepStart = false; // paused when that step began
    bool removed = false;  // its node's actions were all removed during a step
    bool dirty = false;    // an action of it stopped during a step
};

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::Entry* ActionManager::entryFor(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::forget(const Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    Entry* entry = it->second;
    byTarget_.erase(it);
    if (step_) {
        entry->removed = true;
        sweep_ = emptied_ = true;
    } else {
        std::erase_if(entries_, [entry](const auto& e) { return e.get() == entry; });
    }
}

Action* ActionManager::add(ActionPtr action, Node* target, bool paused) {
    if (!action || !target) return nullptr;
    Entry* entry = entryFor(target);
    if (!entry) {
        entries_.push_back(std::make_unique<Entry>());
        entry = entries_.back().get();
        entry->target = target;
        entry->nodeRef = target->weak_from_this();
        entry->paused = paused;
        byTarget_[target] = entry;
    }
    action->addedInStep_ = step_; // an action added during a step first runs in the next one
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
    if (it != entry->actions.end()) removeAt(*entry, it);
}

void ActionManager::removeAt(Entry& entry, std::vector<ActionPtr>::iterator it) {
    if ((*it)->isStopped()) return;
    ActionPtr keep = *it; // stop() may run code that touches this list
    if (step_) {
        entry.dirty = sweep_ = true;
    } else {
        entry.actions.erase(it);
        emptied_ = emptied_ || entry.actions.empty();
    }
    keep->stop();
}

void ActionManager::removeAllFor(const Node* target) {
    Entry* entry = entryFor(target);
    if (!entry) return;
    std::vector<ActionPtr> actions = step_ ? entry->actions : std::move(entry->actions);
    forget(target);
    for (auto& a : actions)
        if (!a->isStopped()) a->stop();
}

void ActionManager::removeByTag(int tag, const Node* target) {
    // One look-up: a walker stops its last step before every step it takes.
    Entry* entry = entryFor(target);
    if (!entry) return;
    auto it = std::find_if(entry->actions.begin(), entry->actions.end(),
                           [tag](const ActionPtr& a) { return a->tag() == tag && !a->isStopped(); });
    if (it != entry->actions.end()) removeAt(*entry, it);
}

Action* ActionManager::getByTag(int tag, const Node* target) const {
    Entry* entry = entryFor(target);
    if (!entry) return nullptr;
    for (const auto& a : entry->actions)
        if (a->tag() == tag && !a->isStopped()) return a.get();
    return nullptr;
}

std::size_t ActionManager::countFor(const Node* target) const {
    Entry* entry = entryFor(target);
    if (!entry) return 0;
    return static_cast<std::size_t>(
        std::count_if(entry->actions.begin(), entry->actions.end(), [](const ActionPtr& a) { return !a->isStopped(); }));
}

void ActionManager::setPaused(const Node* target, bool paused) {
    Entry* entry = entryFor(target);
    if (!entry) return;
    // The running step goes on as it began: it remembers how the node stood then.
    if (step_ && entry->pausedChangedIn != step_) {
        entry->pausedChangedIn = step_;
        entry->pausedAtStepStart = entry->paused;
    }
    entry->paused = paused;
}

void ActionManager::pauseTarget(const Node* target) { setPaused(target, true); }

void ActionManager::resumeTarget(const Node* target) { setPaused(target, false); }

void ActionManager::clear() {
    auto entries = std::move(entries_);
    entries_.clear();
    byTarget_.clear();
    for (auto& e : entries)
        for (auto& a : e->actions)
            if (!a->isStopped()) a->stop();
}

void ActionManager::step(float dt) {
    step_ = ++steps_;
    // Entries and actions added during the step sit past the count taken here or carry this
    // step's number, and pausing or resuming a node takes effect from the next step: each step
    // runs what was running when it began.
    const std::size_t entryCount = entries_.size();
    for (std::size_t i = 0; i < entryCount; ++i) {
        Entry* entry = entries_[i].get();
        if (entry->pausedChangedIn == step_ ? entry->pausedAtStepStart : entry->paused) continue;
        // A call-back that releases the node holds it until it returns (CallFunc); the node's end
        // then marks its entry removed, which ends the entry's step here.
        for (std::size_t j = 0; j < entry->actions.size() && !entry->removed; ++j) {
            Action* action = entry->actions[j].get();
            if (action->isStopped() || action->addedInStep_ == step_) continue;
            action->advance(dt);
            if (!action->isStopped() && action->isDone()) action->stop();
            if (action->isStopped()) entry->dirty = sweep_ = true;
        }
    }
    step_ = 0;
    if (sweep_) compact();
}

void ActionManager::compact() {
    sweep_ = false;
    for (auto& e : entries_)
        if (e->dirty) {
            e->dirty = false;
            std::erase_if(e->actions, [](const ActionPtr& a) { return a->isStopped(); });
            emptied_ = emptied_ || e->actions.empty();
        }
    // An entry with no actions stays while its node lives: it keeps the node's pause. Only entries
    // emptied or removed since the last pass can go, so most steps skip it.
    if (!emptied_) return;
    emptied_ = false;
    std::erase_if(entries_, [this](const auto& e) {
        if (e->removed) return true;
        if (!e->actions.empty() || !e->nodeRef.expired()) return false;
        byTarget_.erase(e->target);
        return true;
    });
}

} // namespace pel
