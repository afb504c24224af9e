// A list longer than its window: a finger's drag scrolls it within its ends, cells outside the
// window are hidden, and a drag that began on a row's button does not press it.

#include "HudFixture.h"

#include "ui/UIEmployeeLi.h"
#include "ui/UIEmployeeMgmt.h"
#include "ui/UIScrollView.h"

namespace pel::test {
namespace {

// Fills the staff list with more rows than fit and moves it with drags given in world coordinates.
// openLongList hires before it opens the panel, so the rows are there from the start, and shown
// turns their visibility into one flag per row. The scroll offset grows as the finger moves up and
// stays between 0 and getMaxScroll.
class ScrollListTest : public HudFixture {
protected:
    UIEmployeeMgmt* openLongList(int staff) {
        startAfterGuide();
        // 1 + i % 4 goes through types 1 to 4 and starts over, so six hires give 1, 2, 3, 4, 1, 2.
        for (int i = 0; i < staff; ++i) hire(static_cast<eEmployeeType>(1 + i % 4), 50, 20);
        tap(hud->getMenuButton(UIYingYe::BottomMenuMain, "ygBtn"));
        return opened<UIEmployeeMgmt>();
    }
    static std::vector<bool> shown(UIEmployeeMgmt* staff) {
        std::vector<bool> visible;
        for (const auto& cell : staff->getShelf()->getChildren()) visible.push_back(cell->isVisible());
        return visible;
    }
};

TEST_F(ScrollListTest, ADragScrollsTheListBetweenItsEndsAndOnlyWholeRowsInTheWindowShow) {
    UIEmployeeMgmt* staff = openLongList(6);
    ASSERT_NE(staff, nullptr);
    UIScrollView* view = staff->getScrollView();
    // The furthest scroll is the height of all six rows less the window's 388, which puts the last
    // row at the bottom edge.
    EXPECT_EQ(view->getMaxScroll(), 6 * UIEmployeeLi::kHeight - 388);
    EXPECT_EQ(shown(staff), (std::vector<bool>{true, true, true, false, false, false}));

    // Local y runs negative downwards from the view's top, so this point lies inside the window.
    const Vec2 middle = view->convertToWorldSpace({200, -200});
    drag(middle, middle + Vec2{0, 120});
    EXPECT_NEAR(view->getScroll(), 120, 0.01f);
    // At 120 the first row is cut by the upper edge and hidden, while the fourth now fits whole.
    EXPECT_EQ(shown(staff), (std::vector<bool>{false, true, true, true, false, false}));
    // Far more than the list is long, so the offset must stop at its end.
    drag(middle, middle + Vec2{0, 1000});
    EXPECT_EQ(view->getScroll(), view->getMaxScroll());
    EXPECT_TRUE(shown(staff).back());
    drag(middle, middle - Vec2{0, 1000});
    EXPECT_EQ(view->getScroll(), 0);
    EXPECT_TRUE(staff->isListShowing()) << "dragging opened no employee";
}

TEST_F(ScrollListTest, ADragThatBeganOnAManageButtonScrollsInsteadOfOpeningTheEmployee) {
    UIEmployeeMgmt* staff = openLongList(6);
    auto* row = dynamic_cast<UIEmployeeLi*>(staff->getShelf()->getChildren().at(1).get());
    const Vec2 on = centreOf(row->getManageButton());
    drag(on, on + Vec2{0, 60});
    EXPECT_TRUE(staff->isListShowing());
    EXPECT_NEAR(staff->getScrollView()->getScroll(), 60, 0.01f);
    // The scroll takes the press away from the button, which must not stay drawn as held.
    EXPECT_FALSE(row->getManageButton()->isPressed());

    tap(row->getManageButton()); // a plain tap still opens the page
    EXPECT_EQ(staff->getShownEmployee(), row->getVO());
}

TEST_F(ScrollListTest, AConfirmationBoxAboveTheListKeepsItsDragsToItself) {
    UIEmployeeMgmt* staff = openLongList(6);
    hud->showConfirm("?", [](bool) {});
    const Vec2 middle = staff->getScrollView()->convertToWorldSpace({200, -200});
    drag(middle, middle + Vec2{0, 120});
    EXPECT_EQ(staff->getScrollView()->getScroll(), 0);
}

} // namespace
} // namespace pel::test
