/*
 * Shows a job's elapsed time as a share of its duration by scaling the fill sideways.
 */
#include "ui/UIProgressBar.h"

#include "world/HXStaticItem.h"

bool UIProgressBar::init() {
    if (!pel::Node::init()) return false;
    setOffset(kOffset);
    fill_ = addBar("progressBorder", "progressYellow", kFillWidth);
    showFill();
    return true;
}

void UIProgressBar::setProgressData(const UIProgressData& data) {
    elapsed_ = data.elapsed;
    duration_ = data.duration;
    running_ = data.running;
    follow(data.target);
    showFill();
}

void UIProgressBar::step(float dt) {
    UIOnSyncSceneBase::step(dt);
    if (!running_) return;
    elapsed_ += dt;
    showFill();
}

// With no duration the bar is empty, which avoids dividing by zero; 3 of 12 gives 0.25.
void UIProgressBar::showFill() { fill_->setScaleX(duration_ > 0 ? elapsed_ / duration_ : 0); }
