/*
 * Joins a shelf, which lays out the cells, to the scroll view that moves them; showList uses both
 * unchecked, so initList must have succeeded first.
 */
#include "ui/UIListPanel.h"

bool UIListPanel::initList(pel::Vec2 topLeft, pel::Size viewSize, float cellW, float cellH, int columns) {
    shelf_ = UIShelf::create();
    scroll_ = UIScrollView::create(viewSize);
    if (!shelf_ || !scroll_) return false;
    cellH_ = cellH;
    pel::Weak<pel::Node> weak = weak_from_this();
    // This panel owns the shelf, so a strong capture here would keep both alive for good.
    shelf_->config(cellW, cellH, 1 << 20, columns, [weak](UIShelf::Item item) -> pel::Ptr<pel::Node> {
        auto self = weak.lock();
        return self ? static_cast<UIListPanel*>(self.get())->liFactory(item) : nullptr;
    }, false);
    scroll_->setPosition(topLeft);
    addChild(scroll_, 1);
    scroll_->setList(shelf_, cellH, 0);
    return true;
}

void UIListPanel::showList(std::vector<void*> items, bool keepScroll) {
    // Read before the list and its height change, so keepScroll restores the position from before
    // the refresh.
    const float scroll = scroll_->getScroll();
    shelf_->setList(std::move(items));
    scroll_->setListHeight(shelf_->getPageShelfH());
    scroll_->setScroll(keepScroll ? scroll : 0);
}
