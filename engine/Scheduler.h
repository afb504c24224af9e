#pragma once
// Named timers and per-frame updates on targets.
//
// A timer belongs to a target (any object address) and has a key unique on that target. Repeating
// timers fire every `interval` seconds, one-shot timers once after `delay`. Timers fire in time
// order: within one step a timer whose interval fits several times fires that many times, and
// firings of different timers interleave by their due time (ties: the timer scheduled first).
// A paused target's timers keep their remaining time and resume where they stopped.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace pel {

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Repeating timer. Scheduling a key that is already scheduled keeps its progress and replaces
    // its interval and callback. An interval of 0 fires once every step.
    void schedule(const void* target, const std::string& key, float interval, Callback callback,
                  bool paused = false);
    // One-shot timer; replaces a timer of the same key.
    void scheduleOnce(const void* target, const std::string& key, float delay, Callback callback,
                      bool paused = false);
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const void* target, const std::string& key) const;
    // Interval of a scheduled timer, or a negative value.
    float intervalOf(const void* target, const std::string& key) const;

    // Per-frame update, called every step after the timers, lower priority first, then in the order
    // of registration. Registering again replaces the callback.
    void scheduleUpdate(const void* target, Callback callback, int priority = 0, bool paused = false);
    void unscheduleUpdate(const void* target);

    void unscheduleAll(const void* target);
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Removes everything (used when a game is torn down in tests).
    void clear();

    void step(float dt);
    double now() const { return now_; }
    std::size_t timerCount() const;

private:
    struct Timer;
    struct Update;
    struct TargetState;

    Timer* find(const void* target, const std::string& key) const;
    void add(const void* target, const std::string& key, float interval, bool once, Callback callback,
             bool paused);
    // Puts the timer in the heap when it runs on an interval; bumps its generation either way.
    void push(std::shared_ptr<Timer> timer);
    void keepEveryStep(const std::shared_ptr<Timer>& timer);
    void drop(Timer* timer);

    struct Due {
        double time;
        uint64_t order;
        uint64_t generation;
        std::shared_ptr<Timer> timer;
        bool operator>(const Due& o) const { return time != o.time ? time > o.time : order > o.order; }
    };

    std::unordered_map<const void*, TargetState> targets_;
    std::vector<Due> queue_; // a heap, the earliest on top (std::greater), popped by moving out
    std::vector<std::shared_ptr<Timer>> everyStep_; // timers of interval 0, kept apart from the heap
    bool everyStepDirty_ = false;
    std::vector<std::shared_ptr<Update>> updates_;
    bool updatesDirty_ = false;
    double now_ = 0;
    uint64_t nextOrder_ = 0;
};

} // namespace pel
