#include "ui/UIAlertLabel.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Ease.h"

namespace {

float offset = 0; // shared by every live notice
constexpr pel::Color4B kOutline{204, 15, 1, 255};
constexpr float kTopMargin = 180;

} // namespace

float UIAlertLabel::stackingOffset() { return offset; }

// A notice taken off the screen some other way (the HUD cleared, the scene torn down) gives its
// place back too, so later notices do not start ever lower.
UIAlertLabel::~UIAlertLabel() { leaveStack(); }

bool UIAlertLabel::init() {
    if (!pel::Node::init()) return false;
    const pel::Size visible = pel::Director::get().getVisibleSize();
    const float o = offset;
    setPosition(visible.width / 2, visible.height * 0.7f + o);
    offset -= kStackStep;
    inStack_ = true;

    label_ = pel::Label::create("", "font.ttf", kFontSize, visible.width, pel::TextAlign::Center);
    if (!label_) return false;
    label_->enableOutline(kOutline, 2);
    label_->setAnchorPoint({0.5f, 0.5f});
    addChild(label_);

    setScale(0.1f);
    pel::Weak<pel::Node> weak = weak_from_this();
    runAction(pel::Sequence::create({
        pel::EaseBackOut::create(pel::ScaleTo::create(kPopSeconds, 1)),
        pel::MoveTo::create(kRiseSeconds, {visible.width / 2, visible.height - kTopMargin + o + kStackStep}),
        pel::CallFunc::create([weak] {
            if (auto self = weak.lock()) static_cast<UIAlertLabel*>(self.get())->closeMe();
        }),
    }));
    return true;
}

void UIAlertLabel::showAlert(const std::string& text) { label_->setString(text); }

void UIAlertLabel::leaveStack() {
    if (!inStack_) return;
    inStack_ = false;
    offset += kStackStep;
}

void UIAlertLabel::closeMe() {
    leaveStack();
    auto keep = pel::ptrOf(this);
    removeFromParent();
}
