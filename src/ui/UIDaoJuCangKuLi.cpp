/*
 * Builds one prop card, whose height and button depend on whether a callback was handed to init.
 * setVO fills the card, and a press on the button passes the current prop to that callback.
 */
#include "ui/UIDaoJuCangKuLi.h"

#include "app/UTLanguage.h"
#include "state/HXDaoJuVO.h"
#include "state/HXDetailedDaoJuVO.h"
#include "ui/UIMarketLists.h"
#include "ui/UIPanelKit.h"


bool UIDaoJuCangKuLi::init(HXDaoJuVO* vo, Use onUse) {
    if (!pel::Node::init()) return false;
    onUse_ = std::move(onUse);
    // Read from the member, because onUse has just been moved from.
    const float height = onUse_ ? kGiftHeight : kHeight;
    setContentSize({kWidth, height});
    if (!uikit::addCard(*this, {kWidth, height})) return false;
    desc_ = uikit::addLabel(*this, "", UTLanguage::isZH() ? 20.0f : 18.0f, {140, -14}, {0, 1});
    desc_->setAlignment(pel::TextAlign::Left);
    desc_->setWrapWidth(kWidth - 150); // a long name takes two lines beside the picture
    if (onUse_)
        use_ = uikit::addButton(*this, "zxBuyBtn", "zxBuyBtn", "zxBuyBtnDisable", [this](pel::Node* s) { onUseBtnClick(s); },
                                {kWidth / 2, -168}, "选定按钮", 1, 24);
    // Comes after the label is made, since setVO writes into desc_.
    setVO(vo);
    return true;
}

void UIDaoJuCangKuLi::setVO(HXDaoJuVO* vo) {
    vo_ = vo;
    // With null the old picture and text stay, but onUseBtnClick then does nothing.
    if (!vo) return;
    if (picture_) picture_->removeFromParent();
    picture_ = uikit::addPicture(*this, "DaoJu" + std::to_string(vo->detailedId), {72, -71}, 118);
    desc_->setString(vo->detailed ? uimarket::describeDaoJu(*vo->detailed) : "");
    uikit::fitWidth(*desc_, kWidth - 150);
}

void UIDaoJuCangKuLi::onUseBtnClick(pel::Node*) {
    if (vo_ && onUse_) onUse_(vo_);
}
