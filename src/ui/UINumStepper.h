#pragma once
// A number between a minus and a plus button. Pressing a button steps at once and then every 0.1 s
// while it is held: by the step for the first 3 s, ten steps at a time after that and thirty after
// 6 s. Stepping keeps the number within [min, max]; setValue takes any number as it is.

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

#include <functional>
#include <memory>

class UINumStepper : public pel::Node {
public:
    static constexpr float kTickSeconds = 0.1f;
    static constexpr float kFastAfter = 3, kFastestAfter = 6;
    static constexpr int kFast = 10, kFastest = 30;
    static constexpr float kPressedScale = 1.2f;
    static constexpr const char* kTimerKey = "tick";

    static pel::Ptr<UINumStepper> create() { return pel::make<UINumStepper>(); }

    bool init() override;
    void setValue(int value);
    int getValue() const { return value_; }
    void setMax(int max) { max_ = max; }
    void setMin(int min) { min_ = min; }
    void setStep(int step) { step_ = step; }
    int getMax() const { return max_; }
    int getMin() const { return min_; }

    // Called with the new number after every step and setValue.
    std::function<void(int)> onValueChanged;

    pel::Sprite* getMinusButton() const { return minus_.get(); }
    pel::Sprite* getPlusButton() const { return plus_.get(); }
    pel::Label* getValueLabel() const { return label_.get(); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // The calls of its touch listener: a press on a button steps, lifting or cancelling stops.
    bool touchBegan(pel::Touch& touch);
    void touchMoved(pel::Touch& touch);
    void touchEnded(pel::Touch& touch);
    void touchCancelled(pel::Touch& touch);

private:
    pel::Sprite* buttonAt(pel::Vec2 world, bool minusFirst) const;
    void pressedChanged();
    void stepOnce();
    void show();

    int max_ = 10, min_ = 0, value_ = 1, step_ = 1;
    pel::Ptr<pel::Label> label_;
    pel::Ptr<pel::Sprite> minus_, plus_, background_;
    pel::Sprite* pressed_ = nullptr; // minus_, plus_ or none
    float heldTime_ = 0;
    std::shared_ptr<pel::TouchListener> listener_;
};
