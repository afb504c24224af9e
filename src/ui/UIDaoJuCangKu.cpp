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

void UIDaoJuCangKu::open(const UIPanelRefs& ui) {
    giftTarget = nullptr; // the store itself, not a gift's choice
    show(ui, create(ui));
}

void UIDaoJuCangKu::setDaoJuUseFor(HXEmployeeVO* employee) { giftTarget = employee; }
HXEmployeeVO* UIDaoJuCangKu::getDaoJuUseFor() { return giftTarget; }

bool UIDaoJuCangKu::init() {
    giftFor_ = giftTarget;
    // Tall cards: a row at a time. Only the store itself brings the HUD's menu back as it closes.
    if (!openList({"道具仓库面板", kListTopLeft, kListSize, kColumnGap, giftFor_ ? kGiftRowGap : kRowGap, 2, true,
                   giftFor_ ? nullptr : notify::N_UI_DAOJUCANGKU_CLOSED}))
        return false;
    if (giftFor_) getTitleLabel()->setString(UTLanguage::getLocalizedFormat("送%s一个..", {giftFor_->name}));
    uikit::fitWidth(*getTitleLabel(), 280);
    std::vector<void*> props;
    for (const auto& prop : ui_.data.getDaoJuList()) props.push_back(prop.get());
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
    ui_.data.useDaoJu(prop, employee); // the prop is gone after this
}

void UIDaoJuCangKu::preCloseMe(bool animated) {
    giftTarget = nullptr;
    UIListPanel::preCloseMe(animated);
}
