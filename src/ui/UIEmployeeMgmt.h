#pragma once
// The staff panel: the list of employees with a summary of the jobs and the wages, and a page per
// employee with the skill graph and the four things a manager does: change the job, set the
// salary, give a gift, fire. The rules are the game state's; the panel shows and asks.

#include "ui/UIListPanel.h"
#include "ui/UINumStepper.h"
#include "ui/UIPowerGraph.h"

#include "engine/Button.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"

#include <array>
#include <vector>

class HXEmployeeVO;

class UIEmployeeMgmt : public UIListPanel {
public:
    static constexpr float kSlideSeconds = 0.3f;

    using UIListPanel::UIListPanel;

    static pel::Ptr<UIEmployeeMgmt> create(const UIPanelRefs& ui) { return pel::makeWith<UIEmployeeMgmt>(ui); }
    // Opens the panel over the restaurant (the HUD's staff button).
    static void open(const UIPanelRefs& ui) { show(ui, create(ui)); }

    bool init() override;
    pel::Ptr<pel::Node> liFactory(void* item) override;
    void preCloseMe(bool animated) override;
    // Back one step: from a card to the employee's page, from the page to the list, then closed.
    bool onBackKey() override;

    void refreshList();
    void showDetail(HXEmployeeVO* employee);
    void refreshDetail();
    void backToList();
    void showChangeType();
    void showChangeXinzi();
    void backToDetail();

    void onBackBtnClick(pel::Node* sender);
    void onGengHuanZhiYeBtnClick(pel::Node* sender);
    void onTiaoXinBtnClick(pel::Node* sender);
    void onGiftBtnClick(pel::Node* sender);
    void onKaiChuBtnClick(pel::Node* sender);
    void onKaiChuConfirmed(bool yes);
    void onTypeClick(pel::Node* sender);
    void onBackToDetailBtnClick(pel::Node* sender);
    void onNumStepperChanged(int value);
    void onXinziSubmit(pel::Node* sender);

    // What tests and the guide read.
    pel::Label* getSummaryLabel() const { return summary_.get(); }
    HXEmployeeVO* getShownEmployee() const { return shown_; }
    bool isListShowing() const { return shown_ == nullptr; }
    UIPowerGraph* getPowerGraph() const { return graph_.get(); }
    pel::Button* getChangeTypeButton() const { return changeTypeBtn_.get(); }
    pel::Button* getXinziButton() const { return xinziBtn_.get(); }
    pel::Button* getGiftButton() const { return giftBtn_.get(); }
    pel::Button* getFireButton() const { return fireBtn_.get(); }
    pel::Button* getBackButton() const { return backBtn_.get(); }
    pel::Label* getSalaryLabel() const { return salary_.get(); }
    pel::Label* getJobLabel() const { return job_.get(); }
    // The job buttons of the change-job page (jobs 1..4), the salary page's stepper and save button;
    // nullptr before the page was first opened.
    pel::Button* getTypeButton(int type) const;
    UINumStepper* getStepper() const { return stepper_.get(); }
    pel::Button* getXinziSaveButton() const { return saveBtn_.get(); }
    bool isSubViewShowing() const;

private:
    void buildDetail();
    pel::Ptr<pel::Node> buildSubView(const std::string& titleKey);
    void setActionEnabled(pel::Button& button, bool enabled);
    void onEmployeeVOAdded(const pel::EventData& event);
    void onEmployeeVOModified(const pel::EventData& event);
    void onEmployeeVODeleted(const pel::EventData& event);
    void slideIn(pel::Node& node);

    pel::Ptr<pel::Label> summary_;
    pel::Ptr<pel::Node> detail_;
    pel::Ptr<pel::Node> head_;
    pel::Ptr<pel::Label> name_, job_, salary_;
    pel::Ptr<UIPowerGraph> graph_;
    pel::Ptr<pel::Button> backBtn_, changeTypeBtn_, xinziBtn_, giftBtn_, fireBtn_;
    pel::Ptr<pel::Node> typeView_, xinziView_;
    std::array<pel::Ptr<pel::Button>, 4> typeBtns_;
    pel::Ptr<UINumStepper> stepper_;
    pel::Ptr<pel::Button> saveBtn_;
    int chosenXinzi_ = 0;
    HXEmployeeVO* shown_ = nullptr;
    int shownId_ = 0; // kept apart: a record deleted at the day start is gone before its event
    bool listDirty_ = true;
    std::vector<int> order_; // employee ids in the order of the rows
    std::vector<pel::Subscription> subscriptions_;
};
