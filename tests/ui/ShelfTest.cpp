// The grid list: pages, cell places, keeping the page across new lists, the height it needs.

#include "UIFixture.h"

#include "ui/UIShelf.h"

#include <numeric>

namespace pel::test {
namespace {

// Tests paging and layout with cells that carry nothing but a name, so a whole page can be read as
// a string of digits. Items are pointers into values, which the fixture owns, and the factory
// turns each one back into its number. A test configures the shelf first and then gives it a list,
// since the configuration decides pages, places and whether the page survives a new list.
class ShelfTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        shelf = UIShelf::create();
        scene->addChild(shelf);
        std::iota(std::begin(values), std::end(values), 0);
    }
    // Cells are named after their item's number.
    UIShelf::LiFactory factory() {
        return [](UIShelf::Item item) {
            auto cell = Node::create();
            cell->setName(std::to_string(*static_cast<int*>(item)));
            return cell;
        };
    }
    // count may be at most 10, the size of values.
    std::vector<UIShelf::Item> items(int count) {
        std::vector<UIShelf::Item> list;
        for (int i = 0; i < count; ++i) list.push_back(&values[i]);
        return list;
    }
    std::string shown() const {
        std::string names;
        for (const auto& cell : shelf->getChildren()) names += cell->getName();
        return names;
    }
    Ptr<UIShelf> shelf;
    // Filled with 0 to 9: single digits keep the joined names unambiguous.
    int values[10];
};

TEST_F(ShelfTest, PagesOfTwoOverFiveItems) {
    shelf->config(100, 50, 2, 2, factory(), false);
    shelf->setList(items(5));
    // Five items in twos make pages of 2, 2 and 1.
    EXPECT_EQ(shelf->getTotalPage(), 3);
    EXPECT_EQ(shelf->getCurPage(), 1);
    EXPECT_EQ(shown(), "01");
    shelf->prevPage();
    EXPECT_EQ(shelf->getCurPage(), 1) << "no page before the first";
    shelf->nextPage();
    shelf->nextPage();
    EXPECT_EQ(shown(), "4");
    shelf->nextPage();
    EXPECT_EQ(shelf->getCurPage(), 3) << "no page after the last";
    EXPECT_EQ(shown(), "4");
    shelf->prevPage();
    EXPECT_EQ(shown(), "23");
}

TEST_F(ShelfTest, CellsRunLeftToRightThenDownAndTheShelfHeightCountsTheirRows) {
    shelf->autoConfig(500, 300, 100, 100, 3, 3, factory(), true);
    shelf->setList(items(7));
    ASSERT_EQ(shown(), "0123456");
    const auto& cells = shelf->getChildren();
    // Three columns of 100 spread over 500 stand (500 - 100) / 2 = 200 apart; the rows stand (300
    // - 100) / 2 = 100 apart, downwards as negative y.
    EXPECT_EQ(cells[1]->getPosition(), Vec2(200, 0));
    EXPECT_EQ(cells[4]->getPosition(), Vec2(200, -100));
    EXPECT_EQ(cells[6]->getPosition(), Vec2(0, -200));
    EXPECT_FLOAT_EQ(shelf->getPageShelfH(), 300);
    shelf->addLi(&values[9]);
    // The eighth cell has index 7 = 2 * 3 + 1: third row, second column.
    EXPECT_EQ(shelf->getChildren().back()->getPosition(), Vec2(200, -200));
    EXPECT_EQ(shelf->getItems().size(), 7u) << "an added cell does not join the list";

    shelf->setList({});
    EXPECT_TRUE(shelf->getChildren().empty());
    EXPECT_FLOAT_EQ(shelf->getPageShelfH(), 0);
}

TEST_F(ShelfTest, ASingleColumnOrRowStandsACellApart) {
    shelf->autoConfig(80, 400, 80, 60, 1, 4, factory(), true);
    shelf->setList(items(2));
    // Four rows share the height: (400 - 60) / 3, about 113.3. A single column has no gaps to
    // divide the width by.
    EXPECT_EQ(shelf->getChildren()[1]->getPosition(), Vec2(0, -(400 - 60) / 3.0f));
    shelf->autoConfig(400, 60, 80, 60, 4, 1, factory(), true);
    shelf->setList(items(4));
    shelf->addLi(&values[4]); // past the one row: a row lower
    ASSERT_EQ(shelf->getChildren().size(), 5u);
    // With one row there is no gap to derive, so the step down is the cell's own height of 60.
    EXPECT_EQ(shelf->getChildren()[4]->getPosition(), Vec2(0, -60));
}

TEST_F(ShelfTest, ANewListKeepsThePageShownWhereItCan) {
    // The last argument keeps the page across lists: page 3 falls back to 2 when only two pages
    // remain, and to 1 for an empty list.
    shelf->config(100, 50, 2, 2, factory(), true);
    shelf->setList(items(6));
    shelf->showPage(3);
    shelf->setList(items(3)); // two pages now
    EXPECT_EQ(shelf->getCurPage(), 2);
    EXPECT_EQ(shown(), "2");
    shelf->setList({});
    EXPECT_EQ(shelf->getCurPage(), 1);
    EXPECT_EQ(shown(), "");

    shelf->config(100, 50, 2, 2, factory(), false);
    shelf->setList(items(6));
    shelf->showPage(3);
    shelf->setList(items(6));
    // Without that flag each new list starts at page 1, even though page 3 still exists.
    EXPECT_EQ(shelf->getCurPage(), 1);
}

} // namespace
} // namespace pel::test
