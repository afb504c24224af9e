#pragma once
// The message box (one OK button) and the confirmation box ("yes" and "no"). A confirmation answers
// its callback exactly once: true for "yes", false for "no" or the close button; presses after the
// box has begun to close are ignored. The HUD counts open boxes through the closing handler.

#include "ui/UIPanelBase.h"

#include <functional>
#include <string>

class UIAlert : public UIPanelBase {
public:
    static constexpr float kWidth = 588, kHeight = 360;
    static constexpr float kButtonY = -226;
    static constexpr float kYesX = -183, kNoX = 90;

    using Answer = std::function<void(bool yes)>;

    static pel::Ptr<UIAlert> create() { return pel::make<UIAlert>(); }

    bool init() override;
    void showAlert(const std::string& text);
    void showConfirm(const std::string& text, Answer callback);

    void onYesBtnClick(pel::Node* sender);
    void closeBtnClick(pel::Node* sender) override;
    void preCloseMe(bool animated) override;

    // Called once when the box begins to close (the HUD: one alert fewer is open).
    void setOnClosing(std::function<void()> handler) { onClosing_ = std::move(handler); }

    pel::Label* getMessageLabel() const { return message_.get(); }
    pel::Button* getYesButton() const { return yes_.get(); }
    pel::Button* getNoButton() const { return no_.get(); }

private:
    void showMessage(const std::string& title, const std::string& text);

    pel::Ptr<pel::Label> message_;
    pel::Ptr<pel::Button> yes_, no_; // the message box's OK button is its yes button
    Answer callback_;
    std::function<void()> onClosing_;
};
