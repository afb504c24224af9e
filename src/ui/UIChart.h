#pragma once
// The reports' bar chart: seven columns, today at the right, each bar as high as its value on a
// scale shared by every value given (also those beyond the seventh). Negative values lift the base
// below the lowest one, so even the lowest bar shows. Weekday names stand under the columns.

#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Node.h"

#include <array>
#include <vector>

class UIChart : public pel::Node {
public:
    static constexpr int kColumns = 7;
    // The tallest bar leaves room above it for its value, inside the chart's height.
    static constexpr float kAxisHeight = 178, kTallest = 142, kValueGap = 4;
    static constexpr float kBarWidth = 44;
    static constexpr float kGrowSeconds = 0.5f;

    static pel::Ptr<UIChart> create() { return pel::make<UIChart>(); }
    bool init() override;
    // values[0] is today's, in column 0 (rightmost); `today` names the weekdays.
    void setChartData(const std::vector<int>& values, int today);

    // The bar heights drawn for `values`, the first seven of them.
    static std::vector<float> barHeights(const std::vector<int>& values);
    static float columnCentre(int column) { return 444 - 68.f * static_cast<float>(column); }

    pel::DrawNode* getBars() const { return bars_.get(); }
    pel::Label* getWeekdayLabel(int column) const { return weekdays_[static_cast<std::size_t>(column)].get(); }
    // The value labels of the bars drawn, rightmost first.
    const std::vector<pel::Ptr<pel::Label>>& getValueLabels() const { return values_; }

private:
    pel::Ptr<pel::DrawNode> axes_, bars_;
    pel::Ptr<pel::Node> valueLayer_; // the values, over the grid lines
    std::array<pel::Ptr<pel::Label>, kColumns> weekdays_;
    std::vector<pel::Ptr<pel::Label>> values_;
};
