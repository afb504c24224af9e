#pragma once
// The dialogue panel: one spoken line with the speaker's portrait and name. A story line is left
// only through its answers — one to three option buttons, or "next" when it has none — and each
// line gives at most one answer: "N_UI_JUQING_CHOSEN" with the option's id, or "N_UI_JUQING_NEXT".
// A staff line is simply closed. A line still open when the day changes goes without an answer.
// While a line waits on the screen the game time stands, so a slow reader loses nothing to the clock.

#include "app/HXChatVO.h"
#include "ui/UIPanelBase.h"

#include "engine/EventDispatcher.h"

#include <string>
#include <utility>
#include <vector>

class HXRestaurant;

class UIChat : public UIPanelBase {
public:
    static constexpr float kWidth = 588, kHeight = 360;
    static constexpr float kNextY = -288, kChoiceY = -294, kChoiceCaptionY = -289;
    static constexpr float kTextSize = 26;

    // `restaurant`: whose game time the line holds while it shows; none for a line shown alone.
    explicit UIChat(HXRestaurant* restaurant) : timeHolder_(restaurant) {}
    static pel::Ptr<UIChat> create(HXRestaurant* restaurant) { return pel::makeWith<UIChat>(restaurant); }

    bool init() override;
    void showJuqingSay(const HXChatVO& line);
    void showEmployeeSay(const HXChatVO& line);
    void showSay(int headId, const std::string& name, const std::string& content);
    void withOptions(const std::vector<std::pair<int32_t, std::string>>& options);

    void onNextClick(pel::Node* sender);
    void onChoiceClick(pel::Node* sender);
    void addChoiceTf(const std::string& label, float x);
    void onTodayChanged(const pel::EventData& event);

    void onEnter() override;
    void onExit() override;
    void preCloseMe(bool animated) override;

    pel::Label* getNameLabel() const { return name_.get(); }
    pel::Node* getNamePlate() const { return namePlate_.get(); }
    pel::Label* getContentLabel() const { return content_.get(); }
    pel::Sprite* getPortrait() const { return portrait_.get(); }
    // The answer buttons shown: the option buttons left to right, or the one "next" / closing button.
    const std::vector<pel::Ptr<pel::Button>>& getAnswerButtons() const { return answers_; }
    const std::vector<pel::Ptr<pel::Label>>& getChoiceCaptions() const { return captions_; }

private:
    // Holds the game time for this line, or lets it go.
    void holdTime(bool hold);
    pel::Ptr<pel::Button> addAnswerButton(const std::string& normal, const std::string& pressed, float x, float y,
                                          pel::Button::Callback onClick);

    pel::Ptr<pel::Label> name_, content_;
    pel::Ptr<pel::Scale9Sprite> namePlate_;
    pel::Ptr<pel::Sprite> portrait_;
    HXRestaurant* const timeHolder_;
    pel::Subscription todayChanged_;
    std::vector<pel::Ptr<pel::Button>> answers_;
    std::vector<pel::Ptr<pel::Label>> captions_;
};
