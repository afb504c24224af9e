/*
 * Keeps a stretchable square and an outlined label as children of one node, which frame moves,
 * resizes and relabels for each new target.
 */
#include "ui/UIGuideSquare.h"

namespace {
constexpr pel::Rect kSquareInsets{31, 31, 3, 3};
} // namespace

bool UIGuideSquare::init() {
    if (!pel::Node::init()) return false;
    square_ = pel::Scale9Sprite::create("s9GuideSquare", kSquareInsets);
    addChild(square_);
    label_ = pel::Label::create("", "font.ttf", kFontSize);
    label_->enableOutline({0, 0, 0, 255}, 2);
    addChild(label_);
    return true;
}

// Needs init to have run, since both children are used unchecked.
void UIGuideSquare::frame(pel::Rect rect, const std::string& text) {
    setPosition(rect.midX(), rect.midY());
    square_->setPreferredSize(rect.size);
    label_->setString(text);
}
