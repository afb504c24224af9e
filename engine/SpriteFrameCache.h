#pragma once
// Sprite frames by name, loaded from sprite-sheet property lists.
//
// The sheet format: a "frames" dictionary from frame name to frame description, and a "metadata"
// dictionary with "format" (0, 1, 2 or 3; 0 when missing) and the atlas image in "realTextureFileName" or
// "textureFileName", relative to the sheet's folder (when neither is given, the sheet's own name with
// ".png"). Frame keys:
//   format 0:    x, y, width, height, offsetX, offsetY, originalWidth, originalHeight
//   format 1, 2: frame "{{x,y},{w,h}}", offset "{x,y}", rotated (2 only), sourceSize "{w,h}"
//   format 3:    textureRect, spriteOffset, textureRotated, spriteSourceSize, aliases (array of names)
// A missing offset reads as {0,0}, a missing source size as the frame's size. Every number must be
// finite, sizes not negative, and each frame's region inside the atlas (when the atlas is a readable
// PNG): a sheet with a frame that is not is refused whole.

#include "engine/SpriteFrame.h"

#include <set>
#include <string>
#include <unordered_map>

namespace pel {

class SpriteFrameCache {
public:
    static SpriteFrameCache& get();

    // Loads every frame of a sheet (a resource path or an absolute path). A sheet already loaded is not
    // read again (true). On a missing or malformed sheet: false, a log line naming the file and the fault,
    // and no frame of it added. Frames replace earlier frames of the same name.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool isSheetLoaded(const std::string& plist) const;

    // Adds or replaces one frame under frame.name (tests and generated sheets).
    void addSpriteFrame(const SpriteFrame& frame);

    // The frame or nullptr. The pointer stays valid until the frame is replaced or removed.
    const SpriteFrame* getSpriteFrame(const std::string& name) const;
    size_t size() const { return frames_.size(); }

    void removeAll();

private:
    SpriteFrameCache() = default;
    std::unordered_map<std::string, SpriteFrame> frames_;
    std::set<std::string> loadedSheets_; // resolved paths
};

} // namespace pel
