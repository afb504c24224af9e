#pragma once
// The grain shop: every ingredient at today's price, each with a button to buy some.

#include "ui/UIListPanel.h"

class UILiangHang : public UIListPanel {
public:
    static constexpr float kWidth = 588, kHeight = 520;

    static pel::Ptr<UILiangHang> create() { return pel::make<UILiangHang>(); }
    // Opens the grain shop over the restaurant (the town map's grain-shop place).
    static void open();

    bool init() override;
    pel::Ptr<pel::Node> liFactory(void* item) override;
    void preCloseMe(bool animated) override;
};
