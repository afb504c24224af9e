/*
 * Builds the bubble on the first setText and reuses it afterwards, fitting the plate to the text
 * each time.
 */
#include "ui/UIHeadChat.h"

namespace {
constexpr pel::Rect kPlateInsets{10, 10, 2, 2};
constexpr const char* kGoneKey = "headChatGone";
} // namespace

void UIHeadChat::setText(const std::string& text, float seconds) {
    if (!label_) {
        plate_ = pel::Scale9Sprite::create("headChatTfBg", kPlateInsets);
        addChild(plate_);
        label_ = pel::Label::create(text, "font.ttf", kFontSize, kLineWidth);
        label_->setTextColor({255, 255, 255, 255});
        addChild(label_);
    } else {
        label_->setString(text);
    }
    label_->setPosition(0, kTextRise);
    plate_->setPosition(0, kTextRise);
    // Measured after the text is set, so the plate fits the new words.
    const pel::Size size = label_->getContentSize();
    plate_->setPreferredSize({size.width + kMargin, size.height + kMargin});
    // Drops the previous text's timer, which would otherwise end this one early.
    unschedule(kGoneKey);
    if (seconds > 0)
        scheduleOnce(kGoneKey, seconds, [this](float) {
            if (onGone_) onGone_();
        });
}
