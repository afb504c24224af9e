#pragma once
// One ingredient in the granary: name, price range, yesterday's use and the stock, which counts to
// its new value when it changes. A bubble asks for more once the grain shop is open and stock is low.

#include "ui/UIListenerNode.h"
#include "ui/UTRollLabel.h"

#include "engine/Label.h"

#include <memory>

struct ShiCaiVO;

class UILiangCangLi : public UIListenerNode {
public:
    static constexpr float kWidth = 560, kHeight = 63;
    static constexpr int kLowStock = 50;
    // Centres of the four columns, shared with the headers above the list.
    static constexpr float kColumns[4] = {80, 215, 350, 480};

    static pel::Ptr<UILiangCangLi> create(ShiCaiVO* vo) { return pel::make<UILiangCangLi>(vo); }
    using pel::Node::init;
    bool init(ShiCaiVO* vo);
    void setVO(ShiCaiVO* vo);
    void onShiCaiChanged(const pel::EventData& event);

    ShiCaiVO* getVO() const { return vo_; }
    pel::Label* getUseLabel() const { return use_.get(); }
    pel::Label* getStockLabel() const { return stock_.get(); }
    pel::Node* getBubbleAnchor() const { return name_.get(); }

private:
    void checkBubble();

    ShiCaiVO* vo_ = nullptr;
    pel::Ptr<pel::Label> name_, range_, use_, stock_;
    std::unique_ptr<UTRollLabel> stockRoll_;
};
