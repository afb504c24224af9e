#pragma once
// One ingredient in the grain shop: name, today's price, the stock and the button that opens the
// purchase box. Its bubble shows whenever the stock is low.

#include "ui/UIShiCaiLi.h"

#include "engine/Button.h"

class UILiangHangLi : public UIShiCaiLi {
public:
    static constexpr float kHeight = 75;
    static constexpr float kColumns[4] = {80, 215, 350, 480};

    static pel::Ptr<UILiangHangLi> create(ShiCaiVO* vo) { return pel::make<UILiangHangLi>(vo); }
    using pel::Node::init;
    bool init(ShiCaiVO* vo);
    void setVO(ShiCaiVO* vo);
    void onBuyBtnClick(pel::Node* sender);

    pel::Button* getBuyButton() const { return buy_.get(); }

private:
    pel::Ptr<pel::Label> price_;
    pel::Ptr<pel::Button> buy_;
};
