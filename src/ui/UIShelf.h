#pragma once
// A grid of cells, one per item, laid out in pages: left to right, then downwards. The cells are
// made by a factory from the items (usually records the game data owns). The game's panels put
// every item on one page and scroll the shelf with getPageShelfH().

#include "engine/Node.h"

#include <functional>
#include <vector>

class UIShelf : public pel::Node {
public:
    using Item = void*;
    using LiFactory = std::function<pel::Ptr<pel::Node>(Item)>;

    static pel::Ptr<UIShelf> create() { return pel::make<UIShelf>(); }

    // Cell spacing, cells per page and columns; keepPage: a new list stays on the page shown.
    void config(float cellW, float cellH, int pageSize, int columns, LiFactory liFactory, bool keepPage);
    // Spreads columns × rows cells of cellWidth × cellHeight over width × height.
    void autoConfig(float width, float height, float cellWidth, float cellHeight, int columns, int rows,
                    LiFactory liFactory, bool keepPage);

    void setList(std::vector<Item> items);
    void showPage(int page);
    // Adds one cell after those shown; the item does not join the list.
    void addLi(Item item);
    // Removes every cell.
    void cls();
    void nextPage();
    void prevPage();

    int getTotalPage() const { return totalPage_; }
    int getCurPage() const { return curPage_; }
    // The height of the rows of cells shown, for a scrolling container.
    float getPageShelfH() const;
    const std::vector<Item>& getItems() const { return items_; }

private:
    void place(Item item);

    float cellW_ = 0, cellH_ = 0;
    int pageSize_ = 1, columns_ = 1;
    bool keepPage_ = false;
    std::vector<Item> items_;
    LiFactory liFactory_;
    int totalPage_ = 0, curPage_ = 0;
    int shown_ = 0;
};
