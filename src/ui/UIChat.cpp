#include "ui/UIChat.h"

#include "app/HXResUtil.h"
#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"
#include "model/HXRestaurant.h"

#include "engine/Director.h"

#include <algorithm>
#include <iterator>

namespace {

const pel::Rect kPortraitInsets{15, 15, 2, 2}, kNamePlateInsets{34, 9, 67, 17};
constexpr pel::Vec2 kPortraitFrameTopLeft{-258.5f, -63.95f};
constexpr pel::Size kPortraitFrameSize{98, 98}, kNamePlateSize{135, 46};
constexpr float kPortraitSide = 80; // the head pictures are drawn for the map: scaled up to fill the frame
constexpr pel::Vec2 kNamePlateTopLeft{-276.9f, -169.5f}, kNameTopLeft{-276.9f, -178};
constexpr float kNameWidth = 134;
constexpr pel::Vec2 kContentTopLeft{-134, -78.55f};
constexpr float kContentWidth = 402;
constexpr float kContentBottom = -236; // above the answer buttons
constexpr pel::Color4B kOutline{149, 77, 20, 255};
constexpr pel::Color4B kInk{92, 50, 24, 255};

// Option buttons by how many there are: scale and the x of the first, then the gap to the next.
struct ChoiceLayout {
    float scaleX, scaleY, firstX, gap;
};
constexpr ChoiceLayout kChoiceLayouts[] = {
    {0.841f, 0.811f, 0, 0},
    {0.841f, 0.811f, -141.5f, 284},
    {0.555f, 0.811f, -188, 190},
};

} // namespace

bool UIChat::init() {
    if (!UIPanelBase::init(kWidth, kHeight, false)) return false;
    getTitleLabel()->setString(UTLanguage::getLocalizedString("对话"));

    auto frame = pel::Scale9Sprite::create("zxBuyLiBg", kPortraitInsets, kPortraitFrameSize);
    namePlate_ = pel::Scale9Sprite::create("tfBg", kNamePlateInsets, kNamePlateSize);
    pel::Scale9Sprite* plate = namePlate_.get();
    name_ = pel::Label::create("", "font.ttf", kTextSize, kNameWidth, pel::TextAlign::Center);
    content_ = pel::Label::create("", "font.ttf", kTextSize, kContentWidth, pel::TextAlign::Left);
    if (!frame || !plate || !name_ || !content_) return false;
    frame->setAnchorPoint({0, 1});
    frame->setPosition(kPortraitFrameTopLeft);
    addChild(frame);
    plate->setAnchorPoint({0, 1});
    plate->setPosition(kNamePlateTopLeft);
    addChild(namePlate_);
    name_->setTextColor(kInk);
    name_->setAnchorPoint({0.5f, 1}); // centred over the plate whatever the name's width
    name_->setPosition(kNameTopLeft.x + kNameWidth / 2, kNameTopLeft.y);
    addChild(name_, 1);
    // Dark on the light board, where a white fill would fade; a thin outline keeps small type crisp.
    content_->setTextColor(kInk);
    content_->enableOutline(kOutline, 1);
    content_->setAnchorPoint({0, 1});
    content_->setPosition(kContentTopLeft);
    addChild(content_);

    todayChanged_ = pel::Director::get().events().listen(notify::N_GAMEDATA_TODAY_CHANGED, this, &UIChat::onTodayChanged);
    return true;
}

void UIChat::showSay(int headId, const std::string& name, const std::string& content) {
    const std::string head = HXResUtil::getHeadFrame(headId, false);
    if (!portrait_) {
        portrait_ = pel::Sprite::create(head);
        portrait_->setPosition(kPortraitFrameTopLeft.x + kPortraitFrameSize.width / 2,
                               kPortraitFrameTopLeft.y - kPortraitFrameSize.height / 2);
        addChild(portrait_, 1);
    } else {
        portrait_->setDisplayFrame(head);
    }
    const pel::Size size = portrait_->getContentSize();
    if (const float side = std::max(size.width, size.height); side > 0) portrait_->setScale(kPortraitSide / side);
    name_->setFontSize(kTextSize);
    name_->setString(name);
    fitTextHeight(*name_, kNamePlateSize.height - 6); // within the plate
    // A name that still takes two lines at the smallest size gets a taller plate.
    const float below = kNamePlateTopLeft.y - kNameTopLeft.y;
    namePlate_->setContentSize({kNamePlateSize.width, std::max(kNamePlateSize.height, below + name_->getContentSize().height + 4)});
    content_->setFontSize(kTextSize);
    content_->setString(content);
    fitTextHeight(*content_, kContentTopLeft.y - kContentBottom);
}

void UIChat::showJuqingSay(const HXChatVO& line) {
    showSay(line.headId, line.name, line.content);
    withOptions(line.options());
}

void UIChat::showEmployeeSay(const HXChatVO& line) {
    showSay(line.headId, line.name, line.content);
    addAnswerButton("zxRightBtn", "zxRightBtn", 0, kNextY, callback(&UIChat::closeBtnClick));
}

pel::Ptr<pel::Button> UIChat::addAnswerButton(const std::string& normal, const std::string& pressed, float x, float y,
                                              pel::Button::Callback onClick) {
    auto button = pel::Button::create(normal, pressed, {}, std::move(onClick));
    button->setPosition(x, y);
    addChild(button, 1);
    answers_.push_back(button);
    return button;
}

void UIChat::withOptions(const std::vector<std::pair<int32_t, std::string>>& options) {
    getCloseButton()->setVisible(false); // a story line is left only through its answers
    if (options.empty()) {
        addAnswerButton("zxRightBtn", "zxRightBtn", 0, kNextY, callback(&UIChat::onNextClick));
        return;
    }
    // A line has at most three answers; a fourth would have no place and is not shown.
    const std::size_t count = std::min(options.size(), std::size(kChoiceLayouts));
    const ChoiceLayout& layout = kChoiceLayouts[count - 1];
    for (std::size_t i = 0; i < count; ++i) {
        const float x = layout.firstX + layout.gap * static_cast<float>(i);
        auto button = addAnswerButton("yellowBtn", "yellowBtnDown", x, kChoiceY, callback(&UIChat::onChoiceClick));
        button->setScaleX(layout.scaleX);
        button->setScaleY(layout.scaleY);
        button->setTag(options[i].first);
        addChoiceTf(options[i].second, x);
    }
}

void UIChat::addChoiceTf(const std::string& label, float x) {
    auto caption = pel::Label::create(label, "font.ttf", kTextSize);
    caption->enableOutline(kOutline, 2);
    caption->setAnchorPoint({0.5f, 0.5f});
    caption->setPosition(x, kChoiceCaptionY);
    addChild(caption, 2);
    captions_.push_back(caption);
}

void UIChat::onNextClick(pel::Node*) {
    if (isClosing()) return;
    notify::post(notify::N_UI_JUQING_NEXT);
    closeMe(true);
}

void UIChat::onChoiceClick(pel::Node* sender) {
    if (isClosing()) return;
    const int option = sender->getTag();
    closeMe(true);
    notify::post(notify::N_UI_JUQING_CHOSEN, option);
}

void UIChat::onTodayChanged(const pel::EventData&) { closeMe(false); }

void UIChat::holdTime(bool hold) {
    if (!timeHolder_) return;
    if (hold) timeHolder_->holdTime(this);
    else timeHolder_->releaseTime(this);
}

void UIChat::onEnter() {
    UIPanelBase::onEnter();
    if (!isClosing()) holdTime(true);
}

void UIChat::onExit() {
    holdTime(false);
    UIPanelBase::onExit();
}

void UIChat::preCloseMe(bool animated) {
    UIPanelBase::preCloseMe(animated);
    holdTime(false); // the answer lets the time go on at once, not when the panel has shrunk away
}
