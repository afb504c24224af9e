#include "FixedStep.h"

#include "engine/Director.h"

#include <algorithm>
#include <cmath>

namespace desktop {

int FixedStep::steps(double elapsed) {
    constexpr double step = pel::Director::kFrameInterval;
    constexpr double slack = 1e-4; // of a step: sixty frames of 1/60 s are sixty steps, rounding aside
    banked_ += std::clamp(elapsed, 0.0, kLongestFrame) * speed_;
    const int n = static_cast<int>(std::floor(banked_ / step + slack));
    banked_ = std::max(0.0, banked_ - n * step);
    return n;
}

} // namespace desktop
