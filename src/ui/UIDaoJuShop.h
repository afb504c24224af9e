#pragma once
// The prop shop: every prop of the catalogue as a card with its bonuses and a buy button.

#include "ui/UIListPanel.h"

class UIDaoJuShop : public UIListPanel {
public:
    static constexpr float kWidth = 588, kHeight = 520;

    static pel::Ptr<UIDaoJuShop> create() { return pel::make<UIDaoJuShop>(); }
    // Opens the prop shop over the restaurant (the town map's prop-shop place).
    static void open();

    bool init() override;
    pel::Ptr<pel::Node> liFactory(void* item) override;
    void preCloseMe(bool animated) override;
};
