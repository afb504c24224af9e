#pragma once
// A panel whose body is a list of records in a grid of cells that scrolls inside a window on the
// board. The panel makes each cell from its record (liFactory); showList puts a new list in.
//
// It keeps the references the HUD opened it with. The list panels open the same way (openList): a
// board of kWidth × kHeight that closes on an outside touch, its title, the window of cells, and the
// event the panel posts as it closes, which brings the HUD's menu back.

#include "ui/UIPanelBase.h"
#include "ui/UIRefs.h"
#include "ui/UIScrollView.h"
#include "ui/UIShelf.h"

#include <vector>

class UIListPanel : public UIPanelBase {
public:
    static constexpr float kWidth = 588, kHeight = 520;

    explicit UIListPanel(const UIPanelRefs& ui) : ui_(ui) {}

    // How a list panel opens: the title's key; the window's top-left corner (from the panel's
    // origin) and size; cells cellW × cellH apart in `columns`; tall cards scroll a row at a time;
    // the event posted when the panel closes (none: nullptr).
    struct Opening {
        const char* titleKey;
        pel::Vec2 topLeft;
        pel::Size viewSize;
        float cellW, cellH;
        int columns;
        bool snapsToCells;
        const char* closedEvent;
    };
    bool openList(const Opening& opening);

    using UIPanelBase::init;
    // The window's top-left corner (from the panel's origin) and size; cells cellW × cellH apart.
    bool initList(pel::Vec2 topLeft, pel::Size viewSize, float cellW, float cellH, int columns);
    // The cell showing one record.
    virtual pel::Ptr<pel::Node> liFactory(void* item) = 0;
    // Shows `items`; keepScroll leaves the window where it was (a list refreshed in place).
    void showList(std::vector<void*> items, bool keepScroll = false);
    // Posts the closed event of the opening.
    void preCloseMe(bool animated) override;

    UIShelf* getShelf() const { return shelf_.get(); }
    UIScrollView* getScrollView() const { return scroll_.get(); }

protected:
    // Opens `panel` on the HUD as a menu button does (a panel's open()).
    static void show(const UIPanelRefs& ui, pel::Ptr<pel::Node> panel);

    const UIPanelRefs ui_;

private:
    pel::Ptr<UIShelf> shelf_;
    pel::Ptr<UIScrollView> scroll_;
    float cellH_ = 0;
    const char* closedEvent_ = nullptr;
};
