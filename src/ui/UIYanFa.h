#pragma once
// Dish research: for each ingredient, the next better dish, what it would sell for and what its
// research costs.

#include "ui/UIListPanel.h"

#include "engine/EventDispatcher.h"

class UIYanFa : public UIListPanel {
public:
    static constexpr float kWidth = 588, kHeight = 520;

    static pel::Ptr<UIYanFa> create() { return pel::make<UIYanFa>(); }
    // Opens research over the restaurant (the town map's research place).
    static void open();

    bool init() override;
    pel::Ptr<pel::Node> liFactory(void* item) override;
    void preCloseMe(bool animated) override;
    void refreshList();
    void onCaiYaoListChanged(const pel::EventData& event);

private:
    pel::EventDispatcher::ListenerId listener_ = 0;
};
