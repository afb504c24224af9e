#pragma once
// One named picture inside a texture atlas, as a sprite-sheet property list describes it.

#include "engine/Geometry.h"

#include <string>

namespace pel {

struct SpriteFrame {
    std::string name;
    std::string texture; // atlas image file: for frames of a sheet, the full path beside the sheet
    Rect rect;           // the picture's rectangle in the atlas, in pixels (unrotated size)
    bool rotated = false; // stored in the atlas turned 90° clockwise
    Vec2 offset;          // centre offset of the trimmed picture inside its source size
    Size sourceSize;      // the untrimmed picture's size; a sprite's content size
};

} // namespace pel
