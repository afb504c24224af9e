#pragma once
// The prop store: every prop the restaurant owns. Opened from the staff page to choose a gift, each
// card has a button that gives that prop to the employee and closes the store.

#include "ui/UIListPanel.h"

#include "engine/Label.h"

class HXEmployeeVO;
struct HXDaoJuVO;

class UIDaoJuCangKu : public UIListPanel {
public:
    using UIListPanel::UIListPanel;

    static pel::Ptr<UIDaoJuCangKu> create(const UIPanelRefs& ui) { return pel::makeWith<UIDaoJuCangKu>(ui); }
    // Opens the store over the restaurant (the HUD's prop-store button), not for a gift.
    static void open(const UIPanelRefs& ui);
    // The employee the next store opened gives a gift to; nullptr: none.
    static void setDaoJuUseFor(HXEmployeeVO* employee);
    static HXEmployeeVO* getDaoJuUseFor();

    bool init() override;
    pel::Ptr<pel::Node> liFactory(void* item) override;
    void preCloseMe(bool animated) override;

    bool isGiftMode() const { return giftFor_ != nullptr; }
    pel::Label* getEmptyLabel() const { return empty_.get(); }

private:
    void give(HXDaoJuVO* prop);

    HXEmployeeVO* giftFor_ = nullptr;
    pel::Ptr<pel::Label> empty_;
};
