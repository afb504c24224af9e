/*
 * Runs a list of steps on one node, each made of a duration and a begin function. When a step's
 * turn comes, begin reads the node's state and returns a progress function, which advance then
 * calls with values up to 1. Time left over from a finished step flows into the next one, so a
 * long frame can complete several steps. startWithTarget has to run before advance, since it sets
 * the target and rewinds the sequence.
 */
#include "world/TimedSteps.h"

#include "engine/AnimationCache.h"
#include "engine/FrameDisplay.h"
#include "engine/Node.h"

#include <cmath>
#include <numbers>

namespace {
float eased(TimedSteps::Ease ease, float t) { return ease ? ease(t) : t; }
pel::Vec2 lerp(pel::Vec2 a, pel::Vec2 b, float t) { return a + (b - a) * t; }
} // namespace

TimedSteps::Step TimedSteps::scaleTo(float seconds, float sx, float sy) {
    return {seconds, [sx, sy](pel::Node& node) -> Progress {
                float x0 = node.getScaleX(), y0 = node.getScaleY();
                // The start scale is captured by value, but the node by reference, so this
                // function must not be called once the node is gone.
                return [&node, x0, y0, sx, sy](float t) {
                    node.setScaleX(x0 + (sx - x0) * t);
                    node.setScaleY(y0 + (sy - y0) * t);
                };
            }};
}

TimedSteps::Step TimedSteps::moveTo(float seconds, pel::Vec2 to, Ease ease) {
    return {seconds, [to, ease](pel::Node& node) -> Progress {
                pel::Vec2 from = node.getPosition();
                return [&node, from, to, ease](float t) { node.setPosition(lerp(from, to, eased(ease, t))); };
            }};
}

TimedSteps::Step TimedSteps::rotateTo(float seconds, float degrees) {
    return {seconds, [degrees](pel::Node& node) -> Progress {
                float from = node.getRotation();
                return [&node, from, degrees](float t) { node.setRotation(from + (degrees - from) * t); };
            }};
}

TimedSteps::Step TimedSteps::wait(float seconds) {
    return {seconds, [](pel::Node&) -> Progress { return [](float) {}; }};
}

TimedSteps::Step TimedSteps::call(std::function<void()> fn) {
    return {0, [fn = std::move(fn)](pel::Node&) -> Progress {
                // The call-back runs as the step begins, not in its progress function, so
                // beginStep can tell right afterwards whether it stopped the action.
                fn();
                return [](float) {};
            }};
}

TimedSteps::Step TimedSteps::bezierTo(float seconds, pel::Vec2 c1, pel::Vec2 c2, pel::Vec2 to, Ease ease) {
    return {seconds, [c1, c2, to, ease](pel::Node& node) -> Progress {
                pel::Vec2 from = node.getPosition();
                return [&node, from, c1, c2, to, ease](float linear) {
                    // Easing bends the time along the curve, not its shape. The four weights add
                    // up to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
                    float t = eased(ease, linear), u = 1 - t;
                    node.setPosition(from * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + to * (t * t * t));
                };
            }};
}

TimedSteps::Step TimedSteps::frames(pel::AnimationPtr animation) {
    float seconds = animation ? animation->duration() : 0;
    return {seconds, [animation](pel::Node& node) -> Progress {
                auto* display = dynamic_cast<pel::FrameDisplay*>(&node);
                if (!display || !animation || animation->frames.empty()) return [](float) {};
                return [display, animation](float t) {
                    // A loop count of 0 is played as 1. With 3 frames and 5 loops count is 15, so
                    // t = 0.5 gives 7 and shows frame index 1; at t = 1 the clamp keeps the last
                    // frame instead of wrapping to the first.
                    std::size_t count = animation->frames.size() * std::max(animation->loops, 1u);
                    std::size_t at = std::min(static_cast<std::size_t>(t * static_cast<float>(count)), count - 1);
                    display->setDisplayFrame(animation->frames[at % animation->frames.size()]);
                };
            }};
}

// Starts at 0 and ends at 1 but rises above 1 on the way, about 1.09 at t = 0.5, so a move using
// it passes its target and comes back.
float TimedSteps::easeBackOut(float t) {
    constexpr float overshoot = 1.70158f;
    t -= 1;
    return t * t * ((overshoot + 1) * t + overshoot) + 1;
}

float TimedSteps::easeSineInOut(float t) { return -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1); }

std::shared_ptr<TimedSteps> TimedSteps::sequence(std::vector<Step> steps, int tag) {
    auto action = std::make_shared<TimedSteps>(std::move(steps), false);
    action->setTag(tag);
    return action;
}

std::shared_ptr<TimedSteps> TimedSteps::forever(std::vector<Step> steps, int tag) {
    auto action = std::make_shared<TimedSteps>(std::move(steps), true);
    action->setTag(tag);
    return action;
}

TimedSteps::TimedSteps(std::vector<Step> steps, bool repeat) : steps_(std::move(steps)), repeat_(repeat) {}

void TimedSteps::startWithTarget(pel::Node* target) {
    Action::startWithTarget(target);
    index_ = 0;
    elapsed_ = 0;
    progress_ = nullptr;
    // An empty list is done at once, which keeps advance from indexing into it.
    done_ = steps_.empty();
}

float TimedSteps::duration() const {
    if (repeat_) return -1;
    float total = 0;
    for (const Step& step : steps_) total += step.duration;
    return total;
}

// Begins the current step; false when a call-back stopped this action.
bool TimedSteps::beginStep() {
    progress_ = steps_[index_].begin(*target_);
    return !isStopped();
}

// Returns the time left when the sequence ends, otherwise 0. With steps of 0.1 s and 0.2 s and dt
// = 0.25, the first completes, 0.15 s remains, and the second is shown at 0.75.
float TimedSteps::advance(float dt) {
    bool passWithoutTime = true; // a repeating sequence of instant steps runs once per frame
    while (!done_ && !isStopped()) {
        if (!progress_ && !beginStep()) return 0;
        const Step& step = steps_[index_];
        float left = step.duration - elapsed_;
        // A step without duration has nothing left, so it never gets to the division below.
        if (dt < left) {
            elapsed_ += dt;
            progress_(elapsed_ / step.duration);
            return 0;
        }
        dt -= std::max(left, 0.0f);
        if (step.duration > 0) passWithoutTime = false;
        // Shows the exact end state, whatever fraction the previous frame reached.
        progress_(1);
        progress_ = nullptr;
        elapsed_ = 0;
        if (++index_ < steps_.size()) continue;
        if (!repeat_) {
            done_ = true;
            return dt;
        }
        index_ = 0;
        // Without this return, a repeating list of instant steps would loop here forever, as no
        // time is ever used up.
        if (passWithoutTime) return 0;
        passWithoutTime = true;
    }
    return 0;
}
