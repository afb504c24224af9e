#pragma once
// The talent market: today's candidates as cards. A tap on a card asks whether to hire; a hired
// candidate joins the staff the next morning and leaves the market.

#include "ui/UIListPanel.h"

#include "engine/EventDispatcher.h"

#include <vector>

class UIRecruit : public UIListPanel {
public:
    static constexpr float kWidth = 588, kHeight = 520;

    static pel::Ptr<UIRecruit> create() { return pel::make<UIRecruit>(); }
    // Opens the talent market over the restaurant (the town map's talent-market place).
    static void open();

    bool init() override;
    pel::Ptr<pel::Node> liFactory(void* item) override;
    void preCloseMe(bool animated) override;
    void refreshList();

private:
    std::vector<pel::EventDispatcher::ListenerId> listeners_;
};
