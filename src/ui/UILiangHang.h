#pragma once
// The grain shop: every ingredient at today's price, each with a button to buy some.

#include "ui/UIListPanel.h"

class UILiangHang : public UIListPanel {
public:
    using UIListPanel::UIListPanel;

    static pel::Ptr<UILiangHang> create(const UIPanelRefs& ui) { return pel::makeWith<UILiangHang>(ui); }
    // Opens the grain shop over the restaurant (the town map's grain-shop place).
    static void open(const UIPanelRefs& ui) { show(ui, create(ui)); }

    bool init() override;
    pel::Ptr<pel::Node> liFactory(void* item) override;
};
