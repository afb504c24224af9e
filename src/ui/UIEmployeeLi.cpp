/*
 * Lays out one staff row and fills it from an employee record. init builds the widgets once and
 * then hands the record to setVO, which may be called again to show another record in the same
 * row: the head picture is replaced, the other widgets are rewritten in place. The row keeps a
 * bare pointer to the record, and a tap on the button passes that pointer to the callback given to
 * init.
 */
#include "ui/UIEmployeeLi.h"

#include "app/HXResUtil.h"
#include "app/UTLanguage.h"
#include "progress/HXNewbeGuide.h"
#include "state/HXEmployeeVO.h"
#include "ui/UIIconBubbleHelper.h"
#include "ui/UIPanelKit.h"


#include <algorithm>

namespace {

constexpr float kHeadBox = 96, kBarHeight = 14, kAttributeWidth = 300, kAttributeSize = 24;
constexpr pel::Color4B kBarBack{120, 90, 60, 255}, kBarGood{80, 200, 70, 255}, kBarLow{220, 50, 40, 255};

} // namespace

bool UIEmployeeLi::init(HXEmployeeVO* vo, Select onSelect) {
    if (!pel::Node::init()) return false;
    onSelect_ = std::move(onSelect);
    setContentSize({kWidth, kHeight});
    if (!uikit::addCard(*this, {kWidth - 10, kHeight - 8}, {5, -4})) return false;
    name_ = uikit::addLabel(*this, "", 26, {120, -20}, {0, 0.5f});
    attributes_ = uikit::addLabel(*this, "", kAttributeSize, {120, -63}, {0, 0.5f});
    attributes_->setAlignment(pel::TextAlign::Left);
    salary_ = uikit::addPrice(*this, 0, {120, -103}, 22);
    job_ = uikit::addLabel(*this, "", 24, {330, -20}, {0, 0.5f});
    loyalty_ = pel::DrawNode::create();
    loyalty_->setPosition(260, -98 - kBarHeight / 2);
    addChild(loyalty_, 1);
    // Held weakly because the button is the row's own child: a strong pointer in its callback
    // would keep the row alive for good.
    pel::Weak<pel::Node> weak = weak_from_this();
    manage_ = uikit::addButton(*this, "buyBtn", "buyBtn", "buyBtn",
                               [weak](pel::Node* sender) {
                                   if (auto self = weak.lock()) static_cast<UIEmployeeLi*>(self.get())->onSelectClick(sender);
                               },
                               {485, -kHeight / 2}, "管理按钮", 1, 24);
    // Comes last, since setVO writes to the labels, the bar and the button without checking that
    // they exist.
    setVO(vo);
    return true;
}

void UIEmployeeLi::showSkills(pel::Label& label, const HXEmployeeVO& vo, float size, float width) {
    const std::string agility = UTLanguage::getLocalizedString("敏捷"), calculation = UTLanguage::getLocalizedString("计算");
    const std::string cooking = UTLanguage::getLocalizedString("厨艺"), charm = UTLanguage::getLocalizedString("魅力");
    // A refilled label may still carry the scale of an earlier fit, so that is dropped before the
    // new text is measured.
    label.setScale(1);
    label.setFontSize(size);
    label.setString(UTLanguage::fill("%s %d  %s %d  %s %d  %s %d",
                                     {agility, vo.minjie, calculation, vo.jisuan, cooking, vo.chuyi, charm, vo.meili}));
    // Long skill names (a translation) take two lines rather than shrinking out of reading.
    if (label.getContentSize().width > width) {
        label.setFontSize(size - 2);
        label.setString(UTLanguage::fill("%s %d  %s %d\n%s %d  %s %d",
                                         {agility, vo.minjie, calculation, vo.jisuan, cooking, vo.chuyi, charm, vo.meili}));
    }
    uikit::fitWidth(label, width);
}

void UIEmployeeLi::setVO(HXEmployeeVO* vo) {
    vo_ = vo;
    // With a null record the widgets keep what they showed before, and onSelectClick does nothing.
    if (!vo) return;
    if (head_) head_->removeFromParent();
    head_ = uikit::addPicture(*this, HXResUtil::getHeadIconFrame(vo->head), {62, -kHeight / 2}, kHeadBox);
    name_->setString(vo->name);
    uikit::fitWidth(*name_, 200);
    showSkills(*attributes_, *vo, kAttributeSize, kAttributeWidth);
    salary_->setString(std::to_string(vo->xinzi));
    job_->setString(UTLanguage::getLocalizedString("职业" + std::to_string(static_cast<int>(vo->type))));
    uikit::fitWidth(*job_, 110);

    // Loyalty is taken as 0 to 100: 45 gives 0.45, while 130 is held to 1 and -5 to 0.
    loyaltyShare_ = std::clamp(static_cast<float>(vo->xiangxinli) / 100.f, 0.f, 1.f);
    loyalty_->clear();
    loyalty_->drawSolidRect({0, 0}, {kBarWidth, kBarHeight}, kBarBack);
    // The fill lies 1 px inside the back: at a share of 0.5 it runs from x = 1 to 1 + 118 * 0.5 =
    // 60.
    if (loyaltyShare_ > 0)
        loyalty_->drawSolidRect({1, 1}, {1 + (kBarWidth - 2) * loyaltyShare_, kBarHeight - 1},
                                vo->xiangxinli < HXEmployeeVO::kQuitBelow ? kBarLow : kBarGood);

    // Without the test for an empty name, a nameless employee would match a guide name that is
    // empty.
    const bool guided = !vo->name.empty() &&
                        (vo->name == HXNewbeGuide::getGuideVOName() || vo->name == HXNewbeGuide::getGuideVOName2());
    UIIconBubbleHelper::castOrRemove(manage_.get(), vo->xiangxinli < HXEmployeeVO::kQuitBelow || guided);
}

void UIEmployeeLi::onSelectClick(pel::Node*) {
    if (onSelect_ && vo_) onSelect_(vo_);
}
