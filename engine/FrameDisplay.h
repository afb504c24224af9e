#pragma once
// Something that shows one sprite frame at a time, chosen by name: what a frame animation drives.
// Sprites implement it; the animation action finds it on its target.

#include <string>

namespace pel {

class FrameDisplay {
public:
    virtual ~FrameDisplay() = default;
    // Shows the named frame of the sprite-frame cache; false (and the old frame kept) when it is unknown.
    virtual bool setDisplayFrame(const std::string& frameName) = 0;
    virtual const std::string& displayFrameName() const = 0;
};

} // namespace pel
