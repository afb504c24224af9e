#include "ui/UILiangCangLi.h"

#include "app/Notifications.h"
#include "app/UTLanguage.h"
#include "progress/HXNewbeGuide.h"
#include "state/HXGameData.h"
#include "ui/UIIconBubbleHelper.h"
#include "ui/UIPanelKit.h"


bool UILiangCangLi::init(ShiCaiVO* vo) {
    if (!pel::Node::init()) return false;
    setContentSize({kWidth, kHeight});
    if (!uikit::addCard(*this, {kWidth - 10, kHeight - 6}, {5, -3})) return false;
    const float y = -kHeight / 2;
    name_ = uikit::addLabel(*this, "", 26, {kColumns[0], y});
    range_ = uikit::addLabel(*this, "", 24, {kColumns[1], y});
    use_ = uikit::addLabel(*this, "", 24, {kColumns[2], y});
    stock_ = uikit::addLabel(*this, "", 24, {kColumns[3], y});
    stockRoll_ = UTRollLabel::create(stock_, "%d");
    setVO(vo);
    listen(notify::N_GAMEDATA_SHICAI_CHANGED, &UILiangCangLi::onShiCaiChanged);
    return true;
}

void UILiangCangLi::setVO(ShiCaiVO* vo) {
    vo_ = vo;
    if (!vo) return;
    HXGameData* gd = HXGameData::getInstance();
    name_->setString(vo->name);
    uikit::fitWidth(*name_, 130);
    range_->setString(UTLanguage::fill("%d~%d", {vo->priceMin, vo->priceMax}));
    int used = 0;
    if (const HXHistoryVO* yesterday = gd->getStats(gd->getToday() - 1);
        yesterday && vo->id >= 1 && vo->id <= HXHistoryVO::kShiCaiCount)
        used = yesterday->useShiCai[static_cast<std::size_t>(vo->id - 1)];
    use_->setString(std::to_string(used));
    stockRoll_->set(vo->ownCount);
    checkBubble();
}

void UILiangCangLi::checkBubble() {
    UIIconBubbleHelper::castOrRemove(name_.get(),
                                     vo_ && vo_->ownCount < kLowStock && HXNewbeGuide::getInstance()->isUnlocked("lh"));
}

void UILiangCangLi::onShiCaiChanged(const pel::EventData& event) {
    if (!vo_ || event.as<ShiCaiVO>() != vo_) return;
    stockRoll_->to(vo_->ownCount);
    checkBubble();
}
