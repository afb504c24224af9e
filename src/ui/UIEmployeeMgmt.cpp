/*
 * Runs the staff panel in three layers: the list, one employee's page, and a card over that page
 * for the job or the salary. shown_ tells the first two apart, null meaning the list; the cards
 * are told by their visibility. The page and the cards are built on first use and afterwards only
 * hidden and shown. Changes are asked of the game data, and the employee events lead to the
 * redraw. While the page is open those events just mark the list dirty, and backToList rebuilds it
 * on the way back.
 */
#include "ui/UIEmployeeMgmt.h"

#include "app/HXResUtil.h"
#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"
#include "progress/HXNewbeGuide.h"
#include "state/HXGameData.h"
#include "ui/UIDaoJuCangKu.h"
#include "ui/UIEmployeeLi.h"
#include "ui/UIIconBubbleHelper.h"
#include "ui/UIPanelKit.h"
#include "ui/UITextSize.h"
#include "ui/UIYingYe.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Ease.h"

#include <algorithm>
#include <climits>

namespace {

constexpr pel::Vec2 kListTopLeft{-280, -112};
constexpr pel::Size kListSize{560, 388};
constexpr float kSummaryY = -78;
constexpr float kActionY = -468, kActionScale = 0.42f, kActionCaption = uitext::kMinSize;
constexpr float kActionX[4] = {-210, -70, 70, 210};
constexpr pel::Vec2 kGraphCentre{92, -262};
// Jobs are numbered from 1 to this. typeBtns_ has one place for each, so the two sizes must change
// together.
constexpr int kJobs = 4;
constexpr float kSlideFrom = 80;
constexpr float kNameWidth = 140;

std::string jobName(int type) { return UTLanguage::getLocalizedString("职业" + std::to_string(type)); }

} // namespace

bool UIEmployeeMgmt::init() {
    if (!openList({"员工管理", kListTopLeft, kListSize, UIEmployeeLi::kWidth, UIEmployeeLi::kHeight, 1, false,
                   notify::N_UI_EMPLOYEE_CLOSED}))
        return false;
    summary_ = uikit::addLabel(*this, "", 26, {0, kSummaryY});
    // Needs summary_, which it writes to, so the label is made first.
    refreshList();

    pel::EventDispatcher& events = pel::Director::get().events();
    subscriptions_.push_back(events.listen(notify::N_GAMEDATA_EMPLOYEE_ADDED, this, &UIEmployeeMgmt::onEmployeeVOAdded));
    subscriptions_.push_back(events.listen(notify::N_GAMEDATA_EMPLOYEE_MODIFIED, this, &UIEmployeeMgmt::onEmployeeVOModified));
    subscriptions_.push_back(events.listen(notify::N_GAMEDATA_EMPLOYEE_DELETED, this, &UIEmployeeMgmt::onEmployeeVODeleted));
    return true;
}

void UIEmployeeMgmt::preCloseMe(bool animated) {
    // Dropped before the base class starts to close, so that an employee event can't redraw a
    // panel that is on its way out.
    subscriptions_.clear();
    UIListPanel::preCloseMe(animated);
}

pel::Ptr<pel::Node> UIEmployeeMgmt::liFactory(void* item) {
    pel::Weak<pel::Node> weak = weak_from_this();
    return UIEmployeeLi::create(static_cast<HXEmployeeVO*>(item), [weak](HXEmployeeVO* vo) {
        if (auto self = weak.lock()) static_cast<UIEmployeeMgmt*>(self.get())->showDetail(vo);
    });
}

// ---------------------------------------------------------------- the list

void UIEmployeeMgmt::refreshList() {
    std::vector<HXEmployeeVO*> staff;
    // Slot 0 stays unused, so that a job number is its own index. Someone with a job outside 1 to
    // 4 still gets a row and adds to the wages, but is not counted.
    int count[kJobs + 1] = {};
    int wages = 0;
    for (const auto& vo : ui_.data.getEmployees()) {
        if (vo->isFired) continue;
        staff.push_back(vo.get());
        const int type = static_cast<int>(vo->type);
        if (type >= 1 && type <= kJobs) ++count[type];
        wages += vo->xinzi;
    }
    // Sorted by job when the panel opens; after that everyone keeps their row while the panel is open
    // (a job change would otherwise move the next row under the finger), newcomers joining at the end.
    auto rank = [this](const HXEmployeeVO* vo) {
        // An id not yet in order_ ranks at order_.size(), behind everyone known: with order_ {7,
        // 3}, employee 3 ranks 1 and a newcomer 9 ranks 2. The job decides only between equal
        // ranks, so it orders newcomers among themselves, and on the first call, when order_ is
        // empty, the whole list.
        const auto at = std::find(order_.begin(), order_.end(), vo->id);
        return std::pair{static_cast<long>(at - order_.begin()), static_cast<int>(vo->type)};
    };
    // Stable, so that newcomers with the same job stay in the order of the game data.
    std::stable_sort(staff.begin(), staff.end(),
                     [&rank](const HXEmployeeVO* a, const HXEmployeeVO* b) { return rank(a) < rank(b); });
    // Rewritten only after the sort, which reads the old order through rank. Ids of people who
    // have left drop out here.
    order_.clear();
    for (const HXEmployeeVO* vo : staff) order_.push_back(vo->id);
    // The records travel as void pointers and liFactory casts them back, so the list may hold
    // nothing but HXEmployeeVO.
    showList(std::vector<void*>(staff.begin(), staff.end()), true);
    // The counts follow the words of the text, not the job numbers: job 3 is named before job 2.
    summary_->setString(UTLanguage::getLocalizedFormat("小二%d 厨师%d 掌柜%d 杂役%d 工资%d",
                                                       {count[1], count[3], count[2], count[4], wages}));
    uikit::fitWidth(*summary_, kWidth - 60);
    // One notice names every missing job: a stack of them would cover the panel's title.
    std::string missing;
    // The separator goes in front of each name but the first: with jobs 2 and 4 empty, the two
    // names are joined by one separator.
    for (int type = 1; type <= kJobs; ++type)
        if (count[type] == 0) missing += (missing.empty() ? "" : UTLanguage::isZH() ? "、" : ", ") + jobName(type);
    if (!missing.empty()) notify::post(notify::N_ALERT_LABEL, UTLanguage::getLocalizedFormat("员工编制不全，缺少%s", {missing}));
    listDirty_ = false;
}

void UIEmployeeMgmt::onEmployeeVOAdded(const pel::EventData&) {
    listDirty_ = true;
    if (isListShowing()) refreshList();
}

void UIEmployeeMgmt::onEmployeeVOModified(const pel::EventData& event) {
    auto* vo = event.as<HXEmployeeVO>();
    // Goes before the bubble checks, here and in refreshDetail, because refreshDetail picks its
    // bubbles by the guide's act.
    if (vo) HXNewbeGuide::guideYgClear(vo->name);
    ui_.hud.checkBubblesForYg(); // the guide's act may have ended
    listDirty_ = true;
    if (!vo || vo != shown_) return;
    // The list was marked dirty above, so backToList rebuilds it at once, without the fired
    // employee.
    if (vo->isFired) backToList();
    else refreshDetail();
}

void UIEmployeeMgmt::onEmployeeVODeleted(const pel::EventData& event) {
    listDirty_ = true;
    if (shown_ && event.asInt() == shownId_) shown_ = nullptr; // the record is gone: never read it again
    // The page is tested first because clearing shown_ already makes isListShowing true: the other
    // branch would rebuild the list but leave the dead employee's page standing.
    if (detail_ && detail_->isVisible() && !shown_) backToList();
    else if (isListShowing()) refreshList();
}

// ---------------------------------------------------------------- the employee's page

void UIEmployeeMgmt::slideIn(pel::Node& node) {
    // A slide still under way would go on moving the node against the new one.
    node.stopAllActions();
    node.setPosition(kSlideFrom, 0); // a short way: the view stays on the board as it comes
    node.runAction(pel::EaseBackOut::create(pel::MoveTo::create(kSlideSeconds, {0, 0})));
}

void UIEmployeeMgmt::buildDetail() {
    detail_ = pel::Node::create();
    addChild(detail_, 3);
    auto call = [this](void (UIEmployeeMgmt::*method)(pel::Node*)) { return callback(method); };
    backBtn_ = uikit::addButton(*detail_, "backBtn", "backBtn", "backBtn", call(&UIEmployeeMgmt::onBackBtnClick),
                                {-230, -75}, "", 0.8f);
    name_ = uikit::addLabel(*detail_, "", 26, {-170, -225});
    job_ = uikit::addLabel(*detail_, "", 24, {-165, -265});
    salary_ = uikit::addPrice(*detail_, 0, {-215, -305}, 26);
    graph_ = UIPowerGraph::create();
    graph_->setPosition(kGraphCentre);
    detail_->addChild(graph_, 1);
    // Entry i of actions, slots and kActionX describes the same button, so the three must be
    // reordered together.
    const std::pair<void (UIEmployeeMgmt::*)(pel::Node*), const char*> actions[4] = {
        {&UIEmployeeMgmt::onGengHuanZhiYeBtnClick, "更换职业按钮"},
        {&UIEmployeeMgmt::onTiaoXinBtnClick, "调薪按钮"},
        {&UIEmployeeMgmt::onGiftBtnClick, "送礼物按钮"},
        {&UIEmployeeMgmt::onKaiChuBtnClick, "开除按钮"},
    };
    pel::Ptr<pel::Button>* slots[4] = {&changeTypeBtn_, &xinziBtn_, &giftBtn_, &fireBtn_};
    for (int i = 0; i < 4; ++i)
        *slots[i] = uikit::addButton(*detail_, "yellowBtn", "yellowBtnDown", "yellowBtnDisable", call(actions[i].first),
                                     {kActionX[i], kActionY}, actions[i].second, kActionScale, kActionCaption);
}

void UIEmployeeMgmt::showDetail(HXEmployeeVO* employee) {
    if (!employee) return;
    if (!detail_) buildDetail();
    // The id is copied while the record is sure to be there; the deleted event is matched against
    // this copy.
    shown_ = employee;
    shownId_ = employee->id;
    getScrollView()->setVisible(false);
    summary_->setVisible(false);
    detail_->setVisible(true);
    slideIn(*detail_);
    refreshDetail();
}

void UIEmployeeMgmt::setActionEnabled(pel::Button& button, bool enabled) {
    button.setEnabled(enabled);
    // The caption is dimmed separately, to 150 of 255; a button without one is just switched.
    if (pel::Label* caption = uikit::captionOf(button)) caption->setOpacity(enabled ? 255 : 150);
}

void UIEmployeeMgmt::refreshDetail() {
    if (!shown_ || !detail_) return;
    HXEmployeeVO& vo = *shown_;
    graph_->setPower(&vo);
    if (head_) head_->removeFromParent();
    head_ = uikit::addPicture(*detail_, HXResUtil::getHeadIconFrame(vo.head), {-165, -150}, 110);
    name_->setString(vo.name);
    uikit::fitWidth(*name_, kNameWidth); // clear of the skill graph's names
    job_->setString(jobName(static_cast<int>(vo.type)));
    salary_->setString(std::to_string(vo.xinzi));

    const bool guided = !vo.name.empty() &&
                        (vo.name == HXNewbeGuide::getGuideVOName() || vo.name == HXNewbeGuide::getGuideVOName2());
    // For the guide's employee act 1 points at the gift and act 2 at the change of job. The
    // buttons serve every employee in turn, so a bubble left from the last one has to be removed
    // here too.
    UIIconBubbleHelper::castOrRemove(giftBtn_.get(), guided && HXNewbeGuide::getGuideAct() == 1);
    UIIconBubbleHelper::castOrRemove(changeTypeBtn_.get(), guided && HXNewbeGuide::getGuideAct() == 2);

    HXGameData* guide = &ui_.data; // the unlock record
    // Firing and salary depend on the same unlock, the change of job on its own, and the gift on
    // none.
    setActionEnabled(*fireBtn_, guide->isUnlocked("rcsc"));
    setActionEnabled(*xinziBtn_, guide->isUnlocked("rcsc"));
    setActionEnabled(*changeTypeBtn_, guide->isUnlocked("changetype"));
    setActionEnabled(*giftBtn_, true);
}

void UIEmployeeMgmt::backToList() {
    // The cards are children of the panel, not of the page, so hiding detail_ alone would leave
    // them standing over the list.
    if (typeView_) typeView_->setVisible(false);
    if (xinziView_) xinziView_->setVisible(false);
    shown_ = nullptr;
    shownId_ = 0;
    if (detail_) detail_->setVisible(false);
    // Catches up with events that came while the page was open, before the list is made visible.
    if (listDirty_) refreshList();
    getScrollView()->setVisible(true);
    summary_->setVisible(true);
    slideIn(*getScrollView()->getList());
    getScrollView()->setScroll(getScrollView()->getScroll());
}

void UIEmployeeMgmt::onBackBtnClick(pel::Node*) { backToList(); }

bool UIEmployeeMgmt::onBackKey() {
    // The card is asked about first: shown_ is set under a card as well, so the next test would
    // jump straight to the list and skip the page.
    if (isSubViewShowing()) backToDetail();
    else if (!isListShowing()) backToList();
    else return UIListPanel::onBackKey();
    return true;
}

// ---------------------------------------------------------------- change of job, salary

pel::Ptr<pel::Node> UIEmployeeMgmt::buildSubView(const std::string& titleKey) {
    pel::Ptr<pel::Node> view = pel::Node::create();
    // The card hides the page below, from the eye and from the finger.
    if (auto card = uikit::addCard(*view, {kWidth - 20, kHeight - 40}, {-(kWidth - 20) / 2, -28})) card->setModal(true);
    uikit::addButton(*view, "backBtn", "backBtn", "backBtn", callback(&UIEmployeeMgmt::onBackToDetailBtnClick),
                     {-230, -105}, "", 0.8f);
    pel::Ptr<pel::Label> title = uikit::addLabel(*view, UTLanguage::getLocalizedString(titleKey), 28, {30, -105});
    title->setWrapWidth(380);
    // Order 5 puts the card over the page, which sits at 3.
    addChild(view, 5);
    return view;
}

bool UIEmployeeMgmt::isSubViewShowing() const {
    return (typeView_ && typeView_->isVisible()) || (xinziView_ && xinziView_->isVisible());
}

pel::Button* UIEmployeeMgmt::getTypeButton(int type) const {
    return type >= 1 && type <= kJobs ? typeBtns_[static_cast<std::size_t>(type - 1)].get() : nullptr;
}

void UIEmployeeMgmt::onGengHuanZhiYeBtnClick(pel::Node*) { showChangeType(); }
void UIEmployeeMgmt::onTiaoXinBtnClick(pel::Node*) { showChangeXinzi(); }

void UIEmployeeMgmt::showChangeType() {
    if (!shown_) return;
    if (!typeView_) {
        typeView_ = buildSubView("职业更改后要次日生效");
        for (int type = 1; type <= kJobs; ++type) {
            // Odd jobs go left and even ones right, with 1 and 2 in the upper row: job 3 lands at
            // (-125, -360).
            const float x = type % 2 == 1 ? -125 : 125, y = type <= 2 ? -240 : -360;
            typeBtns_[static_cast<std::size_t>(type - 1)] =
                uikit::addButton(*typeView_, "yellowBtn", "yellowBtnDown", "yellowBtnDisable",
                                 callback(&UIEmployeeMgmt::onTypeClick), {x, y}, "职业" + std::to_string(type), 0.7f, 28);
        }
    }
    // The guide's first employee is pointed to job 2, the second to job 3. This is done at each
    // opening, as the same buttons serve whoever is shown.
    UIIconBubbleHelper::castOrRemove(typeBtns_[1].get(), shown_->name == HXNewbeGuide::getGuideVOName());
    UIIconBubbleHelper::castOrRemove(typeBtns_[2].get(), shown_->name == HXNewbeGuide::getGuideVOName2());
    typeView_->setVisible(true);
    slideIn(*typeView_);
}

void UIEmployeeMgmt::onTypeClick(pel::Node* sender) {
    if (!shown_) return;
    for (int type = 1; type <= kJobs; ++type) {
        if (sender != typeBtns_[static_cast<std::size_t>(type - 1)].get()) continue;
        HXEmployeeVO* vo = shown_;
        // The card is hidden before the change is asked for, so the page is already in front if an
        // event comes back during the call.
        backToDetail();
        ui_.data.changeEmployeeType(vo, static_cast<eEmployeeType>(type));
        return;
    }
}

void UIEmployeeMgmt::showChangeXinzi() {
    if (!shown_) return;
    if (!xinziView_) {
        xinziView_ = buildSubView("调整员工的薪资");
        stepper_ = UINumStepper::create();
        stepper_->setPosition(0, -260);
        stepper_->setMin(0);
        stepper_->setMax(INT_MAX);
        stepper_->setStep(5);
        pel::Weak<pel::Node> weak = weak_from_this();
        stepper_->onValueChanged = [weak](int value) {
            if (auto self = weak.lock()) static_cast<UIEmployeeMgmt*>(self.get())->onNumStepperChanged(value);
        };
        xinziView_->addChild(stepper_, 1);
        saveBtn_ = uikit::addButton(*xinziView_, "yellowBtn", "yellowBtnDown", "yellowBtnDisable",
                                    callback(&UIEmployeeMgmt::onXinziSubmit), {0, -400}, "保存按钮", 0.7f, 28);
    }
    // Set here as well as through the stepper's callback, so that saving without touching the
    // stepper submits the present salary and not one chosen for somebody else.
    chosenXinzi_ = shown_->xinzi;
    stepper_->setValue(shown_->xinzi);
    xinziView_->setVisible(true);
    slideIn(*xinziView_);
}

void UIEmployeeMgmt::onNumStepperChanged(int value) { chosenXinzi_ = value; }

void UIEmployeeMgmt::onXinziSubmit(pel::Node*) {
    if (!shown_) return;
    HXEmployeeVO* vo = shown_;
    const int xinzi = chosenXinzi_;
    backToDetail();
    ui_.data.changeEmployeeXinzi(vo, xinzi);
}

void UIEmployeeMgmt::onBackToDetailBtnClick(pel::Node*) { backToDetail(); }

// shown_ stays as it is and the page below was never hidden, so taking the cards away is enough.
void UIEmployeeMgmt::backToDetail() {
    if (typeView_) typeView_->setVisible(false);
    if (xinziView_) xinziView_->setVisible(false);
}

// ---------------------------------------------------------------- gift, firing

void UIEmployeeMgmt::onGiftBtnClick(pel::Node*) {
    if (!shown_) return;
    // Set before the panel is created, so that the receiver of the gift is known by the time it
    // builds itself.
    UIDaoJuCangKu::setDaoJuUseFor(shown_);
    ui_.hud.showOverPanel(UIDaoJuCangKu::create(ui_));
}

void UIEmployeeMgmt::onKaiChuBtnClick(pel::Node*) {
    if (!shown_) return;
    pel::Weak<pel::Node> weak = weak_from_this();
    ui_.hud.showConfirm(UTLanguage::getLocalizedFormat("当真要开除员工[%s]吗?", {shown_->name}), [weak](bool yes) {
        if (auto self = weak.lock()) static_cast<UIEmployeeMgmt*>(self.get())->onKaiChuConfirmed(yes);
    });
}

void UIEmployeeMgmt::onKaiChuConfirmed(bool yes) {
    // The answer comes later than the question: the employee may have been deleted meanwhile,
    // which clears shown_.
    if (!yes || !shown_) return;
    // Marked before the call, since the event may run backToList inside it; a mark set afterwards
    // would miss that rebuild.
    listDirty_ = true;
    ui_.data.fireEmployee(shown_); // its change brings the page back to the list
}
