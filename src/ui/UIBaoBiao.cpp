/*
 * Shows the restaurant's daily figures in one chart with eight tabs. A table ties each tab to a
 * field of the history record, collect gathers that field day by day, and onTabBtnClick hands the
 * values to the chart and moves the selection. init calls onTabBtnClick itself at the end, so the
 * panel opens with a filled chart.
 */
#include "ui/UIBaoBiao.h"

#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"
#include "state/HXGameData.h"
#include "ui/UIPanelKit.h"
#include "ui/UIYingYe.h"


namespace {

struct Tab {
    const char* caption;
    // A pointer to member lets collect read any of the figures with the same loop.
    int HXHistoryVO::*field;
    float x, y;
};

constexpr float kTopRow = -114.3f, kBottomRow = -449.3f;
// The row number is the tab index shared by tabs_, collect and kIncomeTab, so a change of order
// here must keep kIncomeTab on the income row.
const Tab kTabList[UIBaoBiao::kTabs] = {
    {"支出报表按钮", &HXHistoryVO::zhichu, -198.4f, kTopRow},
    {"工资报表按钮", &HXHistoryVO::gongzi, -64.8f, kTopRow},
    {"纯利润报表按钮", &HXHistoryVO::chunlirun, 68.8f, kTopRow},
    {"收入报表按钮", &HXHistoryVO::shouru, 202.4f, kTopRow},
    {"持有资金报表按钮", &HXHistoryVO::zijin, -198.4f, kBottomRow},
    {"员工数量报表按钮", &HXHistoryVO::employeeCount, -64.8f, kBottomRow},
    {"有效顾客报表按钮", &HXHistoryVO::deliveredClientCount, 68.8f, kBottomRow},
    {"气走顾客报表按钮", &HXHistoryVO::runAwayClientCount, 202.4f, kBottomRow},
};
constexpr pel::Color4B kCaptionOutline{149, 77, 20, 255};

} // namespace

void UIBaoBiao::open(const UIPanelRefs& ui) { ui.hud.showPanel(create(ui)); }

bool UIBaoBiao::init() {
    if (!UIPanelBase::init(kWidth, kHeight, true)) return false;
    getTitleLabel()->setString(UTLanguage::getLocalizedString("报表"));

    if (!uikit::addCard(*this, {529, 227}, {-265.4f, -163})) return false;

    chart_ = UIChart::create();
    chart_->setPosition(-244.6f, -355.1f);
    addChild(chart_, 2);

    std::vector<pel::Ptr<pel::MenuItem>> items;
    for (int i = 0; i < kTabs; ++i) {
        const Tab& tab = kTabList[i];
        auto item = pel::MenuItemImage::create("yellowSmallBtn2", "yellowSmallBtn2Down", "greenSmallBtn",
                                               callback(&UIBaoBiao::onTabBtnClick));
        if (!item) return false;
        item->setAnchorPoint({0.5f, 0.5f});
        item->setPosition(tab.x, tab.y);
        tabs_[static_cast<std::size_t>(i)] = item;
        items.push_back(item);
        auto caption = pel::Label::create(UTLanguage::getLocalizedString(tab.caption), "font.ttf", 24);
        caption->setTextColor({255, 255, 255, 255});
        caption->enableOutline(kCaptionOutline, 2);
        caption->setAnchorPoint({0.5f, 0.5f});
        // Captions are children of the panel, not of their buttons; they line up because the menu
        // sits at (0, 0) and shares the panel's coordinates.
        caption->setPosition(tab.x, tab.y - 1);
        uikit::fitWidth(*caption, 118);
        addChild(caption, 4);
    }
    auto menu = pel::Menu::create(std::move(items));
    if (!menu) return false;
    menu->setPosition(0, 0);
    addChild(menu, 3);

    // This must come after the loop and the chart's creation, as it uses both tabs_ and chart_.
    onTabBtnClick(tabs_[kIncomeTab].get());
    return true;
}

std::vector<int> UIBaoBiao::collect(int tab) const {
    std::vector<int> values;
    if (tab < 0 || tab >= kTabs) return values;
    HXGameData* gd = &game_.data;
    // Values run from today back to day 1. A day without a record adds nothing, so the list can be
    // shorter than the number of days.
    for (int day = gd->getToday(); day >= 1; --day)
        if (const HXHistoryVO* record = gd->getStats(day)) values.push_back(record->*kTabList[tab].field);
    return values;
}

void UIBaoBiao::onTabBtnClick(pel::Node* sender) {
    for (int i = 0; i < kTabs; ++i) {
        pel::MenuItemImage* tab = tabs_[static_cast<std::size_t>(i)].get();
        if (sender != tab) continue;
        chart_->setChartData(collect(i), game_.data.getToday());
        // The old tab is enabled before the new one is disabled; in the other order, choosing the
        // same tab again would leave it enabled. With no earlier selection the cast gives null and
        // the step is skipped.
        if (auto* selected = dynamic_cast<pel::MenuItem*>(selectedTab_)) selected->setEnabled(true);
        tab->setEnabled(false);
        selectedTab_ = tab;
        return;
    }
}

void UIBaoBiao::preCloseMe(bool) { notify::post(notify::N_UI_BAOBIAO_CLOSED); }
