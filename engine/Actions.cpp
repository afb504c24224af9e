/*
 * Changes nodes over time. Starting an action records the node's state, so this must come before
 * any advance(). Interval actions then turn the summed frame times into a progress value for their
 * update(), while the composites pass frame time down to the actions they hold. A composite stops
 * a child once it is done and uses the time the child left over, or reports it to its own caller.
 * Since a call-back deep inside may stop the whole chain, composites check isStopped() after
 * advancing a child and before touching their own state again.
 */
#include "engine/Actions.h"

#include "engine/FrameDisplay.h"
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

namespace pel {

namespace {
// Frame times rarely add up to a duration exactly (three steps of 0.1f fall short of 0.3f); this
// absorbs the rounding so that an action ends on the frame its time runs out, not one later.
constexpr double kTimeSlack = 1e-6;

// False while the node is being destroyed: stopping then must not reach into its derived parts.
bool alive(const Node* node) { return node && !node->weak_from_this().expired(); }

// `t` is not clamped, so an ease that overshoots carries the value past its end: from 0 to 100, a
// `t` of 1.25 gives 125.
Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

void startStep(const ActionPtr& step, Node* target) {
    if (step) step->startWithTarget(target);
}

// Sequence and Spawn filter their lists through this once, on construction, which is why their
// loops dereference entries without a null check.
std::vector<ActionPtr> withoutEmpty(std::vector<ActionPtr> actions) {
    std::erase(actions, nullptr);
    return actions;
}
} // namespace

// ---- timed actions ---------------------------------------------------------------------------

IntervalAction::IntervalAction(float duration) : duration_(duration > 0 ? duration : 0) {}

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

float IntervalAction::advance(float dt) {
    if (done_) return dt;
    elapsed_ += std::max(dt, 0.0f);
    // The constructor turns a duration that is not positive into 0, so such an action ends here on
    // its first advance and never reaches the division below. With a duration of 0.5 and 0.4
    // already elapsed, a `dt` of 0.25 ends the action and returns 0.15. An end reached only
    // through the slack would leave a tiny negative rest, hence the max with 0.
    if (elapsed_ + kTimeSlack >= duration_) {
        done_ = true;
        update(1);
        return static_cast<float>(std::max(elapsed_ - duration_, 0.0));
    }
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

std::shared_ptr<MoveTo> MoveTo::create(float duration, Vec2 position) {
    return std::make_shared<MoveTo>(duration, position);
}
void MoveTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}
void MoveTo::update(float progress) { target_->setPosition(lerp(start_, end_, progress)); }

std::shared_ptr<MoveBy> MoveBy::create(float duration, Vec2 delta) { return std::make_shared<MoveBy>(duration, delta); }
// The end is worked out anew at each start, so a repeated move goes on from where the last round
// ended: a delta of 10 from x = 5 ends at 15, then at 25.
void MoveBy::startWithTarget(Node* target) {
    MoveTo::startWithTarget(target);
    end_ = start_ + delta_;
}

std::shared_ptr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return std::make_shared<ScaleTo>(duration, scaleX, scaleY);
}
void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = {target->getScaleX(), target->getScaleY()};
}
void ScaleTo::update(float progress) {
    Vec2 s = lerp(start_, end_, progress);
    target_->setScaleX(s.x);
    target_->setScaleY(s.y);
}

std::shared_ptr<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY) {
    return std::make_shared<ScaleBy>(duration, factorX, factorY);
}
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Relative to the scale just recorded, so rounds compound: a factor of 1.5 takes a scale of 2
    // to 3, and the next round to 4.5.
    end_ = {start_.x * factor_.x, start_.y * factor_.y};
}

std::shared_ptr<RotateTo> RotateTo::create(float duration, float degrees) {
    return std::make_shared<RotateTo>(duration, degrees);
}
void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // From 350 to 10 the difference is -340, whose remainder is 20. The start becomes -10, and the
    // node turns from -10 up to 10 instead of going back through 340 degrees.
    turn_ = std::remainder(end_ - target->getRotation(), 360.0f); // the short way, within ±180°
    start_ = end_ - turn_; // the start angle, counted in the same turn as the end
}
// Adding the turn to the start may miss the end by a rounding error, so full progress sets the
// requested angle itself.
void RotateTo::update(float progress) { target_->setRotation(progress == 1 ? end_ : start_ + turn_ * progress); }

std::shared_ptr<RotateBy> RotateBy::create(float duration, float degrees) {
    return std::make_shared<RotateBy>(duration, degrees);
}
// Unlike RotateTo, the turn is not reduced to the short way: 720 degrees makes two full turns.
void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getRotation();
}
void RotateBy::update(float progress) { target_->setRotation(start_ + turn_ * progress); }

std::shared_ptr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    return std::make_shared<FadeTo>(duration, opacity);
}
void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getOpacity();
}
void FadeTo::update(float progress) {
    // Overshooting progress can leave the range of a byte, and converting such a float to uint8_t
    // is undefined. Fading from 200 to 255 at progress 1.2 gives 266, which is clamped to 255.
    float value = std::round(start_ + (end_ - start_) * progress);
    target_->setOpacity(static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f)));
}

std::shared_ptr<DelayTime> DelayTime::create(float duration) { return std::make_shared<DelayTime>(duration); }

std::shared_ptr<BezierTo> BezierTo::create(float duration, Vec2 control1, Vec2 control2, Vec2 end) {
    return std::make_shared<BezierTo>(duration, control1, control2, end);
}
void BezierTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->getPosition();
    // Absolute points get a zero origin, relative ones the node's position, so update() needs no
    // distinction between the two.
    Vec2 origin = relative_ ? from_ : Vec2{};
    c1_ = origin + control1_;
    c2_ = origin + control2_;
    to_ = origin + end_;
}
void BezierTo::update(float t) {
    float u = 1 - t;
    // The four weights add up to 1; halfway they are 1/8, 3/8, 3/8 and 1/8. The control points
    // pull on the path without the node having to pass through them.
    Vec2 p = from_ * (u * u * u) + c1_ * (3 * u * u * t) + c2_ * (3 * u * t * t) + to_ * (t * t * t);
    target_->setPosition(t == 1 ? to_ : p);
}

std::shared_ptr<Blink> Blink::create(float duration, unsigned times) { return std::make_shared<Blink>(duration, times); }
void Blink::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    wasVisible_ = target->isVisible();
}
void Blink::update(float progress) {
    // Testing `times_` here also keeps the division below from seeing zero.
    if (progress >= 1 || times_ == 0) {
        target_->setVisible(wasVisible_);
        return;
    }
    // Each blink is half a slice hidden, then half a slice shown.
    float slice = 1.0f / static_cast<float>(times_);
    // With two blinks a slice is 0.5: progress 0.6 lies 0.1 into the second slice and is hidden,
    // progress 0.8 lies 0.3 into it and is shown.
    float within = std::fmod(std::max(progress, 0.0f), slice);
    target_->setVisible(within >= slice / 2);
}
void Blink::stop() {
    // A stop during a hidden half would otherwise leave the node invisible.
    if (alive(target_)) target_->setVisible(wasVisible_);
    IntervalAction::stop();
}

// ---- frame animation -------------------------------------------------------------------------

std::shared_ptr<Animate> Animate::create(AnimationPtr animation) { return std::make_shared<Animate>(std::move(animation)); }

Animate::Animate(AnimationPtr animation)
    : IntervalAction(animation ? animation->duration() : 0), animation_(std::move(animation)) {}

void Animate::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    display_ = dynamic_cast<FrameDisplay*>(target);
    originalFrame_ = display_ ? display_->displayFrameName() : std::string();
    // No valid index equals -1, so the first update always sets a frame, even when it is frame 0.
    shown_ = -1;
}

void Animate::update(float progress) {
    if (!display_ || !animation_ || animation_->frames.empty()) return;
    if (progress >= 1 && animation_->restoreOriginalFrame) {
        display_->setDisplayFrame(originalFrame_);
        shown_ = -1;
        return;
    }
    // Frame i of the unrolled loops is on show from i·delay to (i + 1)·delay.
    const auto& frames = animation_->frames;
    // With 4 frames and 2 loops the total is 8; progress 0.6 gives 4.8, so index 4, which is the
    // first frame of the second loop. Progress 1 would give 8 and is clamped to 7, the last frame,
    // and progress below 0 stays on the first.
    long total = static_cast<long>(frames.size()) * std::max(animation_->loops, 1u);
    long index = std::clamp(static_cast<long>(std::floor(progress * static_cast<float>(total))), 0L, total - 1);
    if (index == shown_) return;
    shown_ = index;
    display_->setDisplayFrame(frames[static_cast<std::size_t>(index) % frames.size()]);
}

void Animate::stop() {
    if (display_ && animation_ && animation_->restoreOriginalFrame && alive(target_))
        display_->setDisplayFrame(originalFrame_);
    // Without a display, a later update() or a second stop() leaves the node's frame alone.
    display_ = nullptr;
    IntervalAction::stop();
}

// ---- call-back -------------------------------------------------------------------------------

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> fn) { return std::make_shared<CallFunc>(std::move(fn)); }

void CallFunc::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

float CallFunc::advance(float dt) {
    if (!done_) {
        // Set before the call, so that advancing this action again from within the function does
        // not call it twice.
        done_ = true;
        // The function may stop this action, start others, or remove and release the node: the node
        // lives on until it returns, so that what runs this call-back (a sequence, a repeat, the
        // manager) ends its step on a live node. Only call-backs pay for holding it.
        const std::shared_ptr<Node> keep = target_ ? target_->weak_from_this().lock() : nullptr;
        if (fn_) fn_();
    }
    // A call-back uses no time: the whole `dt` goes to whatever follows it.
    return dt;
}

// ---- composites ------------------------------------------------------------------------------

std::shared_ptr<Sequence> Sequence::create(std::vector<ActionPtr> steps) { return std::make_shared<Sequence>(std::move(steps)); }

Sequence::Sequence(std::vector<ActionPtr> steps)
    : steps_(withoutEmpty(std::move(steps))) {}

void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    current_ = 0;
    if (!steps_.empty()) startStep(steps_.front(), target);
}

// With steps of 0.2 and 0.3 seconds and a `dt` of 0.25, the first step returns 0.05 and the second
// starts and advances by that in the same call. An empty sequence is done at once and returns all
// of `dt`.
float Sequence::advance(float dt) {
    while (current_ < steps_.size()) {
        Action& step = *steps_[current_];
        dt = step.advance(dt);
        if (isStopped()) return 0; // a call-back stopped the sequence
        if (!step.isDone()) return 0;
        step.stop();
        // A step is started only when its turn comes, so it records the node as the steps before
        // it left it.
        if (++current_ < steps_.size()) startStep(steps_[current_], target_);
    }
    return dt;
}

void Sequence::stop() {
    // Only the current step can be running: earlier ones were stopped as they ended, and later
    // ones have not been started in this run.
    if (current_ < steps_.size() && !steps_[current_]->isStopped()) steps_[current_]->stop();
    Action::stop();
}

float Sequence::duration() const {
    float total = 0;
    for (const auto& step : steps_) {
        // One endless step makes the whole sequence endless, reported as -1 rather than added to
        // the sum.
        if (step->duration() < 0) return -1;
        total += step->duration();
    }
    return total;
}

std::shared_ptr<Spawn> Spawn::create(std::vector<ActionPtr> parts) { return std::make_shared<Spawn>(std::move(parts)); }

Spawn::Spawn(std::vector<ActionPtr> parts)
    : parts_(withoutEmpty(std::move(parts))) {}

void Spawn::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    for (const auto& part : parts_) part->startWithTarget(target);
    running_ = parts_.size();
}

float Spawn::advance(float dt) {
    if (running_ == 0) return dt;
    // With parts of 0.1 and 0.3 seconds and frames of 0.2, the first frame ends the short part but
    // returns 0, as the other still runs. The second frame skips the stopped part and returns the
    // 0.1 left by the long one.
    float left = dt; // what the part that ends last leaves over
    for (const auto& part : parts_) {
        if (part->isStopped()) continue;
        left = std::min(left, part->advance(dt));
        // stop() has already set `running_` to 0 by now, so going on to the decrement below could
        // wrap the unsigned count.
        if (isStopped()) return 0;
        if (part->isDone()) {
            part->stop();
            --running_;
        }
    }
    return running_ == 0 ? left : 0;
}

void Spawn::stop() {
    for (const auto& part : parts_)
        if (!part->isStopped()) part->stop();
    running_ = 0;
    Action::stop();
}

float Spawn::duration() const {
    float longest = 0;
    for (const auto& part : parts_) {
        if (part->duration() < 0) return -1;
        longest = std::max(longest, part->duration());
    }
    return longest;
}

std::shared_ptr<Repeat> Repeat::create(ActionPtr action, unsigned times) {
    return std::make_shared<Repeat>(std::move(action), times);
}

void Repeat::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    rounds_ = 0;
    // A null inner action gets zero rounds and no `forever_` from the constructor, so this test
    // also guards the pointer.
    if (forever_ || times_ > 0) inner_->startWithTarget(target);
}

// Three rounds of 0.1 seconds with a `dt` of 0.25 finish two rounds in one call and put 0.05 into
// the third.
float Repeat::advance(float dt) {
    while (!isDone()) {
        float left = inner_->advance(dt);
        if (isStopped() || !inner_->isDone()) return 0;
        inner_->stop();
        ++rounds_;
        // Checked before the restart, so the inner action is not started again after the last
        // round.
        if (isDone()) return left;
        inner_->startWithTarget(target_);
        // A round that used none of the time would spin for ever: the next round waits a frame.
        if (forever_ && left >= dt) return 0;
        dt = left;
    }
    return dt;
}

void Repeat::stop() {
    if (inner_ && !inner_->isStopped()) inner_->stop();
    Action::stop();
}

float Repeat::duration() const {
    if (forever_) return -1;
    // Must come before `inner_` is used, which may be null when there are no rounds.
    if (times_ == 0) return 0;
    float once = inner_->duration();
    return once < 0 ? -1 : once * static_cast<float>(times_);
}

} // namespace pel
