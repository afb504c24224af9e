#pragma once
// The reports panel: the restaurant's accounts of the recorded days as a bar chart, one measure at
// a time, chosen with eight tabs. It changes nothing in the game.

#include "ui/UIChart.h"
#include "ui/UIPanelBase.h"
#include "ui/UIRefs.h"

#include "engine/Menu.h"

#include <array>

class HXHistoryVO;

class UIBaoBiao : public UIPanelBase {
public:
    static constexpr float kWidth = 588, kHeight = 520;
    static constexpr int kTabs = 8;
    static constexpr int kIncomeTab = 3;

    explicit UIBaoBiao(const UIRefs& game) : game_(game) {}
    static pel::Ptr<UIBaoBiao> create(const UIRefs& game) { return pel::makeWith<UIBaoBiao>(game); }
    // Opens the reports over the restaurant (the HUD's reports button).
    static void open(const UIPanelRefs& ui);

    bool init() override;
    void onTabBtnClick(pel::Node* sender);
    void preCloseMe(bool animated) override;

    // The values tab `tab` shows, today's first, days without a record skipped.
    std::vector<int> collect(int tab) const;
    UIChart* getChart() const { return chart_.get(); }
    pel::MenuItemImage* getTab(int tab) const { return tabs_[static_cast<std::size_t>(tab)].get(); }
    pel::Node* getSelectedTab() const { return selectedTab_; }

private:
    const UIRefs game_;
    pel::Ptr<UIChart> chart_;
    std::array<pel::Ptr<pel::MenuItemImage>, kTabs> tabs_;
    pel::Node* selectedTab_ = nullptr;
};
