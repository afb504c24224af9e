#pragma once
// Dish research: for each ingredient, the next better dish, what it would sell for and what its
// research costs.

#include "ui/UIListPanel.h"

#include "engine/EventDispatcher.h"

class UIYanFa : public UIListPanel {
public:
    using UIListPanel::UIListPanel;

    static pel::Ptr<UIYanFa> create(const UIPanelRefs& ui) { return pel::makeWith<UIYanFa>(ui); }
    // Opens research over the restaurant (the town map's research place).
    static void open(const UIPanelRefs& ui) { show(ui, create(ui)); }

    bool init() override;
    pel::Ptr<pel::Node> liFactory(void* item) override;
    void preCloseMe(bool animated) override;
    void refreshList();
    void onCaiYaoListChanged(const pel::EventData& event);

private:
    pel::Subscription menuChanged_;
};
