#pragma once
// A sprite sheet being generated: named pictures packed into one atlas, written as a PNG and a
// sprite-sheet property list (format 2: frame, offset, rotated, sourceSize; untrimmed, unrotated).

#include "Canvas.h"

#include <map>
#include <string>

namespace art {

class Sheet {
public:
    // Adds (or replaces) a picture under a frame name.
    void add(const std::string& name, Canvas picture);
    bool has(const std::string& name) const { return frames_.count(name) != 0; }
    // Writes `folder/base.png` and `folder/base.plist`; false with a message on standard error.
    bool write(const std::string& folder, const std::string& base) const;

private:
    std::map<std::string, Canvas> frames_;
};

// How a PNG's pixels are kept: deflated as small as they go (pictures that are downloaded or shared),
// or stored, which makes larger files that load without inflating (what the game reads at launch).
enum class PngPacking { Small, Stored };

// Writes a whole canvas as a PNG file; false with a message on standard error.
bool savePng(const Canvas& canvas, const std::string& path, PngPacking packing);

} // namespace art
