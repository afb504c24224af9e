#include "ui/UIDaoJuCangKu.h"

#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"
#include "progress/HXNewbeGuide.h"
#include "state/HXGameData.h"
#include "ui/UIIconBubbleHelper.h"
#include "ui/UIDaoJuCangKuLi.h"
#include "ui/UIPanelKit.h"
#include "ui/UIYingYe.h"

namespace {

constexpr pel::Vec2 kListTopLeft{-280, -82};
constexpr pel::Size kListSize{560, 418};
constexpr float kColumnGap = 285, kGiftRowGap = 214, kRowGap = 150;

HXEmployeeVO* giftTarget = nullptr;

} // namespace

void UIDaoJuCangKu::open() {
    giftTarget = nullptr; // the store itself, not a gift's choice
    if (UIYingYe* hud = uikit::hud()) hud->showPanel(create());
}

void UIDaoJuCangKu::setDaoJuUseFor(HXEmployeeVO* employee) { giftTarget = employee; }
HXEmployeeVO* UIDaoJuCangKu::getDaoJuUseFor() { return giftTarget; }

bool UIDaoJuCangKu::init() {
    if (!UIPanelBase::init(kWidth, kHeight, true)) return false;
    giftFor_ = giftTarget;
    getTitleLabel()->setString(giftFor_ ? UTLanguage::getLocalizedFormat("送%s一个..", {giftFor_->name})
                                        : UTLanguage::getLocalizedString("道具仓库面板"));
    uikit::fitWidth(*getTitleLabel(), 280);
    if (!initList(kListTopLeft, kListSize, kColumnGap, giftFor_ ? kGiftRowGap : kRowGap, 2)) return false;
    getScrollView()->setSnapsToCells(true); // tall cards: a row at a time
    std::vector<void*> props;
    for (const auto& prop : HXGameData::getInstance()->getDaoJuList()) props.push_back(prop.get());
    if (props.empty()) empty_ = uikit::addLabel(*this, UTLanguage::getLocalizedString("道具仓库空空的"), 30, {0, -260});
    showList(std::move(props));
    return true;
}

pel::Ptr<pel::Node> UIDaoJuCangKu::liFactory(void* item) {
    UIDaoJuCangKuLi::Use use;
    if (giftFor_) {
        pel::Weak<pel::Node> weak = weak_from_this();
        use = [weak](HXDaoJuVO* prop) {
            if (auto self = weak.lock()) static_cast<UIDaoJuCangKu*>(self.get())->give(prop);
        };
    }
    auto* prop = static_cast<HXDaoJuVO*>(item);
    pel::Ptr<UIDaoJuCangKuLi> row = UIDaoJuCangKuLi::create(prop, std::move(use));
    // The guide's gift for its employee is pointed at, as the buttons that led here were.
    if (row && giftFor_ && prop->detailedId == HXNewbeGuide::kPrimerProp && HXNewbeGuide::getGuideAct() == HXNewbeGuide::kActGift &&
        giftFor_->name == HXNewbeGuide::getGuideVOName())
        UIIconBubbleHelper::castTo(row->getUseButton());
    return row;
}

void UIDaoJuCangKu::give(HXDaoJuVO* prop) {
    if (!giftFor_ || isClosing()) return;
    HXEmployeeVO* employee = giftFor_;
    closeMe(true);
    HXGameData::getInstance()->useDaoJu(prop, employee); // the prop is gone after this
}

void UIDaoJuCangKu::preCloseMe(bool) {
    giftTarget = nullptr;
    if (!giftFor_) notify::post(notify::N_UI_DAOJUCANGKU_CLOSED);
}
