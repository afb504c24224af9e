#pragma once
// A picture from the sprite-frame cache, chosen by frame name.
//
// The sprite's content size is its frame's untrimmed source size. An unknown frame name is logged with
// the name and leaves the sprite empty (size 0, nothing drawn) or, for setDisplayFrame, showing the frame
// it had. flippedX mirrors the picture inside the sprite's own box; a negative x-scale mirrors the node
// itself around its anchor point, children included.

#include "engine/FrameDisplay.h"
#include "engine/Node.h"
#include "engine/SpriteFrame.h"

#include <optional>
#include <string>

namespace pel {

class Sprite : public Node, public FrameDisplay {
public:
    static Ptr<Sprite> create(const std::string& frameName) { return make<Sprite>(frameName); }
    // A sprite without a picture (a frame animation or setDisplayFrame gives it one later).
    static Ptr<Sprite> create() { return make<Sprite>(); }

    bool init() override;
    bool init(const std::string& frameName);

    bool setDisplayFrame(const std::string& frameName) override;
    const std::string& displayFrameName() const override { return frameName_; }
    // Shows a frame that is not in the cache (generated pictures, tests).
    void setSpriteFrame(const SpriteFrame& frame);
    const SpriteFrame* getSpriteFrame() const { return frame_ ? &*frame_ : nullptr; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }

    void draw(Renderer& renderer, const Transform& world, uint8_t opacity) override;

private:
    std::optional<SpriteFrame> frame_; // a copy: the cache may replace or drop its frames later
    std::string frameName_;
    bool flippedX_ = false;
};

} // namespace pel
