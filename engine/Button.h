#pragma once
// A button: a picture item that takes its own touches (with scene-graph priority, so the button drawn on
// top is asked first). It claims a touch that begins on it while it is enabled and visible, and swallows
// it; it shows its pressed look while the finger is on it, and calls its callback when the finger is lifted
// on it. Lifting elsewhere, a cancelled touch, or disabling it while held calls nothing.

#include "engine/Menu.h"

namespace pel {

class Button : public MenuItemImage {
public:
    static Ptr<Button> create(const std::string& normal, const std::string& pressed = {},
                              const std::string& disabled = {}, Callback callback = {}) {
        return make<Button>(normal, pressed, disabled, std::move(callback));
    }

    using MenuItemImage::init;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled, Callback callback);

    // Whether a claimed touch is held on the button.
    bool isPressed() const { return isSelected(); }

    void onEnter() override;
    void onExit() override;

    bool touchBegan(Touch& touch);
    void touchMoved(Touch& touch);
    void touchEnded(Touch& touch);
    void touchCancelled(Touch& touch);

private:
    std::shared_ptr<TouchListener> listener_;
    bool tracking_ = false;
};

} // namespace pel
