#pragma once
// An overlay item that follows a character or a piece of furniture: every drawn frame, while the
// followed node is in the scene graph, it sits at that node's place raised by an offset; once the
// node has left, the item stays where it was until its hide event takes it away.

#include "engine/Node.h"
#include "engine/Sprite.h"

class UIOnSyncSceneBase : public pel::Node {
public:
    static constexpr float kDefaultOffset = 168;

    // Sets the followed node and places the item over it at once.
    void follow(pel::Node* target);
    pel::Node* getFollowed() const { return followed_.lock().get(); }
    // Whether the followed node has ended (the item then only waits for its hide event).
    bool followedEnded() const { return followed_.expired(); }
    void setOffset(float offset) { offset_ = offset; }

    // The overlay's per-frame step: keeps the item over its node while frames are drawn.
    virtual void step(float dt);

    // Puts `item` (a child of the overlay) over `target`, raised by `offset`; nothing when the target
    // is not in the scene graph. Shared with the patience bar, which follows without this base.
    static void placeOver(pel::Node& item, const pel::Node* target, float offset);

protected:
    // A bar of the overlay: `border` and `background` pictures under a green fill of `fillWidth`
    // that grows from the left edge (scaled on x by the fraction shown). Returns the fill.
    pel::Ptr<pel::Sprite> addBar(const char* border, const char* background, float fillWidth);

private:
    pel::Weak<pel::Node> followed_;
    float offset_ = kDefaultOffset;
};
