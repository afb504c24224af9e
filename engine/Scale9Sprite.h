#pragma once
// A nine-slice sprite: a frame cut into a 3 × 3 grid by its cap insets and stretched to a preferred size.
// The corners keep their size, the edges stretch along one axis and the centre along both, so a small
// board picture can frame a panel of any size.
//
// Cap insets are the stretchable centre of the frame, measured in the frame's pixels from its top-left
// corner, the way art tools give them: x and y are the left and top cap sizes, width and height the
// centre's size. Empty insets stretch the middle third. A preferred size smaller than the two caps of
// an axis shrinks those caps in proportion.

#include "engine/Node.h"
#include "engine/SpriteFrame.h"

#include <optional>
#include <string>
#include <vector>

namespace pel {

class Scale9Sprite : public Node {
public:
    // `preferredSize` empty: the frame's own size.
    static Ptr<Scale9Sprite> create(const std::string& frameName, Rect capInsets = {}, Size preferredSize = {}) {
        return make<Scale9Sprite>(frameName, capInsets, preferredSize);
    }

    using Node::init;
    bool init(const std::string& frameName, Rect capInsets, Size preferredSize);

    // False (logged, the old frame kept) when the cache has no such frame.
    bool setSpriteFrame(const std::string& frameName);
    const SpriteFrame* getSpriteFrame() const { return frame_ ? &*frame_ : nullptr; }
    void setCapInsets(Rect insets) { insets_ = insets; }
    Rect getCapInsets() const { return insets_; }
    void setPreferredSize(Size size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }

    // One piece: `source` in the frame's pixels (y up from its bottom left), `dest` in node space.
    struct Slice {
        Rect source;
        Rect dest;
    };
    // The pieces with an area, bottom row first, left to right.
    std::vector<Slice> slices() const;

    void draw(Renderer& renderer, const Transform& world, uint8_t opacity) override;

private:
    std::optional<SpriteFrame> frame_;
    Rect insets_;
};

} // namespace pel
