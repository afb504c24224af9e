#pragma once
// One ingredient in the grain shop: name, today's price, the stock (counting to its new value) and
// the button that opens the purchase box. A bubble shows while the stock is low.

#include "ui/UIListenerNode.h"
#include "ui/UTRollLabel.h"

#include "engine/Button.h"
#include "engine/Label.h"

#include <memory>

struct ShiCaiVO;

class UILiangHangLi : public UIListenerNode {
public:
    static constexpr float kWidth = 560, kHeight = 75;
    static constexpr int kLowStock = 50;
    static constexpr float kColumns[4] = {80, 215, 350, 480};

    static pel::Ptr<UILiangHangLi> create(ShiCaiVO* vo) { return pel::make<UILiangHangLi>(vo); }
    using pel::Node::init;
    bool init(ShiCaiVO* vo);
    void setVO(ShiCaiVO* vo);
    void onBuyBtnClick(pel::Node* sender);
    void onShiCaiChanged(const pel::EventData& event);

    ShiCaiVO* getVO() const { return vo_; }
    pel::Button* getBuyButton() const { return buy_.get(); }
    pel::Label* getStockLabel() const { return stock_.get(); }
    pel::Node* getBubbleAnchor() const { return name_.get(); }

private:
    ShiCaiVO* vo_ = nullptr;
    pel::Ptr<pel::Label> name_, price_, stock_;
    pel::Ptr<pel::Button> buy_;
    std::unique_ptr<UTRollLabel> stockRoll_;
};
