#pragma once
// One ingredient in the granary: name, price range, yesterday's use and the stock. Its bubble asks
// for more only once the grain shop is open.

#include "ui/UIRefs.h"
#include "ui/UIShiCaiLi.h"

class UILiangCangLi : public UIShiCaiLi {
public:
    static constexpr float kHeight = 63;
    // Centres of the four columns, shared with the headers above the list.
    static constexpr float kColumns[4] = {80, 215, 350, 480};

    explicit UILiangCangLi(const UIRefs& game) : game_(game) {}
    static pel::Ptr<UILiangCangLi> create(const UIRefs& game, ShiCaiVO* vo) { return pel::makeWith<UILiangCangLi>(game, vo); }
    using pel::Node::init;
    bool init(ShiCaiVO* vo);
    void setVO(ShiCaiVO* vo);

    pel::Label* getUseLabel() const { return use_.get(); }

protected:
    bool asksForMore() const override;

private:
    const UIRefs game_;
    pel::Ptr<pel::Label> range_, use_;
};
