/*
 * Runs the scrolling list shared by list panels. openList builds the board and then the list
 * through initList, which joins a shelf of cells to a scroll view; it must succeed before
 * showList, which uses both. Cells come from the derived panel's liFactory.
 */
#include "ui/UIListPanel.h"

#include "app/PostEvent.h"
#include "app/UTLanguage.h"
#include "ui/UIYingYe.h"

bool UIListPanel::openList(const Opening& opening) {
    if (!UIPanelBase::init(kWidth, kHeight, true)) return false;
    getTitleLabel()->setString(UTLanguage::getLocalizedString(opening.titleKey));
    if (!initList(opening.topLeft, opening.viewSize, opening.cellW, opening.cellH, opening.columns)) return false;
    getScrollView()->setSnapsToCells(opening.snapsToCells);
    closedEvent_ = opening.closedEvent;
    return true;
}

bool UIListPanel::initList(pel::Vec2 topLeft, pel::Size viewSize, float cellW, float cellH, int columns) {
    shelf_ = UIShelf::create();
    scroll_ = UIScrollView::create(viewSize);
    if (!shelf_ || !scroll_) return false;
    cellH_ = cellH;
    pel::Weak<pel::Node> weak = weak_from_this();
    // The shelf belongs to this panel, so a strong pointer here would form a cycle and neither
    // would be released.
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
    // Read before the list changes, so the old position can be restored once the new height is
    // set.
    const float scroll = scroll_->getScroll();
    shelf_->setList(std::move(items));
    scroll_->setListHeight(shelf_->getPageShelfH());
    scroll_->setScroll(keepScroll ? scroll : 0);
}

void UIListPanel::preCloseMe(bool) {
    if (closedEvent_) notify::post(closedEvent_);
}

void UIListPanel::show(const UIPanelRefs& ui, pel::Ptr<pel::Node> panel) { ui.hud.showPanel(std::move(panel)); }
