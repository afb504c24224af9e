#pragma once
// The talent market: today's candidates as cards. A tap on a card asks whether to hire; a hired
// candidate joins the staff the next morning and leaves the market.

#include "ui/UIListPanel.h"

#include "engine/EventDispatcher.h"

#include <vector>

class UIRecruit : public UIListPanel {
public:
    using UIListPanel::UIListPanel;

    static pel::Ptr<UIRecruit> create(const UIPanelRefs& ui) { return pel::makeWith<UIRecruit>(ui); }
    // Opens the talent market over the restaurant (the town map's talent-market place).
    static void open(const UIPanelRefs& ui) { show(ui, create(ui)); }

    bool init() override;
    pel::Ptr<pel::Node> liFactory(void* item) override;
    void preCloseMe(bool animated) override;
    void refreshList();

private:
    void onMarketChanged(const pel::EventData&);

    std::vector<pel::Subscription> subscriptions_;
};
