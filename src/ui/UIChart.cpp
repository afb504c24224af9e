/*
 * Draws a bar chart in two stages. init builds what stays: axes, grid lines and seven empty
 * weekday labels. setChartData then names the weekdays and rebuilds the bars and their value
 * labels on each call, taking the heights from barHeights. init has to run first, because
 * setChartData writes into the labels it made.
 */
#include "ui/UIChart.h"

#include "app/UTLanguage.h"
#include "state/HXGameData.h"

#include "engine/Actions.h"
#include "engine/Ease.h"

#include <algorithm>

namespace {

constexpr pel::Color4B kAxis{71, 109, 0, 255};
constexpr pel::Color4B kGrid{124, 87, 41, 90};
constexpr pel::Color4B kBar{1, 218, 253, 255}, kBarEdge{8, 157, 225, 255};
constexpr pel::Color4B kWhite{255, 255, 255, 255};
// Column 6 is centred at 444 - 6 * 68 = 36 and column 0 at 444, so with bars 44 wide the chart
// fills 14 to 466 of this length.
constexpr float kAxisLength = 488;
constexpr float kLabelRoom = 64; // columns stand 68 apart

pel::Ptr<pel::Label> chartLabel(float size) {
    pel::Ptr<pel::Label> label = pel::Label::create("", "font.ttf", size);
    label->setTextColor(kWhite);
    label->enableOutline(kAxis, 2);
    label->setAnchorPoint({0.5f, 0.5f});
    return label;
}

} // namespace

bool UIChart::init() {
    if (!pel::Node::init()) return false;
    axes_ = pel::DrawNode::create();
    axes_->drawSolidRect({0, 1}, {kAxisLength, -1}, kAxis);
    axes_->drawSolidRect({-1, 0}, {1, kAxisHeight}, kAxis);
    for (float y : {30.f, 60.f, 90.f, 120.f, 150.f}) axes_->drawLine({0, y}, {kAxisLength, y}, kGrid, 2);
    addChild(axes_, 1); // over the bars
    for (int i = 0; i < kColumns; ++i) {
        auto& label = weekdays_[static_cast<std::size_t>(i)];
        label = chartLabel(24);
        label->setPosition(columnCentre(i), -18);
        addChild(label, 2);
    }
    return true;
}

// Heights are measured from base, which is 0 unless a value is negative. For {50, -20} the base is
// -30, so the bars are 80 * 142 / 80 = 142 and 10 * 142 / 80 = 17.75 high. The sums are done in
// long long so that values far apart cannot overflow an int. max equals base only when all values
// are 0; that case gives flat bars instead of a division by zero.
std::vector<float> UIChart::barHeights(const std::vector<int>& values) {
    if (values.empty()) return {};
    const long long max = *std::max_element(values.begin(), values.end());
    const long long low = std::min<long long>(0, *std::min_element(values.begin(), values.end()));
    const long long base = low < 0 ? low - 10 : 0;
    std::vector<float> heights;
    for (std::size_t i = 0; i < values.size() && i < kColumns; ++i)
        heights.push_back(max == base ? 0.f
                                      : static_cast<float>(static_cast<double>(values[i] - base) * kTallest /
                                                           static_cast<double>(max - base)));
    return heights;
}

void UIChart::setChartData(const std::vector<int>& values, int today) {
    // The short names, all at one size: narrowed together only if the widest would touch its neighbour.
    float widest = 0;
    for (int i = 0; i < kColumns; ++i) {
        pel::Label& label = *weekdays_[static_cast<std::size_t>(i)];
        label.setString(UTLanguage::getLocalizedString(HXGameData::shortWeekdayKeyOf(today - i)));
        widest = std::max(widest, label.getContentSize().width);
    }
    // A widest name of 80 scales all seven by 64 / 80 = 0.8; the 1 undoes the narrowing of an
    // earlier call.
    for (const auto& label : weekdays_) label->setScale(widest > kLabelRoom ? kLabelRoom / widest : 1);
    // The old layers leave the tree before their pointers are overwritten, or they would stay on
    // screen under the new ones. Both are null on the first call.
    if (bars_) bars_->removeFromParent();
    if (valueLayer_) valueLayer_->removeFromParent();
    values_.clear();
    bars_ = pel::DrawNode::create();
    valueLayer_ = pel::Node::create();
    const std::vector<float> heights = barHeights(values);
    // Runs over heights, not values, since barHeights stops at seven.
    for (std::size_t i = 0; i < heights.size(); ++i) {
        const float centre = columnCentre(static_cast<int>(i));
        bars_->drawPolygon({{centre - kBarWidth / 2, 0}, {centre + kBarWidth / 2, 0}, {centre + kBarWidth / 2, heights[i]},
                            {centre - kBarWidth / 2, heights[i]}},
                           kBar, 2, kBarEdge);
        pel::Ptr<pel::Label> value = chartLabel(22);
        value->setString(std::to_string(values[i]));
        value->setAnchorPoint({0.5f, 0}); // standing on the bar's top
        value->setPosition(centre, heights[i] + kValueGap);
        valueLayer_->addChild(value);
        values_.push_back(value);
    }
    addChild(bars_, 0);
    addChild(valueLayer_, 3);
    // Bars and values grow with the same action, so each number keeps its place on top of its bar.
    for (pel::Node* growing : {static_cast<pel::Node*>(bars_.get()), valueLayer_.get()}) {
        growing->setScaleY(0.1f);
        growing->runAction(pel::EaseSineInOut::create(pel::ScaleTo::create(kGrowSeconds, 1, 1)));
    }
}
