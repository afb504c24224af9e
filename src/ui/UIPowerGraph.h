#pragma once
// An employee's five qualities as a pentagon on a web of nested pentagons: loyalty straight up,
// then counter-clockwise agility, calculation, cooking and charm. A value of 20 sits at the centre
// and 100 on the rim; the filled shape grows out of the centre when it changes.

#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Node.h"

#include <array>

class HXEmployeeVO;

class UIPowerGraph : public pel::Node {
public:
    static constexpr float kRadius = 135;
    static constexpr int kLowest = 20, kHighest = 100;
    static constexpr float kGrowSeconds = 0.3f;
    static constexpr int kAxes = 5;

    static pel::Ptr<UIPowerGraph> create() { return pel::make<UIPowerGraph>(); }
    bool init() override;
    void setPower(const HXEmployeeVO* employee);

    // Where a value lies on an axis (0: loyalty, up), from the graph's centre.
    static pel::Vec2 pointOf(int axis, int value);
    pel::DrawNode* getShape() const { return shape_.get(); }
    pel::Label* getAxisLabel(int axis) const { return labels_[static_cast<std::size_t>(axis)].get(); }

private:
    pel::Ptr<pel::DrawNode> web_, shape_;
    std::array<pel::Ptr<pel::Label>, kAxes> labels_;
};
