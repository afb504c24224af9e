/*
 * Bends progress through curves and feeds the result to a wrapped action. EaseAction takes over
 * the inner action's duration and passes on start, update and stop, so the inner action sees only
 * curved progress, which back curves push outside 0 to 1.
 */
#include "engine/Ease.h"

#include <cmath>
#include <numbers>

namespace pel {

namespace ease {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;        // overshoot of about 10 %
constexpr float kBackInOut = kBack * 1.525f; // the same overshoot over each half

// Pins the ends so that an eased action lands exactly where it would unease.
template <class F> float pinned(float t, F curve) {
    // Written as a negation so that NaN also gives 0.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return curve(t);
}
} // namespace

float backIn(float t) {
    return pinned(t, [](float x) { return x * x * ((kBack + 1) * x - kBack); });
}

float backOut(float t) {
    return pinned(t, [](float x) {
        // Shifted to run from -1 to 0: t = 0.5 gives 0.25 * (2.70158 * -0.5 + 1.70158) + 1, about
        // 1.088, already past the end.
        x -= 1;
        return x * x * ((kBack + 1) * x + kBack) + 1;
    });
}

float backInOut(float t) {
    return pinned(t, [](float x) {
        x *= 2;
        if (x < 1) return 0.5f * x * x * ((kBackInOut + 1) * x - kBackInOut);
        x -= 2;
        return 0.5f * (x * x * ((kBackInOut + 1) * x + kBackInOut) + 2);
    });
}

float sineIn(float t) {
    return pinned(t, [](float x) { return 1 - std::cos(x * kPi / 2); });
}

float sineOut(float t) {
    return pinned(t, [](float x) { return std::sin(x * kPi / 2); });
}

float sineInOut(float t) {
    return pinned(t, [](float x) { return 0.5f * (1 - std::cos(x * kPi)); });
}

float in(float t, float rate) {
    return pinned(t, [rate](float x) { return std::pow(x, rate); });
}

float out(float t, float rate) {
    return pinned(t, [rate](float x) { return std::pow(x, 1 / rate); });
}

float inOut(float t, float rate) {
    return pinned(t, [rate](float x) {
        x *= 2;
        if (x < 1) return 0.5f * std::pow(x, rate);
        // With rate 2, t = 0.75 makes x 1.5 and the result 1 - 0.5 * 0.25 = 0.875.
        return 1 - 0.5f * std::pow(2 - x, rate);
    });
}

} // namespace ease

std::shared_ptr<EaseAction> EaseAction::create(std::shared_ptr<IntervalAction> inner, Curve curve, float rate) {
    return std::make_shared<EaseAction>(std::move(inner), curve, rate);
}

// The base is built first, so the duration is read before inner is moved from; a null inner gives
// 0.
EaseAction::EaseAction(std::shared_ptr<IntervalAction> inner, Curve curve, float rate)
    : IntervalAction(inner ? inner->duration() : 0), inner_(std::move(inner)), curve_(curve), rate_(rate) {}

void EaseAction::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void EaseAction::update(float progress) {
    if (inner_) inner_->update(curve_(progress, rate_));
}

void EaseAction::stop() {
    if (inner_ && !inner_->isStopped()) inner_->stop();
    IntervalAction::stop();
}

} // namespace pel
