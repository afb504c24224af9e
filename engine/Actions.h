#pragma once
// The timed actions a node runs: moves, scales, rotations, fades, Bézier flights, blinking, frame
// animations, call-backs, and the composites that chain them (sequence, spawn, repeat).
//
// Every factory returns a fresh action; an action instance runs on one node at a time. Time flows in
// through advance(dt); an action that ends inside a frame hands the rest of that frame on, so a
// sequence's next step, or a repeat's next round, starts on the same frame (call-backs included).

#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pel {

class FrameDisplay;

// An action whose effect on its node is a function of its progress from 0 (start) to 1 (end).
// Eases (engine/Ease.h) wrap these and feed them curved progress, which may overshoot 0 or 1.
class IntervalAction : public Action {
public:
    explicit IntervalAction(float duration);

    void startWithTarget(Node* target) override;
    float advance(float dt) override;
    bool isDone() const override { return done_; }
    float duration() const override { return duration_; }

    virtual void update(float progress) = 0;

private:
    float duration_;
    double elapsed_ = 0;
    bool done_ = false;
};

class MoveTo : public IntervalAction {
public:
    static std::shared_ptr<MoveTo> create(float duration, Vec2 position);
    MoveTo(float duration, Vec2 position) : IntervalAction(duration), end_(position) {}
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    Vec2 start_, end_;
};

// Moves by an offset from where the node stands when the action starts.
class MoveBy : public MoveTo {
public:
    static std::shared_ptr<MoveBy> create(float duration, Vec2 delta);
    MoveBy(float duration, Vec2 delta) : MoveTo(duration, delta), delta_(delta) {}
    void startWithTarget(Node* target) override;

private:
    Vec2 delta_;
};

// Scales to absolute factors (x and y apart, or both at once).
class ScaleTo : public IntervalAction {
public:
    static std::shared_ptr<ScaleTo> create(float duration, float scale) { return create(duration, scale, scale); }
    static std::shared_ptr<ScaleTo> create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float scaleX, float scaleY) : IntervalAction(duration), end_(scaleX, scaleY) {}
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    Vec2 start_, end_;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    static std::shared_ptr<ScaleBy> create(float duration, float factor) { return create(duration, factor, factor); }
    static std::shared_ptr<ScaleBy> create(float duration, float factorX, float factorY);
    ScaleBy(float duration, float factorX, float factorY) : ScaleTo(duration, factorX, factorY), factor_(factorX, factorY) {}
    void startWithTarget(Node* target) override;

private:
    Vec2 factor_;
};

// Turns the short way round to an angle (degrees, clockwise) and ends on exactly that angle.
class RotateTo : public IntervalAction {
public:
    static std::shared_ptr<RotateTo> create(float duration, float degrees);
    RotateTo(float duration, float degrees) : IntervalAction(duration), end_(degrees) {}
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    float start_ = 0, end_, turn_ = 0;
};

class RotateBy : public IntervalAction {
public:
    static std::shared_ptr<RotateBy> create(float duration, float degrees);
    RotateBy(float duration, float degrees) : IntervalAction(duration), turn_(degrees) {}
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    float start_ = 0, turn_;
};

// Fades the node's own opacity from where it stands to a value; FadeIn ends opaque, FadeOut clear.
class FadeTo : public IntervalAction {
public:
    static std::shared_ptr<FadeTo> create(float duration, uint8_t opacity);
    FadeTo(float duration, uint8_t opacity) : IntervalAction(duration), end_(opacity) {}
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    float start_ = 0, end_;
};

struct FadeIn {
    static std::shared_ptr<FadeTo> create(float duration) { return FadeTo::create(duration, 255); }
};
struct FadeOut {
    static std::shared_ptr<FadeTo> create(float duration) { return FadeTo::create(duration, 0); }
};

class DelayTime : public IntervalAction {
public:
    static std::shared_ptr<DelayTime> create(float duration);
    explicit DelayTime(float duration) : IntervalAction(duration) {}
    void update(float) override {}
};

// A cubic Bézier flight from where the node stands, through the pull of two control points, to an end.
// BezierTo takes the points in the parent's space; BezierBy relative to the start.
class BezierTo : public IntervalAction {
public:
    static std::shared_ptr<BezierTo> create(float duration, Vec2 control1, Vec2 control2, Vec2 end);
    BezierTo(float duration, Vec2 control1, Vec2 control2, Vec2 end, bool relative = false)
        : IntervalAction(duration), control1_(control1), control2_(control2), end_(end), relative_(relative) {}
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    Vec2 start_, control1_, control2_, end_;
    Vec2 from_, c1_, c2_, to_; // absolute points of the running flight
    bool relative_;
};

struct BezierBy {
    static std::shared_ptr<BezierTo> create(float duration, Vec2 control1, Vec2 control2, Vec2 end) {
        return std::make_shared<BezierTo>(duration, control1, control2, end, true);
    }
};

// Hides and shows the node `times` times over the duration; the node ends (or, stopped, returns to)
// as visible as it was.
class Blink : public IntervalAction {
public:
    static std::shared_ptr<Blink> create(float duration, unsigned times);
    Blink(float duration, unsigned times) : IntervalAction(duration), times_(times) {}
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

private:
    unsigned times_;
    bool wasVisible_ = true;
};

// Shows an animation's frames on a node that is a FrameDisplay, `loops` times over; a node that is
// not one just waits out the duration. With restoreOriginalFrame the node gets back the frame it
// showed before, when the animation ends or is stopped.
class Animate : public IntervalAction {
public:
    static std::shared_ptr<Animate> create(AnimationPtr animation);
    explicit Animate(AnimationPtr animation);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    const AnimationPtr& animation() const { return animation_; }

private:
    AnimationPtr animation_;
    FrameDisplay* display_ = nullptr;
    std::string originalFrame_;
    long shown_ = -1; // index into frames × loops of the frame on show
};

// Calls a function once, the moment it is reached.
class CallFunc : public Action {
public:
    static std::shared_ptr<CallFunc> create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void startWithTarget(Node* target) override;
    float advance(float dt) override;
    bool isDone() const override { return done_; }

private:
    std::function<void()> fn_;
    bool done_ = false;
};

// Runs its steps one after another; the time left when one ends goes to the next.
class Sequence : public Action {
public:
    static std::shared_ptr<Sequence> create(std::vector<ActionPtr> steps);
    explicit Sequence(std::vector<ActionPtr> steps);
    void startWithTarget(Node* target) override;
    float advance(float dt) override;
    bool isDone() const override { return current_ >= steps_.size(); }
    void stop() override;
    float duration() const override;

private:
    std::vector<ActionPtr> steps_;
    std::size_t current_ = 0;
};

// Runs its parts together; it ends when the longest has ended.
class Spawn : public Action {
public:
    static std::shared_ptr<Spawn> create(std::vector<ActionPtr> parts);
    explicit Spawn(std::vector<ActionPtr> parts);
    void startWithTarget(Node* target) override;
    float advance(float dt) override;
    bool isDone() const override { return running_ == 0; }
    void stop() override;
    float duration() const override;

private:
    std::vector<ActionPtr> parts_;
    std::size_t running_ = 0;
};

// Runs an action `times` times, restarting it from the node's state at each round.
class Repeat : public Action {
public:
    static std::shared_ptr<Repeat> create(ActionPtr action, unsigned times);
    Repeat(ActionPtr action, unsigned times, bool forever = false)
        : inner_(std::move(action)), times_(inner_ ? times : 0), forever_(forever && inner_) {}
    void startWithTarget(Node* target) override;
    float advance(float dt) override;
    bool isDone() const override { return !forever_ && rounds_ >= times_; }
    void stop() override;
    float duration() const override;

private:
    ActionPtr inner_;
    unsigned times_;
    bool forever_;
    unsigned rounds_ = 0;
};

// Runs an action round after round until stopped. An action that takes no time runs once a frame.
struct RepeatForever {
    static std::shared_ptr<Repeat> create(ActionPtr action) { return std::make_shared<Repeat>(std::move(action), 0, true); }
};

} // namespace pel
