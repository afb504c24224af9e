#pragma once
// The prop shop: every prop of the catalogue as a card with its bonuses and a buy button.

#include "ui/UIListPanel.h"

class UIDaoJuShop : public UIListPanel {
public:
    using UIListPanel::UIListPanel;

    static pel::Ptr<UIDaoJuShop> create(const UIPanelRefs& ui) { return pel::makeWith<UIDaoJuShop>(ui); }
    // Opens the prop shop over the restaurant (the town map's prop-shop place).
    static void open(const UIPanelRefs& ui) { show(ui, create(ui)); }

    bool init() override;
    pel::Ptr<pel::Node> liFactory(void* item) override;
};
