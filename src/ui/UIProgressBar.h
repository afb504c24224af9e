#pragma once
// The progress bar over a stove or a counter while the player cooks or takes the money by hand: a
// green fill over yellow that grows with the job's time.

#include "ui/UIOnSyncSceneBase.h"

#include "app/UIProgressData.h"
#include "engine/Sprite.h"

class UIProgressBar : public UIOnSyncSceneBase {
public:
    static constexpr float kOffset = 123, kFillWidth = 60;

    static pel::Ptr<UIProgressBar> create() { return pel::make<UIProgressBar>(); }
    bool init() override;

    // Takes over the job's times and follows its piece.
    void setProgressData(const UIProgressData& data);
    // Follows the piece and, while the job runs, adds the frame time. The width is not capped: the
    // piece hides its bar when the job ends.
    void step(float dt) override;
    float getFillWidth() const { return kFillWidth * fill_->getScaleX(); }

private:
    void showFill();

    pel::Ptr<pel::Sprite> fill_;
    float elapsed_ = 0, duration_ = 0;
    bool running_ = false;
};
