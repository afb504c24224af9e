/*
 * Runs callbacks on a simulated clock that moves only in step. Timers belong to their target's
 * entry in targets_, while a min-heap of due times and a separate list for zero-interval timers
 * share the same objects. Cancelling, pausing or rescheduling leaves old heap entries in place and
 * raises the timer's generation, so step can tell them as stale and skip them. A step fires the
 * due heap timers first, then the every-step timers, then the per-frame updates.
 */
#include "engine/Scheduler.h"

#include <algorithm>

namespace pel {

namespace {
// Fixed steps of 1/60 s add up with rounding error; a timer due within this margin of the step's end
// belongs to this step.
constexpr double kDueMargin = 1e-7;
} // namespace

// Shared by its target's map and any heap or list entry, so it can outlive its removal; `alive`
// tells the remaining holders that it is gone.
struct Scheduler::Timer {
    const void* target = nullptr;
    std::string key;
    float interval = 0;
    bool once = false;
    // Shared, so a firing holds the callback it runs even when that callback replaces its timer's.
    std::shared_ptr<const Callback> callback;
    bool alive = true;
    bool paused = false;
    double due = 0;        // when heap-scheduled
    double lastFire = 0;   // start of the current period
    double remaining = 0;  // time left while paused
    // Breaks ties between equal due times. Rescheduling a key keeps it, so the timer keeps its
    // place.
    uint64_t order = 0;
    // A heap entry counts only while its copy of this number matches, which cancels old entries
    // without searching the heap.
    uint64_t generation = 0;
    bool everyStep = false; // interval 0: fires once per step, outside the heap
    // Prevents a second listing when a timer leaves the every-step mode and returns to it before
    // the list is swept.
    bool listedEveryStep = false; // in everyStep_
};

struct Scheduler::Update {
    const void* target = nullptr;
    Callback callback;
    int priority = 0;
    uint64_t order = 0;
    bool alive = true;
    bool paused = false;
};

// The pause is kept here as well as on the timers, so that whatever is added to a paused target
// starts paused.
struct Scheduler::TargetState {
    std::unordered_map<std::string, std::shared_ptr<Timer>> timers;
    std::shared_ptr<Update> update;
    bool paused = false;
};

// Defined here because the header only declares Timer, Update and TargetState, and the members
// need the full types to be built and destroyed.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::find(const void* target, const std::string& key) const {
    auto t = targets_.find(target);
    if (t == targets_.end()) return nullptr;
    auto k = t->second.timers.find(key);
    return k == t->second.timers.end() ? nullptr : k->second.get();
}

void Scheduler::keepEveryStep(const std::shared_ptr<Timer>& timer) {
    if (!timer->everyStep || timer->listedEveryStep) return;
    timer->listedEveryStep = true;
    everyStep_.push_back(timer);
    everyStepDirty_ = true;
}

// Raising the generation first makes entries already in the heap stale. A paused timer gets no
// entry until resumeTarget pushes it again.
void Scheduler::push(std::shared_ptr<Timer> timer) {
    ++timer->generation;
    if (timer->paused || timer->everyStep) return;
    const double due = timer->due;
    const uint64_t order = timer->order, generation = timer->generation;
    queue_.push_back({due, order, generation, std::move(timer)});
    std::push_heap(queue_.begin(), queue_.end(), std::greater<Due>{});
}

// Flags the timer before erasing it, because the heap, the every-step list or a running step may
// still hold it.
void Scheduler::drop(Timer* timer) {
    timer->alive = false;
    ++timer->generation;
    auto t = targets_.find(timer->target);
    if (t == targets_.end()) return;
    t->second.timers.erase(timer->key); // may free `timer` once the heap lets go of it
}

void Scheduler::add(const void* target, const std::string& key, float interval, bool once, Callback callback,
                    bool paused) {
    interval = std::max(interval, 0.0f);
    auto shared = std::make_shared<const Callback>(std::move(callback));
    if (Timer* existing = find(target, key)) {
        existing->callback = std::move(shared);
        existing->once = once;
        existing->interval = interval;
        existing->everyStep = interval <= 0 && !once;
        // A one-shot counts its delay from now, while a repeating timer keeps the start of its
        // period. Last fired at 2.0 with the clock at 2.5, a new interval of 1 is due at 3.0; one
        // of 0.2 would be due at 2.2 and is clamped to 2.5.
        if (once) existing->lastFire = now_;
        existing->due = std::max(now_, existing->lastFire + interval);
        if (existing->paused) existing->remaining = existing->due - now_;
        const std::shared_ptr<Timer>& timer = targets_[target].timers.at(key);
        push(timer);
        keepEveryStep(timer);
        return;
    }
    auto& state = targets_[target];
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->interval = interval;
    timer->once = once;
    // A one-shot with no delay still goes through the heap, due at once, because the every-step
    // list would fire it again and again.
    timer->everyStep = interval <= 0 && !once;
    timer->callback = std::move(shared);
    timer->paused = paused || state.paused;
    timer->lastFire = now_;
    timer->due = now_ + interval;
    timer->remaining = interval;
    timer->order = nextOrder_++;
    state.timers[key] = timer;
    push(timer);
    keepEveryStep(timer);
}

void Scheduler::schedule(const void* target, const std::string& key, float interval, Callback callback,
                         bool paused) {
    add(target, key, interval, false, std::move(callback), paused);
}

void Scheduler::scheduleOnce(const void* target, const std::string& key, float delay, Callback callback,
                             bool paused) {
    add(target, key, delay, true, std::move(callback), paused);
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    if (Timer* timer = find(target, key)) drop(timer);
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return find(target, key) != nullptr;
}

float Scheduler::intervalOf(const void* target, const std::string& key) const {
    const Timer* timer = find(target, key);
    // Cannot be mistaken for a real interval, since add clamps those to zero or more.
    return timer ? timer->interval : -1.0f;
}

void Scheduler::scheduleUpdate(const void* target, Callback callback, int priority, bool paused) {
    auto& state = targets_[target];
    if (state.update) state.update->alive = false;
    auto update = std::make_shared<Update>();
    update->target = target;
    update->callback = std::move(callback);
    update->priority = priority;
    // A new order number puts a re-registered update behind the others of its priority.
    update->order = nextOrder_++;
    update->paused = paused || state.paused;
    state.update = update;
    updates_.push_back(update);
    updatesDirty_ = true;
}

void Scheduler::unscheduleUpdate(const void* target) {
    auto t = targets_.find(target);
    if (t == targets_.end() || !t->second.update) return;
    // Only flagged here: step may be walking updates_, so the entry is erased at the next sweep.
    t->second.update->alive = false;
    t->second.update.reset();
    updatesDirty_ = true;
}

// The target's paused state goes with its entry, so timers added afterwards do not inherit it.
void Scheduler::unscheduleAll(const void* target) {
    auto t = targets_.find(target);
    if (t == targets_.end()) return;
    for (auto& [key, timer] : t->second.timers) {
        timer->alive = false;
        ++timer->generation;
    }
    if (t->second.update) t->second.update->alive = false;
    updatesDirty_ = true;
    targets_.erase(t);
}

void Scheduler::pauseTarget(const void* target) {
    // Creates an entry even for an unknown target, so the pause also covers what is scheduled
    // later.
    auto& state = targets_[target];
    if (state.paused) return;
    state.paused = true;
    for (auto& [key, timer] : state.timers) {
        if (timer->paused) continue;
        timer->paused = true;
        timer->remaining = timer->due - now_;
        ++timer->generation;
    }
    if (state.update) state.update->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    auto t = targets_.find(target);
    if (t == targets_.end() || !t->second.paused) return;
    t->second.paused = false;
    for (auto& [key, timer] : t->second.timers) {
        if (!timer->paused) continue;
        timer->paused = false;
        // With an interval of 2 and a due time of 5.0, a pause at 3.5 leaves 1.5; resuming at 10.0
        // makes it due at 11.5. lastFire becomes 9.5, which preserves the half second already
        // elapsed for a later reschedule.
        timer->due = now_ + std::max(0.0, timer->remaining);
        timer->lastFire = timer->due - timer->interval;
        push(timer);
    }
    if (t->second.update) t->second.update->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    auto t = targets_.find(target);
    return t != targets_.end() && t->second.paused;
}

// The clock and the order counter are not reset.
void Scheduler::clear() {
    for (auto& [target, state] : targets_)
        for (auto& [key, timer] : state.timers) timer->alive = false;
    targets_.clear();
    queue_.clear();
    everyStep_.clear();
    updates_.clear();
}

std::size_t Scheduler::timerCount() const {
    std::size_t n = 0;
    for (const auto& [target, state] : targets_) n += state.timers.size();
    return n;
}

void Scheduler::step(float dt) {
    const double end = now_ + std::max(0.0f, dt);

    // Timers with an interval, in time order.
    while (!queue_.empty() && queue_.front().time <= end + kDueMargin) {
        std::pop_heap(queue_.begin(), queue_.end(), std::greater<Due>{});
        Due due = std::move(queue_.back());
        queue_.pop_back();
        Timer* timer = due.timer.get();
        // Skips entries left behind by a cancel, a pause or a reschedule.
        if (!timer->alive || timer->paused || due.generation != timer->generation) continue;
        // The callback sees its own due time as now(), so timers it schedules count from there and
        // may still fire within this step.
        now_ = std::max(now_, due.time);
        const auto callback = timer->callback; // the callback may replace or drop its own timer
        if (timer->once) {
            drop(timer);
        } else {
            timer->lastFire = due.time;
            // Counted from the due time, not the end of the step, so no drift builds up: an
            // interval of 0.25 in a step from 0 to 1 fires at 0.25, 0.5, 0.75 and 1.
            timer->due = due.time + timer->interval;
            push(std::move(due.timer)); // still held by its target's timers
        }
        (*callback)(timer->interval);
    }
    now_ = end;

    // Timers that fire once every step, in the order they were first scheduled; those scheduled
    // during this pass start next step.
    if (everyStepDirty_) {
        std::erase_if(everyStep_, [](const auto& t) {
            if (t->alive && t->everyStep) return false;
            // Clearing the mark lets keepEveryStep list the timer again if its interval returns to
            // zero.
            t->listedEveryStep = false;
            return true;
        });
        std::sort(everyStep_.begin(), everyStep_.end(), [](auto& a, auto& b) { return a->order < b->order; });
        everyStepDirty_ = false;
    }
    const std::size_t everyStepCount = everyStep_.size();
    for (std::size_t i = 0; i < everyStepCount; ++i) {
        Timer* timer = everyStep_[i].get();
        // Cancelling does not touch this list, so a dead entry is noticed here and swept in the
        // next step.
        if (!timer->alive || !timer->everyStep) {
            everyStepDirty_ = true;
            continue;
        }
        if (timer->paused) continue;
        const auto callback = timer->callback;
        (*callback)(dt);
    }

    // Per-frame updates.
    if (updatesDirty_) {
        std::erase_if(updates_, [](const auto& u) { return !u->alive; });
        std::stable_sort(updates_.begin(), updates_.end(), [](const auto& a, const auto& b) {
            return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
        });
        updatesDirty_ = false;
    }
    const std::size_t count = updates_.size(); // updates added now start next step
    for (std::size_t i = 0; i < count && i < updates_.size(); ++i) {
        // Holds its own reference, because a callback may grow updates_ and move its storage. The
        // second loop bound covers a callback that calls clear.
        std::shared_ptr<Update> update = updates_[i];
        if (update->alive && !update->paused) update->callback(dt);
    }
}

} // namespace pel
