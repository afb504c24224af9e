#pragma once
// One prop in the prop store: its picture and bonuses, and, when a gift is being chosen, the button
// that gives it.

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Node.h"

#include <functional>

struct HXDaoJuVO;

class UIDaoJuCangKuLi : public pel::Node {
public:
    static constexpr float kWidth = 270, kHeight = 142, kGiftHeight = 205;

    using Use = std::function<void(HXDaoJuVO*)>;
    // `onUse` empty: no gift is being chosen and the card has no button.
    static pel::Ptr<UIDaoJuCangKuLi> create(HXDaoJuVO* vo, Use onUse) { return pel::make<UIDaoJuCangKuLi>(vo, std::move(onUse)); }
    using pel::Node::init;
    bool init(HXDaoJuVO* vo, Use onUse);
    void setVO(HXDaoJuVO* vo);
    void onUseBtnClick(pel::Node* sender);

    HXDaoJuVO* getVO() const { return vo_; }
    pel::Button* getUseButton() const { return use_.get(); }
    pel::Label* getDescLabel() const { return desc_.get(); }

private:
    HXDaoJuVO* vo_ = nullptr;
    Use onUse_;
    pel::Ptr<pel::Node> picture_;
    pel::Ptr<pel::Label> desc_;
    pel::Ptr<pel::Button> use_;
};
