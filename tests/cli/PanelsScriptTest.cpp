// The panels played from a script of taps alone, in screenshot coordinates, in both languages, on a
// game whose guide three autoplayed days have finished: the staff list, an employee's page, a raise by
// the salary stepper and the week's income in the reports; and the town's talent market, grain shop
// and research, each changing the save as the game's own rules do.

#include "ScriptRun.h"

#include "support/PrintedName.h"
#include "engine/PropertyList.h"

#include <gtest/gtest.h>

#include <string>


namespace {

// Screenshot coordinates (640 × 960, y down) of what the script taps.
constexpr const char* kSalaryButton = "250 688";
constexpr const char* kStepperPlus = "490 470";
constexpr const char* kSalarySave = "320 650";
constexpr const char* kPageBack = "90 295";
constexpr const char* kPanelClose = "529 192";
constexpr const char* kReportsButton = "480 904";
// The town map, opened by its button, and what its places show.
constexpr const char* kMapButton = "53 904";
constexpr const char* kTalentMarket = "96 641";
constexpr const char* kGrainShop = "208 641";
constexpr const char* kResearch = "432 641";
constexpr const char* kFirstCandidate = "320 480";
constexpr const char* kFirstBuyButton = "520 378"; // the first row's button, in the grain shop and in research
constexpr const char* kConfirmPurchase = "320 650";

class PanelsScript : public LanguageScript {};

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

// An entry of a catalogue the build ships, by its id.
pel::PlistValue catalogueEntry(const std::string& file, int id) {
    const auto list = pel::PropertyList::load(PELMORA_BUILD_DIR "/res/en/" + file);
    EXPECT_TRUE(list) << list.error;
    for (const pel::PlistValue& entry : list.value.asArray())
        if (entry["id"].asInt() == id) return entry;
    ADD_FAILURE() << file << " has no entry " << id;
    return {};
}

TEST_P(PanelsScript, TapsInTheTownHireACandidateBuyFiftyUnitsAndStartAResearch) {
    TempDir data;
    ASSERT_EQ(pelmora("--seed 7 --autoplay --days 3", data).status, 0);
    const std::string save = (data / "save.db").string();
    run(data, lines({"wait 0.5"})); // the fourth day starts: wages paid, today's candidates and prices drawn
    auto number = [&](const std::string& sql) { return std::stoi(queryOne(save, sql).value_or("-1")); };
    const std::string staff = "SELECT count(*) FROM employee WHERE isFired = 0";
    const std::string cash = "SELECT cash FROM resturant", rice = "SELECT ownCount FROM shicai WHERE id = 1";
    const int staffBefore = number(staff), cashBefore = number(cash), riceBefore = number(rice);
    ASSERT_EQ(number("SELECT count(*) FROM caiyao WHERE startDevDate > 0"), 0);

    // The notices the places put up have risen away before each picture.
    run(data, lines({"wait 1", tap(kMapButton), "wait 0.6", "screenshot " + shot("town"), "wait 0.1", tap(kTalentMarket), "wait 4", "screenshot " + shot("recruit"),
                     "wait 0.1", tap(kFirstCandidate), "wait 1", "screenshot " + shot("hire"), "wait 0.1", tap(kYes), "wait 1",
                     tap(kPanelClose), "wait 1", tap(kGrainShop), "wait 1", tap(kFirstBuyButton), "wait 4", "screenshot " + shot("purchase"),
                     "wait 0.1", tap(kConfirmPurchase), "wait 1", "screenshot " + shot("bought"), "wait 0.1", tap(kPanelClose), "wait 1",
                     tap(kResearch), "wait 1", tap(kFirstBuyButton), "wait 4", "screenshot " + shot("research"), "wait 0.1", tap(kYes),
                     "wait 1", "screenshot " + shot("researching"), "wait 0.1"}));

    // Hired for tomorrow: on the roster, not yet at work.
    EXPECT_EQ(number(staff), staffBefore + 1);
    EXPECT_EQ(number("SELECT count(*) FROM employee WHERE isHired = 1"), 1);
    // Fifty units of rice at today's price, and the research of the first dish at its own price.
    EXPECT_EQ(number(rice), riceBefore + 50);
    const int researched = number("SELECT id FROM caiyao WHERE startDevDate > 0");
    const int researchCost = catalogueEntry("caiyao.plist", researched)["developPrice"].asInt();
    const int riceCost = cashBefore - number(cash) - researchCost;
    const pel::PlistValue riceEntry = catalogueEntry("shicai.plist", 1);
    EXPECT_EQ(riceCost % 50, 0) << riceCost;
    EXPECT_GE(riceCost / 50, riceEntry["priceMin"].asInt());
    EXPECT_LE(riceCost / 50, riceEntry["priceMax"].asInt());
    for (const char* name : {"recruit", "purchase", "bought", "researching"})
        EXPECT_TRUE(isBoard(pixel(shot(name), 60, 720))) << name;
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, PanelsScript, ::testing::Values("zh", "en"), pel::test::PrintedName());

} // namespace
