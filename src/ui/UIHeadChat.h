#pragma once
// A speech bubble over a character's head: white text, at most 320 px a line, on a dark plate.

#include "ui/UIOnSyncSceneBase.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"

#include <functional>
#include <string>

class UIHeadChat : public UIOnSyncSceneBase {
public:
    static constexpr float kFontSize = 28, kLineWidth = 320, kTextRise = 15, kMargin = 20;
    static constexpr float kShownSeconds = 2;

    static pel::Ptr<UIHeadChat> create() { return pel::make<UIHeadChat>(); }

    // Shows `text`; with seconds > 0 `onGone` runs that long after (the overlay takes the bubble
    // away), with 0 the bubble stays until its hide event.
    void setText(const std::string& text, float seconds);
    void setOnGone(std::function<void()> onGone) { onGone_ = std::move(onGone); }
    pel::Label* getLabel() const { return label_.get(); }

private:
    pel::Ptr<pel::Label> label_;
    pel::Ptr<pel::Scale9Sprite> plate_;
    std::function<void()> onGone_;
};
