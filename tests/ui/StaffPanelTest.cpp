// The staff panel and the talent market played with taps: the list and its summary, an employee's
// page with the skill graph, the salary stepper, the gift store, firing, and hiring from the market.

#include "HudFixture.h"

#include "actors/HXEmployee.h"
#include "app/UTLanguage.h"
#include "model/HXRestaurant.h"
#include "ui/UIAlertLabel.h"
#include "ui/UIDaoJuCangKu.h"
#include "ui/UIDaoJuCangKuLi.h"
#include "ui/UIEmployeeLi.h"
#include "ui/UIEmployeeMgmt.h"
#include "ui/UIIconBubbleHelper.h"
#include "ui/UIPowerGraph.h"
#include "ui/UIRecruit.h"
#include "ui/UIRecruitLi.h"

#include <sqlite3.h>

namespace pel::test {
namespace {

// Employees are hired into the game data, the staff panel or the market is opened, and taps drive
// it as a player would. Results are checked in three places: the employee record in memory, its
// row in the save database and what the panel shows. Short runs after a tap let one view give way
// to the next before the following tap. Salary, firing and job changes are locked at first, so
// tests that use them call unlock before opening the panel. Rows and employees are compared by
// pointer, so a record has to stay alive while a test holds it.
class StaffPanelTest : public HudFixture {
protected:
    UIEmployeeMgmt* openStaff() {
        tap(hud->getMenuButton(UIYingYe::BottomMenuMain, "ygBtn"));
        return opened<UIEmployeeMgmt>();
    }
    // Gives the rows in the shelf's child order, which the order checks rely on. Children of
    // another type are skipped.
    static std::vector<UIEmployeeLi*> rows(UIEmployeeMgmt* staff) {
        std::vector<UIEmployeeLi*> found;
        for (const auto& cell : staff->getShelf()->getChildren())
            if (auto* row = dynamic_cast<UIEmployeeLi*>(cell.get())) found.push_back(row);
        return found;
    }
    // Matches the record's address and not its name or id. Null means the employee has no row in
    // the list.
    UIEmployeeLi* rowOf(UIEmployeeMgmt* staff, const HXEmployeeVO* vo) {
        for (UIEmployeeLi* row : rows(staff))
            if (row->getVO() == vo) return row;
        return nullptr;
    }
    // One column of the employee's saved row.
    int savedColumn(const HXEmployeeVO* vo, const char* column) {
        // A connection of its own reads the save file, so it sees only what the game has committed
        // and not what is still in memory. The result stays -1 if the file, the column or the row
        // cannot be read, which keeps a failure apart from a saved 0.
        sqlite3* db = nullptr;
        int value = -1;
        sqlite3_open((data.str() + "/save.db").c_str(), &db);
        sqlite3_stmt* st = nullptr;
        // Column names cannot be bound as parameters in SQL, so the name is joined into the
        // statement; callers pass literals.
        const std::string sql = std::string("select ") + column + " from employee where id = " + std::to_string(vo->id);
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            value = sqlite3_column_int(st, 0);
        // The statement is finalized before the close, because SQLite refuses to close a
        // connection that still has one. Finalizing null after a failed prepare does nothing.
        sqlite3_finalize(st);
        sqlite3_close(db);
        return value;
    }
};

TEST_F(StaffPanelTest, TheSummaryCountsEachJobAndTheWagesAndTheMissingJobIsToldOnce) {
    startAfterGuide();
    HXEmployeeVO* handyman = hire(eEmployeeType::ZaYi, 50, 40);
    hire(eEmployeeType::XiaoEr, 50, 20);
    hire(eEmployeeType::ChuShi, 50, 30);
    hire(eEmployeeType::XiaoEr, 50, 25);
    // Notices pile up over the test, so the count from before the opening marks where the panel's
    // own begin.
    const std::size_t before = notices().size();
    UIEmployeeMgmt* staff = openStaff();
    ASSERT_NE(staff, nullptr);

    // The wages are 40 + 20 + 30 + 25 = 115. Nobody was hired as job 2, so its count is 0 and the
    // single notice names it.
    EXPECT_EQ(staff->getSummaryLabel()->getString(),
              UTLanguage::getLocalizedFormat("小二%d 厨师%d 掌柜%d 杂役%d 工资%d", {2, 1, 0, 1, 115}));
    const std::vector<std::string> all = notices();
    const std::vector<std::string> told(all.begin() + static_cast<long>(before), all.end());
    EXPECT_EQ(told, std::vector<std::string>{UTLanguage::getLocalizedFormat(
                        "员工编制不全，缺少%s", {UTLanguage::getLocalizedString("职业2")})});
    // Hired in the order 4, 1, 3, 1, the rows must come out sorted by job number.
    std::vector<int> types;
    for (UIEmployeeLi* row : rows(staff)) types.push_back(static_cast<int>(row->getVO()->type));
    EXPECT_EQ(types, (std::vector<int>{1, 1, 3, 4}));
    EXPECT_EQ(rowOf(staff, handyman)->getJobLabel()->getString(), UTLanguage::getLocalizedString("职业4"));
}

TEST_F(StaffPanelTest, WithNobodyHiredOneNoticeNamesEveryJobAndSettlesAboveTheTitle) {
    startAfterGuide();
    const std::size_t before = notices().size();
    UIEmployeeMgmt* staff = openStaff();
    ASSERT_NE(staff, nullptr);
    const std::vector<std::string> all = notices();
    ASSERT_EQ(all.size(), before + 1);
    // Builds the expected list of all four jobs, with the separator of the current language
    // between the names and none before the first.
    std::string jobs;
    for (int type = 1; type <= 4; ++type)
        jobs += (type == 1 ? "" : UTLanguage::isZH() ? "、" : ", ") + UTLanguage::getLocalizedString("职业" + std::to_string(type));
    EXPECT_EQ(all.back(), UTLanguage::getLocalizedFormat("员工编制不全，缺少%s", {jobs}));
    run(UIAlertLabel::kPopSeconds + UIAlertLabel::kRiseSeconds - UIPanelBase::kAnimSeconds - 0.3f); // nearly risen
    UIAlertLabel* notice = nullptr;
    for (const auto& child : hud->getChildren())
        if (auto* n = dynamic_cast<UIAlertLabel*>(child.get())) notice = n;
    ASSERT_NE(notice, nullptr);
    const Label* text = notice->getLabel();
    // The notice hangs on the HUD and the title inside the panel, so both points are turned into
    // world coordinates before they are compared. The local origin is the text's lower edge.
    const Vec2 low = text->convertToWorldSpace({0, 0});
    const Label* title = staff->getTitleLabel();
    const Vec2 titleTop = title->convertToWorldSpace({0, title->getContentSize().height});
    EXPECT_GT(low.y, titleTop.y) << "the notice settles above the panel's title";
}

TEST_F(StaffPanelTest, FiringFromTheEmployeesPageGoesBackToAListWithoutThemWhileTheyWorkOnToday) {
    startAfterGuide();
    // This unlocks the fire button; without it the tap below would do nothing.
    unlock("rcsc");
    HXEmployeeVO* waiter = hire(eEmployeeType::XiaoEr, 50, 20);
    HXEmployeeVO* chef = hire(eEmployeeType::ChuShi, 60, 30);
    UIEmployeeMgmt* staff = openStaff();
    tap(rowOf(staff, chef)->getManageButton());
    run(0.4f);
    ASSERT_EQ(staff->getShownEmployee(), chef);
    EXPECT_EQ(staff->getJobLabel()->getString(), UTLanguage::getLocalizedString("职业3"));

    tap(staff->getFireButton());
    // Declining must leave the page on the same employee, and the second tap shows that the
    // question can be asked again.
    answer(false);
    EXPECT_EQ(staff->getShownEmployee(), chef) << "no changes nothing";
    tap(staff->getFireButton());
    answer(true);

    EXPECT_TRUE(staff->isListShowing());
    ASSERT_EQ(rows(staff).size(), 1u);
    EXPECT_EQ(rows(staff).front()->getVO(), waiter);
    EXPECT_TRUE(chef->isFired);
    // Firing only sets a flag, in memory and in the save. The list leaves flagged employees out,
    // so it shows one row while the roster still holds two.
    EXPECT_EQ(gd->getEmployees().size(), 2u) << "on the roster until the morning";
    EXPECT_EQ(savedColumn(chef, "isFired"), 1);
}

TEST_F(StaffPanelTest, WhileHiringAndFiringAreLockedOnlyTheGiftWorksAndItOpensTheStoreForThatEmployee) {
    startAfterGuide();
    HXEmployeeVO* waiter = hire(eEmployeeType::XiaoEr, 50, 20);
    // One item goes into the store first, since the gift needs something to give. Any item will
    // do, so the first known one is taken.
    ASSERT_NE(gd->addDaoJu(gd->getDetailedDaoJuMap().begin()->first), nullptr);
    UIEmployeeMgmt* staff = openStaff();
    tap(rowOf(staff, waiter)->getManageButton());
    run(0.4f);
    EXPECT_FALSE(staff->getFireButton()->isEnabled());
    EXPECT_FALSE(staff->getXinziButton()->isEnabled());
    EXPECT_FALSE(staff->getChangeTypeButton()->isEnabled());
    // A tap on the disabled button must not even raise the question.
    tap(staff->getFireButton());
    EXPECT_TRUE(alerts().empty());

    record({notify::N_UI_DAOJUCANGKU_CLOSED});
    // The expected agility is worked out before the tap, because giving the item takes it out of
    // the list read here. The check below caps it at 100, so a sum of 104 would count as 100.
    const int minjie = waiter->minjie + gd->getDaoJuList().front()->detailed->minjie;
    tap(staff->getGiftButton());
    auto* store = opened<UIDaoJuCangKu>();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->isGiftMode());
    EXPECT_EQ(store->getTitleLabel()->getString(), UTLanguage::getLocalizedFormat("送%s一个..", {waiter->name}));
    EXPECT_EQ(store->getTitleLabel()->getString().find(".."), std::string::npos) << "a whole title, not one cut short";
    auto* card = dynamic_cast<UIDaoJuCangKuLi*>(store->getShelf()->getChildren().front().get());
    ASSERT_NE(card, nullptr);
    tap(card->getUseButton());
    run(0.5f);

    EXPECT_EQ(panel<UIDaoJuCangKu>(), nullptr);
    // Giving the item closes the store alone. It posts no closing notification, and the staff page
    // below has to be the same object as before.
    EXPECT_EQ(panel<UIEmployeeMgmt>(), staff) << "the staff page is still open below";
    EXPECT_TRUE(gd->getDaoJuList().empty());
    EXPECT_EQ(waiter->minjie, std::min(minjie, 100));
    EXPECT_EQ(count(notify::N_UI_DAOJUCANGKU_CLOSED), 0);
    // The receiver is kept in static state, so it has to be cleared once the store has gone or it
    // would outlast this gift.
    EXPECT_EQ(UIDaoJuCangKu::getDaoJuUseFor(), nullptr);
}

TEST_F(StaffPanelTest, TheSalaryStepperStartsAtTheSalaryReachesNothingAndSavingPaysThat) {
    startAfterGuide();
    unlock("rcsc");
    HXEmployeeVO* waiter = hire(eEmployeeType::XiaoEr, 50, 20);
    UIEmployeeMgmt* staff = openStaff();
    tap(rowOf(staff, waiter)->getManageButton());
    run(0.4f);
    tap(staff->getXinziButton());
    run(0.4f);
    ASSERT_NE(staff->getStepper(), nullptr);
    EXPECT_EQ(staff->getStepper()->getValue(), 20);

    // Holding the button repeats the step, and one second is enough to get from 20 down to 0. The
    // value must stop there and not turn negative.
    hold(staff->getStepper()->getMinusButton(), 1);
    EXPECT_EQ(staff->getStepper()->getValue(), 0);
    tap(staff->getXinziSaveButton());
    EXPECT_FALSE(staff->isSubViewShowing());
    // Saving has to reach the record, the database and the label on the page, and each is checked
    // by itself.
    EXPECT_EQ(waiter->xinzi, 0);
    EXPECT_EQ(waiter->xiangxinli, 0) << "an unpaid employee's loyalty is gone";
    EXPECT_EQ(savedColumn(waiter, "xinzi"), 0);
    EXPECT_EQ(staff->getSalaryLabel()->getString(), "0");
}

TEST_F(StaffPanelTest, ATapOnAJobButtonChangesTheJobAndComesBackToThePage) {
    startAfterGuide();
    // Changing jobs has an unlock of its own, apart from the one for salary and firing.
    unlock("changetype");
    HXEmployeeVO* waiter = hire(eEmployeeType::XiaoEr, 50, 20);
    UIEmployeeMgmt* staff = openStaff();
    tap(rowOf(staff, waiter)->getManageButton());
    run(0.4f);
    tap(staff->getChangeTypeButton());
    run(0.4f);
    // There is no save step here: the tap itself applies the job, stores it and returns to the
    // employee's page.
    tap(staff->getTypeButton(3));
    EXPECT_FALSE(staff->isSubViewShowing());
    EXPECT_EQ(savedColumn(waiter, "type"), 3);
    EXPECT_EQ(staff->getShownEmployee(), waiter);

    // Before business the new job starts today, in the chef's whites.
    EXPECT_EQ(savedColumn(waiter, "body"), HXEmployeeVO::uniformOf(eEmployeeType::ChuShi, 501));
    staff->closeMe(false);
    run(0.5f);
    // The cook is looked up among the restaurant's actors only after the day has been started,
    // since the new uniform has to show on the actor and not just in the saved row.
    tap(hud->getStartDayGroup()->getChildren().front().get());
    HXEmployee* cook = scene->restaurant().getEmployee(waiter->id);
    ASSERT_NE(cook, nullptr);
    EXPECT_EQ(cook->getBodyId(), 821);
}

TEST_F(StaffPanelTest, RowsKeepTheirPlaceAndTheSummaryItsSizeWhileThePanelIsOpen) {
    startAfterGuide();
    unlock("changetype");
    HXEmployeeVO* waiter = hire(eEmployeeType::XiaoEr, 50, 40000000); // wages wide enough to be fitted
    HXEmployeeVO* chef = hire(eEmployeeType::ChuShi, 50, 30);
    HXEmployeeVO* handyman = hire(eEmployeeType::ZaYi, 50, 20);
    UIEmployeeMgmt* staff = openStaff();
    // Reads the rows afresh on each call. It captures staff by reference, so after the panel is
    // reopened below it looks at the new one and not at the closed one.
    auto order = [&] {
        std::vector<HXEmployeeVO*> vos;
        for (UIEmployeeLi* row : rows(staff)) vos.push_back(row->getVO());
        return vos;
    };
    ASSERT_EQ(order(), (std::vector<HXEmployeeVO*>{waiter, chef, handyman}));
    const float summaryScale = staff->getSummaryLabel()->getScaleX();
    ASSERT_LT(summaryScale, 1.f) << "the summary is fitted to the panel";

    // The waiter becomes a handyman, then the chef a waiter: each time the next Manage is still theirs.
    for (auto [vo, type] : {std::pair{waiter, 4}, std::pair{chef, 1}}) {
        // After the first change the jobs in row order are 4, 3, 4. Sorting again would move the
        // chef to the top, and a tap aimed at the old place would open somebody else's page.
        tap(rowOf(staff, vo)->getManageButton());
        run(0.4f);
        ASSERT_EQ(staff->getShownEmployee(), vo);
        tap(staff->getChangeTypeButton());
        run(0.4f);
        tap(staff->getTypeButton(type));
        tap(staff->getBackButton());
        run(0.4f);
        ASSERT_TRUE(staff->isListShowing());
        EXPECT_EQ(order(), (std::vector<HXEmployeeVO*>{waiter, chef, handyman}));
        // The scale must equal that of the first fit. Fitting a label that is already shrunk from
        // its current scale would make it smaller with each visit.
        EXPECT_FLOAT_EQ(staff->getSummaryLabel()->getScaleX(), summaryScale);
    }
    HXEmployeeVO* cashier = hire(eEmployeeType::ZhangGui, 50, 10);
    EXPECT_EQ(order(), (std::vector<HXEmployeeVO*>{waiter, chef, handyman, cashier})) << "a newcomer joins at the end";
    staff->closeMe(false);
    run(0.5f);
    staff = openStaff();
    // The jobs are now 4 for the waiter, 1 for the chef, 4 for the handyman and 2 for the cashier.
    // Sorting gives 1, 2, 4, 4, and the two with equal jobs keep the order they were hired in.
    EXPECT_EQ(order(), (std::vector<HXEmployeeVO*>{chef, cashier, waiter, handyman})) << "sorted by job when opened";
}

TEST_F(StaffPanelTest, TheSkillGraphCollapsesAtTwentyAndReachesTheRimAtAHundred) {
    startAfterGuide();
    auto graph = UIPowerGraph::create();
    for (int skill : {20, 100}) {
        // The graph is given the address of a local record, so its shape is read within the same
        // pass, while the record still exists.
        HXEmployeeVO vo;
        vo.minjie = vo.jisuan = vo.chuyi = vo.meili = vo.xiangxinli = skill;
        graph->setPower(&vo);
        for (const auto& shape : graph->getShape()->shapes())
            for (Vec2 p : shape.points) {
                const float distance = p.distance({0, 0});
                // At 20 every corner has to fall on the centre. At 100 a point may be on the rim
                // or at the centre, but nowhere in between.
                EXPECT_TRUE(distance < 0.01f || (skill == 100 && std::abs(distance - UIPowerGraph::kRadius) < 0.01f))
                    << skill << ": " << distance;
            }
    }
    EXPECT_NEAR(UIPowerGraph::pointOf(0, 100).y, UIPowerGraph::kRadius, 0.01f) << "loyalty points straight up";
    EXPECT_LT(UIPowerGraph::pointOf(1, 100).x, 0) << "agility to the upper left";
    EXPECT_EQ(UIPowerGraph::pointOf(0, 0), UIPowerGraph::pointOf(0, 20)) << "loyalty below 20 stays at the centre";
}

TEST_F(StaffPanelTest, ATappedCandidateIsHiredForTomorrowAfterTheYesAndLeavesTheMarket) {
    startAfterGuide();
    ASSERT_FALSE(gd->getTodayRencais().empty());
    UIRecruit::open(hud->panelRefs());
    auto* market = opened<UIRecruit>();
    ASSERT_NE(market, nullptr);
    const std::size_t cards = market->getShelf()->getChildren().size();
    ASSERT_EQ(cards, gd->getTodayRencais().size());
    auto* card = dynamic_cast<UIRecruitLi*>(market->getShelf()->getChildren().front().get());
    // Name and cash are copied before the yes, because the card and the candidate behind it leave
    // the market with the hiring.
    const std::string name = card->getVO()->name;
    const int cash = gd->getCash();
    // The card says what the candidate would do, and how well.
    const HXEmployeeVO& candidate = *card->getVO();
    EXPECT_EQ(card->getJobLabel()->getString(), UTLanguage::getLocalizedString("职业" + std::to_string(static_cast<int>(candidate.type))));
    for (int skill : {candidate.minjie, candidate.jisuan, candidate.chuyi, candidate.meili})
        EXPECT_NE(card->getSkillsLabel()->getString().find(std::to_string(skill)), std::string::npos) << skill;
    EXPECT_NE(card->getSkillsLabel()->getString().find(UTLanguage::getLocalizedString("敏捷")), std::string::npos);

    tap(card->getCardButton());
    answer(false);
    // After a no the shelf is unchanged, so the same card can be tapped again.
    EXPECT_EQ(market->getShelf()->getChildren().size(), cards);
    tap(card->getCardButton());
    answer(true);

    EXPECT_EQ(market->getShelf()->getChildren().size(), cards - 1);
    ASSERT_EQ(gd->getEmployees().size(), 1u);
    const HXEmployeeVO& hired = *gd->getEmployees().front();
    EXPECT_EQ(hired.name, name);
    // The flag marks someone who has been taken on but has not started yet, and it has to be saved
    // as well.
    EXPECT_TRUE(hired.isHired) << "starts tomorrow";
    EXPECT_EQ(savedColumn(&hired, "isHired"), 1);
    EXPECT_EQ(gd->getCash(), cash) << "hiring costs nothing today";
}

TEST_F(StaffPanelTest, ANewMorningTakesTheLeaversOffTheOpenPanelsWithoutReadingTheirRecordsAgain) {
    startAfterGuide();
    hire(eEmployeeType::XiaoEr, 50, 20);
    HXEmployeeVO* leaver = hire(eEmployeeType::ChuShi, 50, 20);
    UIEmployeeMgmt* staff = openStaff();
    tap(rowOf(staff, leaver)->getManageButton());
    run(0.4f);
    ASSERT_EQ(staff->getShownEmployee(), leaver);
    // Setting the flag directly skips the fire button, which would have gone back to the list; the
    // page has to be open on the leaver when the morning comes.
    leaver->isFired = true; // gone tomorrow morning, while the page still shows them
    // The name is copied because the new day drops the leaver's record. From there on the pointer
    // must not be read, so the check below compares names.
    const std::string leaverName = leaver->name;

    // The day moves on first, and then the start of the morning's planning gives the open panel
    // its cue to catch up.
    gd->nextDay(); // the morning's wages are still to pay
    scene->restaurant().startDayCelue();
    run(0.5f);
    // With the shown employee gone, the page must fall back to the list by itself.
    EXPECT_TRUE(staff->isListShowing());
    ASSERT_EQ(rows(staff).size(), 1u);
    EXPECT_NE(rows(staff).front()->getVO()->name, leaverName);

    staff->closeMe(false);
    UIRecruit::open(hud->panelRefs());
    auto* market = opened<UIRecruit>();
    gd->nextDay();
    scene->restaurant().startDayCelue(); // a new market is drawn
    run(0.5f);
    // Comparing addresses in order shows that the open market's cards were rebuilt on the new
    // candidates. A card left over from yesterday would hold a different address.
    std::vector<const HXEmployeeVO*> shown, today;
    for (const auto& cell : market->getShelf()->getChildren()) shown.push_back(static_cast<UIRecruitLi*>(cell.get())->getVO());
    for (const auto& vo : gd->getTodayRencais()) today.push_back(vo.get());
    EXPECT_EQ(shown, today);
}

} // namespace
} // namespace pel::test
