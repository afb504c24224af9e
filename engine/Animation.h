#pragma once
// A frame animation: sprite-frame names shown one after another, each for `delayPerFrame` seconds.

#include <memory>
#include <string>
#include <vector>

namespace pel {

struct Animation {
    std::vector<std::string> frames;
    float delayPerFrame = 0.1f;
    unsigned loops = 1;
    bool restoreOriginalFrame = false;

    float duration() const { return delayPerFrame * static_cast<float>(frames.size()) * static_cast<float>(loops); }
};

using AnimationPtr = std::shared_ptr<const Animation>;

} // namespace pel
