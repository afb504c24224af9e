/*
 * Draws one dish of the research list and starts its research. init lays out the labels and the
 * button, setVO fills in the dish, and validate decides what the cost column and the button show.
 * Changes to a dish or to the cash run validate again, so the row follows them without being
 * rebuilt. A press asks first; the answer comes back to onConfirmUpgrade.
 */
#include "ui/UIYanFaLi.h"

#include "app/Notifications.h"
#include "app/UTLanguage.h"
#include "state/HXGameData.h"
#include "state/HXLedger.h"
#include "ui/UIPanelKit.h"
#include "ui/UITextSize.h"
#include "ui/UIYingYe.h"

#include "engine/Director.h"


namespace {
constexpr float kNameWidth = 124;
}

bool UIYanFaLi::init(CaiYaoVO* vo) {
    if (!pel::Node::init()) return false;
    setContentSize({kWidth, kHeight});
    if (!uikit::addCard(*this, {kWidth - 10, kHeight - 6}, {5, -3})) return false;
    // Children hang below the row's top edge: half of 75 down is the middle line of the card.
    const float y = -kHeight / 2;
    name_ = uikit::addLabel(*this, "", 26, {kColumns[0], y});
    name_->setWrapWidth(kNameWidth);
    oldPrice_ = uikit::addLabel(*this, "", 26, {kColumns[1] - 40, y});
    uikit::addPicture(*this, "jianTou", {kColumns[1], y}, 32);
    newPrice_ = uikit::addLabel(*this, "", 26, {kColumns[1] + 40, y});
    cost_ = uikit::addPrice(*this, 0, {kColumns[2], y}, 24, &coin_);
    upgrade_ = uikit::addButton(*this, "zxBuyBtn", "zxBuyBtn", "zxBuyBtnDisable",
                                [this](pel::Node* s) { onUpgradeBtnClick(s); }, {kColumns[3] + 40, y}, "研发按钮", 0.85f, 22);
    setVO(vo);
    pel::EventDispatcher& events = pel::Director::get().events();
    subscriptions_.push_back(events.listen(notify::N_GAMEDATA_CAIYAO_MODIFIED, this, &UIYanFaLi::onCaiYaoVOModified));
    subscriptions_.push_back(events.listen(notify::N_GAMEDATA_CASH_CHANGED, this, &UIYanFaLi::onCashChanged));
    return true;
}

void UIYanFaLi::setVO(CaiYaoVO* vo) {
    vo_ = vo;
    if (!vo) return;
    // A long name takes two lines, and smaller type when even they are not enough.
    name_->setFontSize(26);
    name_->setString(vo->name);
    // At most two steps: 26 to 24, then 22, where uitext::kMinSize ends the loop even if the name
    // is still higher than 75 - 12 = 63.
    for (float size = 26; name_->getContentSize().height > kHeight - 12 && size > uitext::kMinSize;) name_->setFontSize(size -= 2);
    // An ingredient with nothing on today's menu has no price to compare with: a dash stands for it.
    const auto& menu = ui_.data.getActiveCaiYaoMap();
    auto current = menu.find(vo->shicai);
    oldPrice_->setString(current != menu.end() && current->second ? std::to_string(current->second->price) : "-");
    newPrice_->setString(std::to_string(vo->price));
    validate();
}

void UIYanFaLi::validate() {
    if (!vo_) return;
    HXGameData* gd = &ui_.data;
    // A dish in research shows the words in the cost label without the coin, whatever canYanFa
    // says.
    if (vo_->isDeveloping) {
        cost_->setString(UTLanguage::getLocalizedString("研发中"));
        cost_->setVisible(true);
        coin_->setVisible(false);
        upgrade_->setVisible(false);
        return;
    }
    const bool open = gd->canYanFa();
    cost_->setString(std::to_string(vo_->developPrice));
    cost_->setVisible(open);
    coin_->setVisible(open);
    upgrade_->setVisible(open);
    // Too dear is shown differently from closed: the button stays in sight but disabled, until
    // onCashChanged finds the price affordable.
    upgrade_->setEnabled(gd->ledger().affords(vo_->developPrice));
}

void UIYanFaLi::onUpgradeBtnClick(pel::Node*) {
    if (!vo_) return;
    // The list may be refilled while the question is open; held weakly, a row that is gone ignores
    // the answer.
    pel::Weak<pel::Node> weak = weak_from_this();
    ui_.hud.showConfirm(UTLanguage::getLocalizedFormat("确定花费资金%d和%d天研发%s吗",
                                                  {vo_->developPrice, vo_->developDays, vo_->name}),
                   [weak](bool yes) {
                       if (auto self = weak.lock()) static_cast<UIYanFaLi*>(self.get())->onConfirmUpgrade(yes);
                   });
}

void UIYanFaLi::onConfirmUpgrade(bool yes) {
    if (yes && vo_) ui_.data.upgradeCaiYao(vo_);
}

// A research started on any dish closes research on every other row.
void UIYanFaLi::onCaiYaoVOModified(const pel::EventData&) { validate(); }

void UIYanFaLi::onCashChanged(const pel::EventData&) { validate(); }
