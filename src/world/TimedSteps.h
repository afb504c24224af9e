#pragma once
// A timed sequence of steps on one node: scale, move, rotate, wait, Bézier flight, frame loop and
// call-backs, run one after another (or forever), each step starting from where the node stands
// when its turn comes. The world's animations are built from it.

#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Geometry.h"

#include <functional>
#include <memory>
#include <vector>

namespace pel {
class Node;
}

class TimedSteps : public pel::Action {
public:
    // Maps linear progress 0..1 to eased progress.
    using Ease = float (*)(float);
    // Shows progress t (0..1) of a step that has begun.
    using Progress = std::function<void(float t)>;
    struct Step {
        float duration = 0;
        // Runs when the step begins; reads the node's starting state and returns the progress function.
        std::function<Progress(pel::Node&)> begin;
    };

    static Step scaleTo(float seconds, float sx, float sy);
    static Step moveTo(float seconds, pel::Vec2 to, Ease ease = nullptr);
    static Step rotateTo(float seconds, float degrees);
    static Step wait(float seconds);
    static Step call(std::function<void()> fn);
    // Cubic Bézier from where the node stands through the control points c1, c2 to `to`.
    static Step bezierTo(float seconds, pel::Vec2 c1, pel::Vec2 c2, pel::Vec2 to, Ease ease = nullptr);
    // One pass of a frame animation on a node that shows frames (see engine/FrameDisplay.h).
    static Step frames(pel::AnimationPtr animation);

    static float easeBackOut(float t);
    static float easeSineInOut(float t);

    static std::shared_ptr<TimedSteps> sequence(std::vector<Step> steps, int tag = kNoTag);
    static std::shared_ptr<TimedSteps> forever(std::vector<Step> steps, int tag = kNoTag);

    TimedSteps(std::vector<Step> steps, bool repeat);

    void startWithTarget(pel::Node* target) override;
    float advance(float dt) override;
    bool isDone() const override { return done_; }
    float duration() const override;

private:
    bool beginStep();

    std::vector<Step> steps_;
    bool repeat_;
    std::size_t index_ = 0;
    float elapsed_ = 0;
    Progress progress_;
    bool done_ = false;
};
