#pragma once
// The bright square the newbie guide lays over what the player must tap, with a line of text in it.

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"

#include <string>

class UIGuideSquare : public pel::Node {
public:
    static constexpr float kFontSize = 28;

    static pel::Ptr<UIGuideSquare> create() { return pel::make<UIGuideSquare>(); }
    bool init() override;

    // Sized to `rect` and centred on it (in the overlay's coordinates), with `text` in the middle.
    void frame(pel::Rect rect, const std::string& text);
    pel::Label* getLabel() const { return label_.get(); }

private:
    pel::Ptr<pel::Scale9Sprite> square_;
    pel::Ptr<pel::Label> label_;
};
