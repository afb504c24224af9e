// The reports panel and its chart: bar heights on the shared scale, the recorded days in their
// columns under the weekdays of today and the six days before, and the tabs.

#include "HudFixture.h"

#include "app/UTLanguage.h"
#include "ui/UIBaoBiao.h"
#include "ui/UIChart.h"

namespace pel::test {
namespace {

// Bar heights are checked on their own first, as a pure function of a list of values. The panel
// tests then put records into the game data, open the reports through the bottom menu and read the
// value labels, weekday names and tabs back from the chart. Records have to be in place before the
// panel opens, because the chart is read as it stands then. Values come newest first, so column 0
// is today at the right and higher columns lie further back.
class ReportPanelTest : public HudFixture {
protected:
    // Overwrites the day's record in place when there is one, so pointers to it stay good, and
    // otherwise inserts a new one through the const map. A net profit left out is 0, which the
    // last part of the tab test relies on.
    void record(int day, int shouru, int chunlirun = 0) {
        auto vo = std::make_unique<HXHistoryVO>();
        vo->id = day;
        vo->shouru = shouru;
        vo->chunlirun = chunlirun;
        if (HXHistoryVO* existing = gd->getStats(day)) *existing = *vo;
        else const_cast<std::map<int, std::unique_ptr<HXHistoryVO>>&>(gd->getStatsByDay())[day] = std::move(vo);
    }
    UIBaoBiao* openReports() {
        tap(hud->getMenuButton(UIYingYe::BottomMenuMain, "bbBtn"));
        return opened<UIBaoBiao>();
    }
};

TEST(UIChartHeights, BarsStandOnTheSharedScaleOfEveryValue) {
    // With 142 as the full height, {-100, -50} has its base at -110 and a span of 60, so -100
    // stands 10 / 60 * 142 = 23.67 high. Without negatives the base is 0, and 500 of 1000 gives
    // 71. All zeros must give 0 instead of dividing by a zero span. Eight values give seven bars,
    // yet the eighth still sets the scale.
    const struct {
        std::vector<int> values;
        std::vector<float> heights;
    } cases[] = {
        {{-100, -50}, {23.67f, 142}},  // the base lies 10 below the lowest
        {{500, 1000}, {71, 142}},
        {{0, 0, 0}, {0, 0, 0}},
        {{100, 100, 100, 100, 100, 100, 100, 200}, {71, 71, 71, 71, 71, 71, 71}}, // an older, larger day lowers all
        {{}, {}},
    };
    for (const auto& c : cases) {
        const std::vector<float> heights = UIChart::barHeights(c.values);
        ASSERT_EQ(heights.size(), c.heights.size());
        for (std::size_t i = 0; i < heights.size(); ++i) EXPECT_NEAR(heights[i], c.heights[i], 0.01f) << i;
    }
}

TEST_F(ReportPanelTest, TheIncomeTabOpensWithTodayAtTheRightAndASkippedDayMovesOlderOnesAlong) {
    startAfterGuide();
    gd->setToday(9, 0);
    // Day 8 has no record, so the seven columns take days 9, 7, 6, 5, 4, 3 and 2, and day 1 no
    // longer fits.
    for (int day = 1; day <= 9; ++day)
        if (day != 8) record(day, day * 100);
    UIBaoBiao* reports = openReports();
    ASSERT_NE(reports, nullptr);
    EXPECT_EQ(reports->getSelectedTab(), reports->getTab(UIBaoBiao::kIncomeTab));
    EXPECT_FALSE(reports->getTab(UIBaoBiao::kIncomeTab)->isEnabled());

    std::vector<std::string> values, weekdays;
    for (const auto& label : reports->getChart()->getValueLabels()) values.push_back(label->getString());
    EXPECT_EQ(values, (std::vector<std::string>{"900", "700", "600", "500", "400", "300", "200"}));
    for (int i = 0; i < UIChart::kColumns; ++i) weekdays.push_back(reports->getChart()->getWeekdayLabel(i)->getString());
    // The names follow the calendar and not the records: column 0 is day 9 and column 6 is day 9 -
    // 6 = 3, even though the value in that last column belongs to day 2.
    EXPECT_EQ(weekdays.front(), UTLanguage::getLocalizedString(HXGameData::shortWeekdayKeyOf(9)));
    EXPECT_EQ(weekdays.back(), UTLanguage::getLocalizedString(HXGameData::shortWeekdayKeyOf(3)));
    // Values stand on their bars, inside the chart; the names under the columns read at one size.
    run(UIChart::kGrowSeconds);
    const std::vector<float> heights = UIChart::barHeights({900, 700, 600, 500, 400, 300, 200});
    for (std::size_t i = 0; i < heights.size(); ++i) {
        const Rect box = reports->getChart()->getValueLabels()[i]->getBoundingBox();
        EXPECT_GE(box.minY(), heights[i]) << i;
        EXPECT_LE(box.maxY(), UIChart::kAxisHeight) << i;
    }
    for (int i = 0; i < UIChart::kColumns; ++i) {
        EXPECT_FLOAT_EQ(reports->getChart()->getWeekdayLabel(i)->getScaleX(), 1) << i;
        EXPECT_LE(reports->getChart()->getWeekdayLabel(i)->getBoundingBox().size.width, 64) << i;
    }

    // Bars of height 0 leave each label at the bare gap above the axis.
    tap(reports->getTab(2)); // net profit: every record has 0
    EXPECT_EQ(reports->getSelectedTab(), reports->getTab(2));
    EXPECT_TRUE(reports->getTab(UIBaoBiao::kIncomeTab)->isEnabled());
    for (const auto& label : reports->getChart()->getValueLabels()) {
        EXPECT_EQ(label->getString(), "0");
        EXPECT_EQ(label->getPositionY(), UIChart::kValueGap);
    }
}

// No record is added here, so the single bar has to come from what the game data holds after the
// guide.
TEST_F(ReportPanelTest, OnTheFirstDayOneBarStandsAtTheRightUnderTodaysName) {
    startAfterGuide();
    ASSERT_EQ(gd->getToday(), 1);
    UIBaoBiao* reports = openReports();
    ASSERT_NE(reports, nullptr);
    ASSERT_EQ(reports->getChart()->getValueLabels().size(), 1u);
    EXPECT_EQ(reports->getChart()->getValueLabels().front()->getPositionX(), UIChart::columnCentre(0));
    EXPECT_EQ(reports->getChart()->getWeekdayLabel(0)->getString(),
              UTLanguage::getLocalizedString(HXGameData::shortWeekdayKeyOf(gd->getToday())));
}

} // namespace
} // namespace pel::test
