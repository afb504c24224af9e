// A button the player can no longer see takes no taps: one hidden (itself or a view holding it), one
// under a card that covers its page, one under a box's backdrop. The buttons of the staff panel, the
// HUD, research and a story line are tapped at the place where they were last drawn, through the
// engine's touch dispatch, as a finger would.

#include "HudFixture.h"

#include "app/HXChatVO.h"
#include "app/Notifications.h"
#include "ui/UIChat.h"
#include "ui/UIDaoJuCangKu.h"
#include "ui/UIEmployeeLi.h"
#include "ui/UIEmployeeMgmt.h"
#include "ui/UIYanFa.h"
#include "ui/UIYanFaLi.h"

#include <utility>
#include <vector>

namespace pel::test {
namespace {

class HiddenButtonsTest : public HudFixture {
protected:
    UIEmployeeMgmt* openStaff() {
        tap(hud->getMenuButton(UIYingYe::BottomMenuMain, "ygBtn"));
        return opened<UIEmployeeMgmt>();
    }
    static UIEmployeeLi* rowOf(UIEmployeeMgmt* staff, const HXEmployeeVO* vo) {
        for (const auto& cell : staff->getShelf()->getChildren())
            if (auto* row = dynamic_cast<UIEmployeeLi*>(cell.get()); row && row->getVO() == vo) return row;
        return nullptr;
    }
    // The page's four action buttons where they are drawn now, by name.
    static std::vector<std::pair<const char*, Vec2>> actionPlaces(UIEmployeeMgmt* staff) {
        return {{"fire", centreOf(staff->getFireButton())},
                {"salary", centreOf(staff->getXinziButton())},
                {"gift", centreOf(staff->getGiftButton())},
                {"change job", centreOf(staff->getChangeTypeButton())}};
    }
};

TEST_F(HiddenButtonsTest, TheStaffPanelsCoveredAndHiddenButtonsTakeNoTapsAtTheirLastPlaces) {
    startAfterGuide();
    unlock("rcsc");
    unlock("changetype");
    HXEmployeeVO* waiter = hire(eEmployeeType::XiaoEr, 50, 20);
    HXEmployeeVO* chef = hire(eEmployeeType::ChuShi, 60, 30);
    UIEmployeeMgmt* staff = openStaff();
    ASSERT_NE(staff, nullptr);
    const Vec2 waitersRow = centreOf(rowOf(staff, waiter)->getManageButton());
    tap(rowOf(staff, chef)->getManageButton());
    run(0.4f);
    ASSERT_EQ(staff->getShownEmployee(), chef);
    const auto page = actionPlaces(staff);

    // The list's buttons are hidden under the page.
    tap(waitersRow);
    run(0.4f);
    EXPECT_EQ(staff->getShownEmployee(), chef) << "the waiter's row under the chef's page";

    // The job card and the salary card cover the page: its buttons beneath them take nothing.
    for (pel::Button* opener : {staff->getChangeTypeButton(), staff->getXinziButton()}) {
        tap(opener);
        run(0.4f);
        ASSERT_TRUE(staff->isSubViewShowing());
        for (const auto& [name, at] : page) {
            tap(at);
            run(0.4f);
            EXPECT_TRUE(alerts().empty()) << name << " asked under a card";
            EXPECT_EQ(panel<UIDaoJuCangKu>(), nullptr) << name << " opened the gift store under a card";
            EXPECT_TRUE(staff->isSubViewShowing()) << name << " under a card";
        }
        staff->backToDetail();
    }
    EXPECT_EQ(chef->type, eEmployeeType::ChuShi);
    EXPECT_FALSE(chef->isFired);

    // The job card gone, its job buttons take nothing either.
    tap(staff->getChangeTypeButton());
    run(0.4f);
    const Vec2 waiterJob = centreOf(staff->getTypeButton(1));
    staff->backToDetail();
    tap(waiterJob);
    run(0.4f);
    EXPECT_EQ(chef->type, eEmployeeType::ChuShi) << "a job button of the closed card";

    // A confirmation's backdrop covers the whole page.
    tap(staff->getFireButton());
    ASSERT_EQ(alerts().size(), 1u);
    run(0.4f);
    for (const auto& [name, at] : page) tap(at);
    run(0.4f);
    EXPECT_EQ(alerts().size(), 1u) << "the page's buttons under the backdrop";
    answer(false);

    // Back on the list, the page's buttons are hidden with it.
    tap(staff->getBackButton());
    run(0.4f);
    ASSERT_TRUE(staff->isListShowing());
    for (const auto& [name, at] : page) {
        if (staff->getShelf()->isVisibleInTree() && rowOf(staff, waiter) &&
            rowOf(staff, waiter)->getManageButton()->hitTest(at))
            continue; // a row of the list stands there now
        tap(at);
        run(0.4f);
        EXPECT_TRUE(alerts().empty()) << name << " of the hidden page";
        EXPECT_TRUE(staff->isListShowing()) << name << " of the hidden page";
    }
}

TEST_F(HiddenButtonsTest, TheHudsStartButtonResearchsOffersAndAStoryLinesCloseButtonTakeNoTapsWhileHidden) {
    startAfterGuide();
    const Vec2 start = centreOf(hud->getStartDayGroup()->getChildren().front().get());
    UIEmployeeMgmt* staff = openStaff();
    ASSERT_NE(staff, nullptr);
    ASSERT_FALSE(hud->getStartDayGroup()->isVisibleInTree());
    tap(start);
    run(0.2f);
    EXPECT_FALSE(gd->getIsYingye()) << "the start button, hidden while a panel is open";
    staff->closeMe(false);
    run(0.5f);

    // While one dish is being researched the others offer no research: their hidden buttons ask nothing.
    UIYanFa::open(hud->panelRefs());
    auto* research = opened<UIYanFa>();
    ASSERT_NE(research, nullptr);
    auto row = [research](std::size_t i) { return dynamic_cast<UIYanFaLi*>(research->getShelf()->getChildren().at(i).get()); };
    ASSERT_NE(row(1), nullptr);
    const Vec2 secondOffer = centreOf(row(1)->getUpgradeButton());
    gd->setCash(row(0)->getVO()->developPrice + 1000);
    tap(row(0)->getUpgradeButton());
    answer(true);
    ASSERT_TRUE(row(0)->getVO()->isDeveloping);
    ASSERT_FALSE(row(1)->getUpgradeButton()->isVisible());
    tap(secondOffer);
    run(0.4f);
    EXPECT_TRUE(alerts().empty()) << "a hidden research offer asked";
    research->closeMe(false);
    run(0.5f);

    HXChatVO line(101, "Old Wang", "Shall I stay?");
    line.addOption(101, "Stay");
    events().post(notify::N_UI_JUQING_CHAT, EventData::object(&line));
    auto* chat = dynamic_cast<UIChat*>(hud->getChildByTag(UIYingYe::kChatZ));
    ASSERT_NE(chat, nullptr);
    run(UIPanelBase::kAnimSeconds + 0.1f);
    ASSERT_FALSE(chat->getCloseButton()->isVisibleInTree());
    tap(chat->getCloseButton());
    run(0.5f);
    EXPECT_EQ(hud->getChildByTag(UIYingYe::kChatZ), chat) << "a story line is left only through its answers";
    EXPECT_FALSE(chat->isClosing());
}

} // namespace
} // namespace pel::test
