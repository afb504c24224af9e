#pragma once
// The little red bubbles that point the player at a button that wants attention: at most one per
// node, popped in at the node's top-right corner and taken away again.

#include "engine/Node.h"
#include "engine/Sprite.h"

class UIIconBubbleHelper {
public:
    static constexpr float kInset = 10;
    static constexpr float kPopSeconds = 0.4f;

    static void castTo(pel::Node* node);
    static void remove(pel::Node* node);
    static void castOrRemove(pel::Node* node, bool show);
    // The bubble on `node`, or nullptr.
    static pel::Sprite* bubbleOf(const pel::Node* node);
};
