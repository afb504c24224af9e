#pragma once
// The granary: every ingredient with its price range, yesterday's use and the stock.

#include "ui/UIListPanel.h"

class UILiangCang : public UIListPanel {
public:
    static constexpr float kWidth = 588, kHeight = 520;

    static pel::Ptr<UILiangCang> create() { return pel::make<UILiangCang>(); }
    // Opens the granary over the restaurant (the HUD's granary button).
    static void open();

    bool init() override;
    pel::Ptr<pel::Node> liFactory(void* item) override;
    void preCloseMe(bool animated) override;
};
