#pragma once
// What the granary's and the grain shop's rows share: an ingredient's name and its stock, which
// counts to its new value when the stock changes, and a bubble on the name asking for more.

#include "ui/UTRollLabel.h"

#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Node.h"

#include <memory>

struct ShiCaiVO;

class UIShiCaiLi : public pel::Node {
public:
    static constexpr float kWidth = 560;
    static constexpr int kLowStock = 50;

    ShiCaiVO* getVO() const { return vo_; }
    pel::Label* getStockLabel() const { return stock_.get(); }
    pel::Node* getBubbleAnchor() const { return bubbleAnchor_.get(); }
    void onShiCaiChanged(const pel::EventData& event);

protected:
    // The card, the name in the first column and the stock at `stockX`, `height` tall.
    bool initRow(float height, float nameX, float stockX);
    // Shows the name and the stock of `vo` at once.
    void showShiCai(ShiCaiVO* vo);
    // Whether the bubble asks for more of an ingredient whose stock is low.
    virtual bool asksForMore() const { return true; }

    pel::Ptr<pel::Label> name_, stock_;

private:
    void checkBubble();

    ShiCaiVO* vo_ = nullptr;
    pel::Ptr<pel::Node> bubbleAnchor_; // the name's column: the bubble stands at its corner, clear of the name
    std::unique_ptr<UTRollLabel> stockRoll_;
    pel::Subscription shiCaiChanged_;
};
