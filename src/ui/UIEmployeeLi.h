#pragma once
// One row of the staff list: head, qualities, name, salary, job, a loyalty bar and the button that
// opens the employee's page. The row hangs below its origin, kWidth × kHeight.

#include "engine/Button.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Node.h"

#include <functional>

class HXEmployeeVO;

class UIEmployeeLi : public pel::Node {
public:
    static constexpr float kWidth = 560, kHeight = 120;
    static constexpr float kBarWidth = 120;

    using Select = std::function<void(HXEmployeeVO*)>;
    static pel::Ptr<UIEmployeeLi> create(HXEmployeeVO* vo, Select onSelect) {
        return pel::make<UIEmployeeLi>(vo, std::move(onSelect));
    }

    using pel::Node::init;
    bool init(HXEmployeeVO* vo, Select onSelect);
    void setVO(HXEmployeeVO* vo);
    // The four skills on `label`, at `size` or, when that runs wider than `width`, on two lines.
    static void showSkills(pel::Label& label, const HXEmployeeVO& vo, float size, float width);
    void onSelectClick(pel::Node* sender);

    HXEmployeeVO* getVO() const { return vo_; }
    pel::Button* getManageButton() const { return manage_.get(); }
    pel::Label* getAttributeLabel() const { return attributes_.get(); }
    pel::Label* getJobLabel() const { return job_.get(); }
    // The share of the loyalty bar that is filled, 0..1.
    float getLoyaltyShare() const { return loyaltyShare_; }

private:
    HXEmployeeVO* vo_ = nullptr;
    Select onSelect_;
    pel::Ptr<pel::Node> head_;
    pel::Ptr<pel::Label> attributes_, name_, salary_, job_;
    pel::Ptr<pel::DrawNode> loyalty_;
    pel::Ptr<pel::Button> manage_;
    float loyaltyShare_ = 0;
};
