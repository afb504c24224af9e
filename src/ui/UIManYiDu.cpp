#include "ui/UIManYiDu.h"

#include <algorithm>

bool UIManYiDu::init() {
    if (!pel::Node::init()) return false;
    fill_ = addBar("naixinBorder", "naixinRed", kFillWidth);
    setBar(1);
    return true;
}

// The fill picture is the full width: it is scaled to the fraction, from its left edge.
void UIManYiDu::setBar(float fraction) { fill_->setScaleX(std::clamp(fraction, 0.0f, 1.0f)); }
