/*
 * Draws five of an employee's values as a filled shape over a fixed web. init draws the web and
 * places five empty labels once; setPower then redraws the shape, rewrites the labels and restarts
 * the growth. Web corners, shape corners and labels all get their place from onAxis, so they stay
 * lined up.
 */
#include "ui/UIPowerGraph.h"

#include "app/UTLanguage.h"
#include "state/HXEmployeeVO.h"
#include "ui/UIIconBubbleHelper.h"
#include "ui/UIPanelKit.h"

#include "engine/Actions.h"

#include <algorithm>
#include <cmath>

namespace {

// Index is the axis number, so setPower must list its values in this same order.
constexpr const char* kAxisNames[UIPowerGraph::kAxes] = {"向心力", "敏捷", "计算", "厨艺", "魅力"};
constexpr pel::Color4B kWeb{149, 77, 20, 120};
constexpr pel::Color4B kFill{80, 200, 70, 170};
constexpr pel::Color4B kEdge{40, 140, 40, 255};
constexpr float kLabelGap = 34;
constexpr int kWebRings = 4;

// Axis 0 points straight up, at (0, distance), and each further axis turns 72 degrees.
pel::Vec2 onAxis(int axis, float distance) {
    const float angle = static_cast<float>(M_PI / 2 + axis * 2 * M_PI / UIPowerGraph::kAxes); // counter-clockwise
    return {distance * std::cos(angle), distance * std::sin(angle)};
}

} // namespace

bool UIPowerGraph::init() {
    if (!pel::Node::init()) return false;
    web_ = pel::DrawNode::create();
    shape_ = pel::DrawNode::create();
    addChild(web_);
    addChild(shape_, 1);
    for (int ring = 1; ring <= kWebRings; ++ring) {
        std::vector<pel::Vec2> corners;
        for (int a = 0; a < kAxes; ++a) corners.push_back(onAxis(a, kRadius * ring / kWebRings));
        web_->drawPolygon(corners, {0, 0, 0, 0}, 1, kWeb);
    }
    for (int a = 0; a < kAxes; ++a) {
        web_->drawLine({0, 0}, onAxis(a, kRadius), kWeb, 1);
        labels_[static_cast<std::size_t>(a)] =
            uikit::addLabel(*this, "", 22, onAxis(a, kRadius + kLabelGap), {0.5f, 0.5f}, uikit::kDarkBrown);
    }
    return true;
}

// Loyalty can fall below 20 (an unpaid employee's reaches 0): it stays at the centre rather than
// crossing to the far side of the web.
pel::Vec2 UIPowerGraph::pointOf(int axis, int value) {
    // A value of 60 gives 40 / 80 * 135 = 67.5, half the radius. The cast to float keeps the
    // division from being cut to 0.
    const int v = std::clamp(value, kLowest, kHighest);
    return onAxis(axis, static_cast<float>(v - kLowest) / (kHighest - kLowest) * kRadius);
}

void UIPowerGraph::setPower(const HXEmployeeVO* employee) {
    if (!employee) return;
    const int values[kAxes] = {employee->xiangxinli, employee->minjie, employee->jisuan, employee->chuyi,
                               employee->meili};
    shape_->clear();
    for (int a = 0; a < kAxes; ++a) {
        // The modulo joins axis 4 back to axis 0 and closes the outline.
        const pel::Vec2 from = pointOf(a, values[a]), to = pointOf((a + 1) % kAxes, values[(a + 1) % kAxes]);
        shape_->drawPolygon({{0, 0}, from, to}, kFill);
        shape_->drawLine(from, to, kEdge, 2);
        // The label shows the raw value, even where the shape's corner is clamped.
        labels_[static_cast<std::size_t>(a)]->setString(UTLanguage::getLocalizedString(kAxisNames[a]) + "\n" +
                                                         std::to_string(values[a]));
    }
    UIIconBubbleHelper::castOrRemove(labels_[0].get(), employee->xiangxinli < HXEmployeeVO::kQuitBelow);
    // A growth still running from an earlier call would compete with the new one over the scale.
    shape_->stopAllActions();
    shape_->setScale(0.1f);
    shape_->runAction(pel::ScaleTo::create(kGrowSeconds, 1));
}
