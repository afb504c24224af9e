/*
 * Draws one candidate on a card and carries a tap through to hiring. init builds the button and
 * the empty labels once, then setVO fills them from the record and can do so again for another
 * one. A tap runs onSelectClick, which has the HUD ask for confirmation, and a yes reaches
 * recruitEmployee through onConfirmRecruit. The card keeps a raw pointer to the record, so the
 * record must outlive its use here.
 */
#include "ui/UIRecruitLi.h"

#include "app/HXResUtil.h"
#include "app/UTLanguage.h"
#include "state/HXGameData.h"
#include "ui/UIEmployeeLi.h"
#include "ui/UITextSize.h"
#include "ui/UIPanelKit.h"
#include "ui/UIYingYe.h"

namespace {

constexpr float kIntroWrap = 332, kIntroSize = 32;
constexpr float kCardTop = 250; // the card's height, inside its 260 px cell
constexpr float kTextX = 150, kTextWidth = 370;
constexpr float kJobY = -70, kSkillsTop = -86, kIntroGap = 8;
constexpr float kSkillSize = uitext::kMinSize + 2; // two lines, when a translation needs them, at the smallest size

} // namespace

bool UIRecruitLi::init(HXEmployeeVO* vo) {
    if (!pel::Node::init()) return false;
    setContentSize({kWidth, kHeight});
    // The card owns the button and the button keeps this callback, so a strong pointer here would
    // form a cycle and the card would never be freed.
    pel::Weak<pel::Node> weak = weak_from_this();
    card_ = uikit::addButton(*this, "yellowSmallBtn", "yellowSmallBtnDown", "yellowSmallBtn",
                             [weak](pel::Node* sender) {
                                 if (auto self = weak.lock()) static_cast<UIRecruitLi*>(self.get())->onSelectClick(sender);
                             },
                             {kWidth / 2, -kCardTop / 2});
    if (!card_) return false;
    const pel::Size size = card_->getContentSize();
    // Stretches the picture to 540 by 250 units: one 270 wide gets a horizontal scale of 2. A
    // picture without a size is left alone, which avoids dividing by zero.
    if (size.width > 0 && size.height > 0) {
        card_->setScaleX(540 / size.width);
        card_->setScaleY(kCardTop / size.height);
    }
    name_ = uikit::addLabel(*this, "", UTLanguage::isZH() ? 26 : 22, {kTextX, -36}, {0, 0.5f});
    salary_ = uikit::addPrice(*this, 0, {380, -36}, 26);
    // What the candidate would do and how well: the job and the four skills, as the staff list shows them.
    job_ = uikit::addLabel(*this, "", 26, {kTextX, kJobY}, {0, 0.5f});
    job_->setTextColor({150, 40, 20, 255});
    skills_ = uikit::addLabel(*this, "", kSkillSize, {kTextX, kSkillsTop}, {0, 1});
    skills_->setAlignment(pel::TextAlign::Left);
    intro_ = uikit::addLabel(*this, "", kIntroSize, {kTextX, kSkillsTop}, {0, 1});
    intro_->setWrapWidth(kIntroWrap);
    intro_->setAlignment(pel::TextAlign::Left);
    setVO(vo);
    return true;
}

void UIRecruitLi::setVO(HXEmployeeVO* vo) {
    vo_ = vo;
    if (!vo) return;
    if (head_) head_->removeFromParent();
    head_ = uikit::addPicture(*this, HXResUtil::getHeadIconFrame(vo->head), {80, -kCardTop / 2}, 110);
    name_->setString(vo->name);
    uikit::fitWidth(*name_, 220);
    salary_->setString(std::to_string(vo->xinzi));
    job_->setString(UTLanguage::getLocalizedString("职业" + std::to_string(static_cast<int>(vo->type))));
    uikit::fitWidth(*job_, kTextWidth);
    UIEmployeeLi::showSkills(*skills_, *vo, kSkillSize, kTextWidth);
    // The introduction below the skills, which take one line or two.
    const float introTop = kSkillsTop - skills_->getContentSize().height * skills_->getScaleY() - kIntroGap;
    intro_->setPosition(kTextX, introTop);
    // Back to full size first, since an earlier, longer introduction may have left the label
    // smaller.
    intro_->setFontSize(kIntroSize);
    intro_->setString(vo->intro);
    // A long introduction gets smaller type rather than running off the card.
    for (float size = kIntroSize; intro_->getContentSize().height > kCardTop + introTop - 10 && size > 16;) {
        // With skills 40 units tall the text starts at -134, which leaves 250 - 134 - 10 = 106
        // units; the type drops from 32 in steps of 2 until it fits or reaches 16.
        size -= 2;
        intro_->setFontSize(size);
    }
}

void UIRecruitLi::onSelectClick(pel::Node*) {
    if (!vo_) return;
    // The list may be rebuilt and this card freed before the answer comes; the answer is then
    // ignored.
    pel::Weak<pel::Node> weak = weak_from_this();
    ui_.hud.showConfirm(UTLanguage::getLocalizedFormat(
                            "当真要雇佣[%s]做%s吗，薪资%d",
                            {vo_->name, UTLanguage::getLocalizedString("职业" + std::to_string(static_cast<int>(vo_->type))),
                             vo_->xinzi}),
                        [weak](bool yes) {
                            if (auto self = weak.lock()) static_cast<UIRecruitLi*>(self.get())->onConfirmRecruit(yes);
                        });
}

void UIRecruitLi::onConfirmRecruit(bool yes) {
    if (yes && vo_) ui_.data.recruitEmployee(vo_);
}

