#pragma once
// A panel whose body is a list of records in a grid of cells that scrolls inside a window on the
// board. The panel makes each cell from its record (liFactory); showList puts a new list in.

#include "ui/UIPanelBase.h"
#include "ui/UIScrollView.h"
#include "ui/UIShelf.h"

#include <vector>

class UIListPanel : public UIPanelBase {
public:
    using UIPanelBase::init;
    // The window's top-left corner (from the panel's origin) and size; cells cellW × cellH apart.
    bool initList(pel::Vec2 topLeft, pel::Size viewSize, float cellW, float cellH, int columns);
    // The cell showing one record.
    virtual pel::Ptr<pel::Node> liFactory(void* item) = 0;
    // Shows `items`; keepScroll leaves the window where it was (a list refreshed in place).
    void showList(std::vector<void*> items, bool keepScroll = false);

    UIShelf* getShelf() const { return shelf_.get(); }
    UIScrollView* getScrollView() const { return scroll_.get(); }

private:
    pel::Ptr<UIShelf> shelf_;
    pel::Ptr<UIScrollView> scroll_;
    float cellH_ = 0;
};
