#pragma once
// A floating notice: a line of text that pops up at 70 % of the screen height and drifts up for
// 3.5 s, then goes. Notices on screen together stack 25 px apart through one shared offset, each
// later one lower; the offset comes back as they go.

#include "engine/Label.h"
#include "engine/Node.h"

#include <string>

class UIAlertLabel : public pel::Node {
public:
    static constexpr float kStackStep = 25;
    static constexpr float kPopSeconds = 0.3f, kRiseSeconds = 3.5f;
    static constexpr float kFontSize = 24;

    static pel::Ptr<UIAlertLabel> create() { return pel::make<UIAlertLabel>(); }
    ~UIAlertLabel() override;

    bool init() override;
    void showAlert(const std::string& text);
    // Gives back this notice's place in the stack and removes it.
    void closeMe();

    pel::Label* getLabel() const { return label_.get(); }
    // The offset of the next notice from 70 % of the screen height (0 when none is on screen).
    static float stackingOffset();

private:
    void leaveStack();

    pel::Ptr<pel::Label> label_;
    bool inStack_ = false;
};
