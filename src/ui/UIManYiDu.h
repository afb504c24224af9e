#pragma once
// A customer's patience bar over its head: a green fill over red, growing from the left. It follows
// its customer like every other overlay item, at the default height.

#include "ui/UIOnSyncSceneBase.h"

#include "engine/Sprite.h"

class UIManYiDu : public UIOnSyncSceneBase {
public:
    static constexpr float kFillWidth = 60;

    static pel::Ptr<UIManYiDu> create() { return pel::make<UIManYiDu>(); }
    bool init() override;

    // The filled part: that fraction of the full width (a / b for two numbers).
    void setBar(float fraction);
    void setBar(float a, float b) { setBar(b > 0 ? a / b : 0); }
    float getFillWidth() const { return kFillWidth * fill_->getScaleX(); }

private:
    pel::Ptr<pel::Sprite> fill_;
};
