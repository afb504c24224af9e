// The staff and report panels played from a script of taps alone, in screenshot coordinates, in
// both languages, on a game whose guide three autoplayed days have finished: the staff list, an
// employee's page, a raise by the salary stepper, and the week's income in the reports.

#include "ScriptRun.h"

#include "support/PrintedName.h"

#include <gtest/gtest.h>


namespace {

// Screenshot coordinates (640 × 960, y down) of what the script taps.
constexpr const char* kStaffButton = "267 904";
constexpr const char* kFirstManageButton = "525 393";
constexpr const char* kSalaryButton = "250 688";
constexpr const char* kStepperPlus = "490 470";
constexpr const char* kSalarySave = "320 650";
constexpr const char* kOnlyAnswer = "320 594"; // the employee's thanks
constexpr const char* kPageBack = "90 295";
constexpr const char* kPanelClose = "529 192";
constexpr const char* kReportsButton = "480 904";

class PanelsScript : public LanguageScript {};

std::string tap(const char* at) { return std::string("tap ") + at; }

TEST_P(PanelsScript, TapsShowTheStaffRaiseASalaryAndOpenTheWeeksIncome) {
    TempDir data;
    ASSERT_EQ(pelmora("--seed 7 --autoplay --days 3", data).status, 0);
    const std::string save = (data / "save.db").string();
    ASSERT_NE(queryOne(save, "SELECT data FROM ext WHERE id = 1").value_or("").find("done:1"), std::string::npos);
    const std::string waiter = "SELECT xinzi FROM employee WHERE type = 1 AND isFired = 0 ORDER BY id LIMIT 1";
    const int before = std::stoi(queryOne(save, waiter).value_or("0"));

    run(data, lines({"wait 1", tap(kStaffButton), "wait 1", "screenshot " + shot("staff"), "wait 0.1", tap(kFirstManageButton),
                     "wait 1", "screenshot " + shot("detail"), "wait 0.1", tap(kSalaryButton), "wait 1", tap(kStepperPlus),
                     "wait 0.5", tap(kSalarySave), "wait 1", tap(kOnlyAnswer), "wait 1", tap(kPageBack), "wait 1",
                     tap(kPanelClose), "wait 1", tap(kReportsButton), "wait 1.5", "screenshot " + shot("reports"), "wait 0.1"}));

    EXPECT_EQ(std::stoi(queryOne(save, waiter).value_or("0")), before + 5) << "one step of the stepper";
    for (const char* name : {"staff", "detail", "reports"}) EXPECT_TRUE(isBoard(pixel(shot(name), 60, 720))) << name;
    // The skill graph's green pentagon fills the middle of the page.
    const auto graph = pixel(shot("detail"), 410, 480);
    ASSERT_TRUE(graph);
    EXPECT_GT(graph->g, graph->r);
    EXPECT_GT(graph->g, graph->b);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, PanelsScript, ::testing::Values("zh", "en"), pel::test::PrintedName());

} // namespace
