#pragma once
// Menus and menu items: tappable pictures and captions grouped under one touch listener.
//
// A menu item shows a normal, a pressed and a disabled look and calls its callback when activated. The
// menu claims (and swallows) a touch that begins on an enabled, visible item; the item under the finger
// shows its pressed look while held, and lifting the finger on it activates it. Lifting it elsewhere, or a
// cancelled touch, activates nothing. Menus take touches with scene-graph priority: the one drawn on top
// is asked first.

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pel {

class MenuItem : public Node {
public:
    // `sender` is the item (or button) that was activated.
    using Callback = std::function<void(Node* sender)>;

    bool init() override;

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    // The pressed look on and off.
    void select();
    void unselect();
    // Calls the callback when the item is enabled. The callback may remove or release the item.
    void activate();

    // Whether a world point lies in the item's content box.
    bool hitTest(Vec2 world) const;

protected:
    // Shows the look for the current enabled and selected state.
    virtual void updateLook() {}

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// A picture item. Without a pressed frame of its own (or with the normal frame again) the pressed look is
// the normal frame 5 units lower; without a disabled frame the disabled look is the normal frame greyed.
class MenuItemImage : public MenuItem {
public:
    static constexpr float kPressedDrop = 5;
    static constexpr Color3B kGreyed{128, 128, 128};

    static Ptr<MenuItemImage> create(const std::string& normal, const std::string& pressed = {},
                                     const std::string& disabled = {}, Callback callback = {}) {
        return make<MenuItemImage>(normal, pressed, disabled, std::move(callback));
    }

    using MenuItem::init;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled, Callback callback);

    void setFrames(const std::string& normal, const std::string& pressed = {}, const std::string& disabled = {});
    // The picture child that shows the current look.
    Sprite* picture() const { return picture_.get(); }

protected:
    void updateLook() override;

private:
    Ptr<Sprite> picture_;
    std::string normal_, pressed_, disabled_;
};

// A caption item: its label grows a little while pressed and greys out while disabled.
class MenuItemLabel : public MenuItem {
public:
    static constexpr float kPressedScale = 1.2f;

    static Ptr<MenuItemLabel> create(Ptr<Label> label, Callback callback = {}) {
        return make<MenuItemLabel>(std::move(label), std::move(callback));
    }

    using MenuItem::init;
    bool init(Ptr<Label> label, Callback callback);

    Label* getLabel() const { return label_.get(); }
    // Changes the caption and fits the item to it.
    void setString(const std::string& text);

protected:
    void updateLook() override;

private:
    void fit();
    Ptr<Label> label_;
};

class Menu : public Node {
public:
    static Ptr<Menu> create(std::vector<Ptr<MenuItem>> items = {}) { return make<Menu>(std::move(items)); }

    using Node::init;
    bool init(std::vector<Ptr<MenuItem>> items);

    void addItem(Ptr<MenuItem> item, int zOrder = 0, int tag = kNoTag) { addChild(std::move(item), zOrder, tag); }
    // A disabled menu claims no touch; its items keep their own enabled flags.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The topmost enabled, visible item under a world point, or nullptr.
    MenuItem* itemAt(Vec2 world) const;

    void onEnter() override;
    void onExit() override;

    bool touchBegan(Touch& touch);
    void touchMoved(Touch& touch);
    void touchEnded(Touch& touch);
    void touchCancelled(Touch& touch);

private:
    void forgetTouch();

    std::shared_ptr<TouchListener> listener_;
    Weak<MenuItem> held_; // the item under the finger of the claimed touch
    bool tracking_ = false;
    bool enabled_ = true;
};

} // namespace pel
