/*
 * Builds one shop card and carries a purchase from the button through a confirmation to the game
 * data. setVO fills the card, and validateRequirement matches the button to the cash, both then
 * and at each cash change.
 */
#include "ui/UIDaoJuShopLi.h"

#include "app/Notifications.h"
#include "app/UTLanguage.h"
#include "state/HXGameData.h"
#include "state/HXLedger.h"
#include "ui/UIMarketLists.h"
#include "ui/UIPanelKit.h"
#include "ui/UITextSize.h"
#include "ui/UIYingYe.h"

#include "engine/Director.h"


namespace {

constexpr float kPictureSide = 100, kDescLeft = 126; // the description just right of the picture
// 270 - 126 - 8 = 136, which leaves a margin of 8 at the card's right edge.
constexpr float kDescWidth = UIDaoJuShopLi::kWidth - kDescLeft - 8;
constexpr pel::Color4B kPriceOutline{40, 110, 30, 255}, kPriceOutlineOff{90, 90, 90, 255};

} // namespace

bool UIDaoJuShopLi::init(const HXDetailedDaoJuVO* vo) {
    if (!pel::Node::init()) return false;
    setContentSize({kWidth, kHeight});
    if (!uikit::addCard(*this, {kWidth, kHeight})) return false;
    desc_ = uikit::addLabel(*this, "", uitext::kMinSize, {kDescLeft, -14}, {0, 1});
    desc_->setAlignment(pel::TextAlign::Left);
    desc_->setWrapWidth(kDescWidth); // a long name takes two lines beside the picture
    buy_ = uikit::addButton(*this, "zxBuyBtn", "zxBuyBtn", "zxBuyBtnDisable", [this](pel::Node* s) { onBuyBtnClick(s); },
                            {kWidth / 2, -168});
    // The price is a child of the button, so it is placed in the button's own coordinates and
    // moves with it.
    price_ = uikit::addPrice(*buy_, 0, {28, buy_->getContentSize().height / 2}, 26);
    price_->setTextColor(uikit::kWhite);
    // Needs the label, button and price made above, as setVO writes to all three.
    setVO(vo);
    cashChanged_ = pel::Director::get().events().listen(notify::N_GAMEDATA_CASH_CHANGED, this, &UIDaoJuShopLi::onCashChanged);
    return true;
}

void UIDaoJuShopLi::setVO(const HXDetailedDaoJuVO* vo) {
    vo_ = vo;
    if (!vo) return;
    if (picture_) picture_->removeFromParent();
    picture_ = uikit::addPicture(*this, "DaoJu" + std::to_string(vo->id), {72, -72}, kPictureSide);
    desc_->setString(uimarket::describeDaoJu(*vo));
    uikit::fitWidth(*desc_, kDescWidth);
    price_->setString(std::to_string(vo->price));
    validateRequirement();
}

// Sets the button and the price outline together, so the price turns grey-edged whenever the
// button is disabled.
void UIDaoJuShopLi::validateRequirement() {
    if (!vo_) return;
    const bool affordable = ui_.data.ledger().affords(vo_->price);
    buy_->setEnabled(affordable);
    price_->enableOutline(affordable ? kPriceOutline : kPriceOutlineOff, 2);
}

void UIDaoJuShopLi::onBuyBtnClick(pel::Node*) {
    if (!vo_) return;
    // The answer comes later, when the card may already be gone. The weak pointer turns a late
    // answer into nothing and does not keep the card alive.
    pel::Weak<pel::Node> weak = weak_from_this();
    ui_.hud.showConfirm(UTLanguage::getLocalizedFormat("当真要花%d购买[%s]吗", {vo_->price, vo_->name}), [weak](bool yes) {
        if (auto self = weak.lock()) static_cast<UIDaoJuShopLi*>(self.get())->onConfirmBuy(yes);
    });
}

void UIDaoJuShopLi::onConfirmBuy(bool yes) {
    if (yes && vo_) ui_.data.buyDaoJu(vo_);
}

void UIDaoJuShopLi::onCashChanged(const pel::EventData&) { validateRequirement(); }
