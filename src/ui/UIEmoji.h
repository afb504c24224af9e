#pragma once
// An emoji over a character: a single picture, or an animation of up to three frames, that pops up
// (and, unless it stays, floats up, fades and goes by itself).

#include "ui/UIOnSyncSceneBase.h"

#include "engine/Sprite.h"

#include <functional>
#include <string>

class UIEmoji : public UIOnSyncSceneBase {
public:
    static constexpr float kFrameSeconds = 0.3f;
    static constexpr int kRiseTag = 1;

    static pel::Ptr<UIEmoji> create() { return pel::make<UIEmoji>(); }
    bool init() override;

    // The picture `name`.
    void playFrame(const std::string& name);
    // The frames name+"1", "2", "3" that exist, 0.3 s each, round after round.
    void playAnim(const std::string& name);
    // The entrance: grows from 0.6 to 1.2 in 0.5 s while the picture rises. With autoRemove the
    // picture fades, and a second after growing `onGone` runs (the overlay takes the emoji away).
    void flyIn(bool autoRemove);
    void setOnGone(std::function<void()> onGone) { onGone_ = std::move(onGone); }

    pel::Sprite* getPicture() const { return picture_.get(); }

private:
    void replacePicture(const std::string& frame);

    pel::Ptr<pel::Sprite> picture_;
    std::function<void()> onGone_;
};
