/*
 * Gives panels their opening, closing and centring. init builds the board and starts the pop-up
 * animation; by default the close button, the back key and the outside-touch event all end in
 * closeMe, which sets closing_, calls preCloseMe, shrinks the panel if asked to, then calls
 * afterCloseMe and detaches it. followScreen runs on a schedule and corrects the position when the
 * visible size changes.
 */
#include "ui/UIPanelBase.h"

#include "app/Notifications.h"
#include "ui/UITextSize.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Ease.h"

#include <algorithm>

namespace {

const pel::Rect kBoardInsets{117, 159, 10, 64};
const pel::Rect kTitleInsets{38, 28, 19, 31};
constexpr pel::Size kTitleSize{297, 80};
constexpr float kCloseInset = 85, kCloseY = 28;
constexpr pel::Color4B kTitleOutline{149, 77, 20, 255};

} // namespace

pel::Vec2 UIPanelBase::screenCentre() {
    const pel::Director& director = pel::Director::get();
    const pel::Size visible = director.getVisibleSize();
    const pel::Vec2 origin = director.getVisibleOrigin();
    return {origin.x + visible.width / 2, origin.y + visible.height / 2};
}

void UIPanelBase::fitTextHeight(pel::Label& label, float height) {
    const float smallest = uitext::kMinSize;
    // The type shrinks by 2 per pass and the last pass stops at the minimum: if that were 20, 23
    // would go to 21, then 20. The text can still be too tall at that size.
    for (float size = label.getFontSize(); label.getContentSize().height > height && size > smallest;)
        label.setFontSize(size = std::max(size - 2, smallest));
}

bool UIPanelBase::init(float width, float height, bool closeOnOutsideTouch) {
    if (!pel::Node::init()) return false;
    panelSize_ = {width, height};
    setPosition(screenCentre());

    board_ = pel::Scale9Sprite::create("s9BoardBg", kBoardInsets, {width, height});
    auto plate = pel::Scale9Sprite::create("s9TitleBg", kTitleInsets, kTitleSize);
    titleLabel_ = pel::Label::create("", "font.ttf", kTitleFontSize);
    closeBtn_ = pel::Button::create("closeBtn", "closeBtn", {}, callback(&UIPanelBase::closeBtnClick));
    if (!board_ || !plate || !titleLabel_ || !closeBtn_) return false;
    board_->setAnchorPoint({0.5f, 1});
    board_->setModal(true); // every touch and wheel notch on the board stops there; beside it they pass
    addChild(board_);
    plate->setAnchorPoint({0.5f, 0.5f});
    addChild(plate);
    titleLabel_->setAnchorPoint({0.5f, 0.5f});
    titleLabel_->enableOutline(kTitleOutline, 2);
    addChild(titleLabel_);
    closeBtn_->setPosition(width / 2 - kCloseInset, kCloseY);
    addChild(closeBtn_, 1);

    // The board stays centred when the window changes shape.
    centredIn_ = pel::Director::get().getVisibleSize();
    schedule("followScreen", 0, [this](float) { followScreen(); });

    setScale(kPoppedScale);
    auto grow = pel::EaseBackOut::create(pel::ScaleTo::create(kAnimSeconds, 1));
    // The origin is the board's top edge, so it starts at the screen centre and rises half the
    // height (260 for 520) to leave the board centred.
    auto rise = pel::EaseBackOut::create(pel::MoveBy::create(kAnimSeconds, {0, height / 2}));
    runAction(pel::Spawn::create({grow, rise}));

    if (closeOnOutsideTouch)
        closePanels_ = pel::Director::get().events().listen(notify::N_SCENE_CLOSE_PANELS, this, &UIPanelBase::onClosePanels);
    return true;
}

void UIPanelBase::onClosePanels(const pel::EventData&) { closeMe(true); }

void UIPanelBase::closeMe(bool animated) {
    if (closing_) return;
    // Set before the hooks run, so a hook that calls closeMe again returns at once instead of
    // closing twice.
    closing_ = true;
    auto keep = pel::ptrOf(this); // the hooks and the removal may release the last other reference
    preCloseMe(animated);
    // From here an outside touch no longer reaches the closing panel.
    closePanels_.reset();
    if (!animated) {
        afterCloseMe();
        removeFromParent();
        return;
    }
    stopAllActions(); // a panel closed while still opening shrinks from where it stands
    auto shrink = pel::EaseBackIn::create(pel::ScaleTo::create(kAnimSeconds, kPoppedScale));
    auto sink = pel::EaseBackIn::create(pel::MoveTo::create(kAnimSeconds, screenCentre()));
    // The panel holds the running action, so a strong pointer captured in it would make the panel
    // keep itself alive.
    pel::Weak<pel::Node> weak = weak_from_this();
    runAction(pel::Sequence::create({pel::Spawn::create({shrink, sink}), pel::CallFunc::create([weak] {
                                         auto self = weak.lock();
                                         if (!self) return;
                                         static_cast<UIPanelBase*>(self.get())->afterCloseMe();
                                         self->removeFromParent();
                                     })}));
}

void UIPanelBase::followScreen() {
    const pel::Size visible = pel::Director::get().getVisibleSize();
    if (visible == centredIn_) return;
    // Shifting by half the change, instead of jumping to the centre, keeps the panel's raised
    // offset: a window 200 wider moves it 100 along x.
    const pel::Vec2 shift{(visible.width - centredIn_.width) / 2, (visible.height - centredIn_.height) / 2};
    centredIn_ = visible;
    setPosition(getPosition() + shift);
}

void UIPanelBase::preCloseMe(bool) {}

void UIPanelBase::afterCloseMe() {}

void UIPanelBase::closeBtnClick(pel::Node*) { closeMe(true); }

bool UIPanelBase::onBackKey() {
    if (!closeBtn_->isVisibleInTree() || !closeBtn_->isEnabled()) return false;
    // Goes through the virtual closeBtnClick, so a panel that overrides it reacts to the back key
    // in the same way.
    closeBtnClick(closeBtn_.get());
    return true;
}
