/*
 * Fills one granary row, adding the price range and yesterday's use to what the shared ingredient
 * row shows.
 */
#include "ui/UILiangCangLi.h"

#include "app/UTLanguage.h"
#include "progress/HXNewbeGuide.h"
#include "state/HXGameData.h"
#include "ui/UIPanelKit.h"

bool UILiangCangLi::init(ShiCaiVO* vo) {
    if (!pel::Node::init() || !initRow(kHeight, kColumns[0], kColumns[3])) return false;
    range_ = uikit::addLabel(*this, "", 24, {kColumns[1], -kHeight / 2});
    use_ = uikit::addLabel(*this, "", 24, {kColumns[2], -kHeight / 2});
    setVO(vo);
    return true;
}

void UILiangCangLi::setVO(ShiCaiVO* vo) {
    showShiCai(vo);
    if (!vo) return;
    HXGameData* gd = &game_.data;
    range_->setString(UTLanguage::fill("%d~%d", {vo->priceMin, vo->priceMax}));
    int used = 0;
    // Ids count from 1, so id 3 reads useShiCai[2]. With no record for yesterday, as on a first
    // day, or an id out of range, the use shows as 0.
    if (const HXHistoryVO* yesterday = gd->getStats(gd->getToday() - 1);
        yesterday && vo->id >= 1 && vo->id <= HXHistoryVO::kShiCaiCount)
        used = yesterday->useShiCai[static_cast<std::size_t>(vo->id - 1)];
    use_->setString(std::to_string(used));
}

bool UILiangCangLi::asksForMore() const { return game_.data.isUnlocked("lh"); }
