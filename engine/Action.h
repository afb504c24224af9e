#pragma once
// Timed changes of a node (move, fade, call back ...) and the manager that steps them every frame.
// Concrete actions live in engine/Actions.h and engine/Ease.h.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace pel {

class Node;

class Action {
public:
    static constexpr int kNoTag = -1;

    virtual ~Action() = default;

    // Binds the action to its node and resets it to its start.
    virtual void startWithTarget(Node* target);
    // Advances by `dt` seconds and returns the part of `dt` left after the action finished
    // (0 while it is still running), so a sequence hands the rest of a frame to its next step.
    virtual float advance(float dt) = 0;
    virtual bool isDone() const = 0;
    // Ends the action where it stands; a stopped action no longer touches its node.
    virtual void stop();
    // Total running time; 0 for instant actions, a negative value for actions that never end.
    virtual float duration() const { return 0; }

    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    bool isStopped() const { return stopped_; }

protected:
    Node* target_ = nullptr;

private:
    friend class ActionManager;
    int tag_ = kNoTag;
    bool stopped_ = false;
    uint64_t addedInStep_ = 0; // the manager's step during which it was added, if any
};

using ActionPtr = std::shared_ptr<Action>;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // The manager keeps a weak reference to the node and a strong one to the action.
    Action* add(ActionPtr action, Node* target, bool paused);
    void remove(Action* action);
    void removeAllFor(const Node* target);
    void removeByTag(int tag, const Node* target);
    Action* getByTag(int tag, const Node* target) const;
    std::size_t countFor(const Node* target) const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    void clear();

    void step(float dt);

private:
    struct Entry;
    Entry* entryFor(const Node* target) const;
    // Stops the running action at `it` in the entry's list and takes it out (after a running step).
    void removeAt(Entry& entry, std::vector<ActionPtr>::iterator it);
    void forget(const Node* target);
    void setPaused(const Node* target, bool paused);
    void compact();
    // Stepped in the order the nodes first ran actions. While a step runs, nothing leaves these
    // lists: removed actions are only stopped and removed nodes only marked, and both are swept
    // once the step is over, so call-backs may start, stop and remove anything.
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Node*, Entry*> byTarget_; // the live entries, found by node
    uint64_t step_ = 0;                                // number of the running step; 0 between steps
    uint64_t steps_ = 0;
    bool sweep_ = false;                               // something was stopped or removed in this step
    bool emptied_ = false;                             // an entry lost its last action or was removed
};

} // namespace pel
