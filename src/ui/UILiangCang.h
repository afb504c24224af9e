#pragma once
// The granary: every ingredient with its price range, yesterday's use and the stock.

#include "ui/UIListPanel.h"

class UILiangCang : public UIListPanel {
public:
    using UIListPanel::UIListPanel;

    static pel::Ptr<UILiangCang> create(const UIPanelRefs& ui) { return pel::makeWith<UILiangCang>(ui); }
    // Opens the granary over the restaurant (the HUD's granary button).
    static void open(const UIPanelRefs& ui) { show(ui, create(ui)); }

    bool init() override;
    pel::Ptr<pel::Node> liFactory(void* item) override;
};
