#pragma once
// Easing: curves that bend an action's progress, as pure functions of progress in [0, 1] and as
// wrappers around an interval action (engine/Actions.h).
//
// Every curve maps 0 to 0 and 1 to 1 exactly; back curves overshoot in between (back-in first
// pulls below 0, back-out runs past 1 and settles). To ease several changes at once, ease each
// part of a Spawn.

#include "engine/Actions.h"

#include <memory>

namespace pel {

namespace ease {
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
// Power curves: t^rate, its mirror, and both halves joined at 0.5.
float in(float t, float rate);
float out(float t, float rate);
float inOut(float t, float rate);
} // namespace ease

// Runs an interval action along a curve over the action's own duration.
class EaseAction : public IntervalAction {
public:
    using Curve = float (*)(float t, float rate);

    static std::shared_ptr<EaseAction> create(std::shared_ptr<IntervalAction> inner, Curve curve, float rate = 1);
    EaseAction(std::shared_ptr<IntervalAction> inner, Curve curve, float rate);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

private:
    std::shared_ptr<IntervalAction> inner_;
    Curve curve_;
    float rate_;
};

// pel::EaseBackOut::create(action), pel::EaseOut::create(action, rate) ...
template <float (*F)(float)> struct EaseWith {
    static std::shared_ptr<EaseAction> create(std::shared_ptr<IntervalAction> inner) {
        return EaseAction::create(std::move(inner), [](float t, float) { return F(t); });
    }
};
template <float (*F)(float, float)> struct EaseWithRate {
    static std::shared_ptr<EaseAction> create(std::shared_ptr<IntervalAction> inner, float rate) {
        return EaseAction::create(std::move(inner), F, rate);
    }
};

using EaseBackIn = EaseWith<ease::backIn>;
using EaseBackOut = EaseWith<ease::backOut>;
using EaseBackInOut = EaseWith<ease::backInOut>;
using EaseSineIn = EaseWith<ease::sineIn>;
using EaseSineOut = EaseWith<ease::sineOut>;
using EaseSineInOut = EaseWith<ease::sineInOut>;
using EaseIn = EaseWithRate<ease::in>;
using EaseOut = EaseWithRate<ease::out>;
using EaseInOut = EaseWithRate<ease::inOut>;

} // namespace pel
