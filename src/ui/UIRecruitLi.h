#pragma once
// One candidate of the talent market as a card: head, name, asked salary, the job and skills, and
// the introduction. A tap on the card asks whether to hire the candidate.

#include "ui/UIRefs.h"

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Node.h"

class HXEmployeeVO;

class UIRecruitLi : public pel::Node {
public:
    static constexpr float kWidth = 560, kHeight = 260;

    explicit UIRecruitLi(const UIPanelRefs& ui) : ui_(ui) {}
    static pel::Ptr<UIRecruitLi> create(const UIPanelRefs& ui, HXEmployeeVO* vo) { return pel::makeWith<UIRecruitLi>(ui, vo); }
    using pel::Node::init;
    bool init(HXEmployeeVO* vo);
    void setVO(HXEmployeeVO* vo);
    void onSelectClick(pel::Node* sender);
    void onConfirmRecruit(bool yes);

    HXEmployeeVO* getVO() const { return vo_; }
    pel::Button* getCardButton() const { return card_.get(); }
    pel::Label* getJobLabel() const { return job_.get(); }
    pel::Label* getSkillsLabel() const { return skills_.get(); }

private:
    const UIPanelRefs ui_;
    HXEmployeeVO* vo_ = nullptr;
    pel::Ptr<pel::Button> card_;
    pel::Ptr<pel::Node> head_;
    pel::Ptr<pel::Label> name_, salary_, job_, skills_, intro_;
};
