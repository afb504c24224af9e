/*
 * Lays out cells in a grid, one page at a time. config or autoConfig must come before setList,
 * since without a factory nothing is placed. setList chooses the page, showPage clears the shelf
 * and places that page's items, and place puts each cell at the position given by shown_.
 */
#include "ui/UIShelf.h"

#include <algorithm>

void UIShelf::config(float cellW, float cellH, int pageSize, int columns, LiFactory liFactory, bool keepPage) {
    cellW_ = cellW;
    cellH_ = cellH;
    // Page size and columns are divisors later on, so neither may fall below 1.
    pageSize_ = std::max(pageSize, 1);
    columns_ = std::max(columns, 1);
    liFactory_ = std::move(liFactory);
    keepPage_ = keepPage;
}

// A single column or row has no gaps to spread over: its cells stand a cell apart.
void UIShelf::autoConfig(float width, float height, float cellWidth, float cellHeight, int columns, int rows,
                         LiFactory liFactory, bool keepPage) {
    // The last cell ends at the far edge: five cells 100 wide over 560 stand (560 - 100) / 4 = 115
    // apart.
    const float w = columns > 1 ? (width - cellWidth) / static_cast<float>(columns - 1) : cellWidth;
    const float h = rows > 1 ? (height - cellHeight) / static_cast<float>(rows - 1) : cellHeight;
    config(w, h, columns * rows, columns, std::move(liFactory), keepPage);
}

void UIShelf::setList(std::vector<Item> items) {
    items_ = std::move(items);
    const int count = static_cast<int>(items_.size());
    // Rounds up, so 13 items at 6 a page make 3 pages.
    totalPage_ = (count + pageSize_ - 1) / pageSize_;
    if (keepPage_ && curPage_ >= 1) {
        if (totalPage_ < 1) {
            curPage_ = 1;
            cls();
        } else {
            // If the new list has fewer pages, the last one is shown.
            showPage(std::min(curPage_, totalPage_));
        }
        return;
    }
    showPage(1);
}

void UIShelf::showPage(int page) {
    cls();
    curPage_ = page;
    // Page 2 of 6 covers indexes 6 to 11, cut off at the end of the list.
    const std::size_t first = static_cast<std::size_t>(std::max(0, pageSize_ * (page - 1)));
    const std::size_t end = std::min(static_cast<std::size_t>(std::max(0, page * pageSize_)), items_.size());
    for (std::size_t i = first; i < end; ++i) place(items_[i]);
}

void UIShelf::addLi(Item item) { place(item); }

void UIShelf::place(Item item) {
    if (!liFactory_) return;
    pel::Ptr<pel::Node> cell = liFactory_(item);
    // A missing cell leaves shown_ as it is, so the next one takes its place without a gap.
    if (!cell) return;
    const int column = shown_ % columns_, row = shown_ / columns_;
    cell->setPosition(cellW_ * static_cast<float>(column), -cellH_ * static_cast<float>(row));
    addChild(cell);
    ++shown_;
}

void UIShelf::cls() {
    removeAllChildren();
    shown_ = 0;
}

void UIShelf::nextPage() {
    if (curPage_ < totalPage_) showPage(curPage_ + 1);
}

void UIShelf::prevPage() {
    if (curPage_ > 1) showPage(curPage_ - 1);
}

float UIShelf::getPageShelfH() const {
    const int rows = (shown_ + columns_ - 1) / columns_;
    return cellH_ * static_cast<float>(rows);
}
