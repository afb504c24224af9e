/*
 * Follows one touch across a menu's items and runs the callback of the item it is released on.
 * Menu listens for touches between onEnter and onExit; touchBegan picks an item, touchMoved passes
 * the selection along, and touchEnded activates the item still under the touch. Items hold enabled
 * and selected flags, and a change of either calls updateLook, which derives the whole look from
 * them.
 */
#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/NodeTouch.h"

namespace pel {

// ---- MenuItem

bool MenuItem::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void MenuItem::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // A disabled item cannot stay selected, so enabling it again shows its normal look.
    if (!enabled) selected_ = false;
    updateLook();
}

void MenuItem::select() {
    if (!enabled_ || selected_) return;
    selected_ = true;
    updateLook();
}

void MenuItem::unselect() {
    if (!selected_) return;
    selected_ = false;
    updateLook();
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may take this item out of its menu; the extra reference keeps the object alive
    // until the call returns.
    auto keepAlive = shared_from_this();
    Callback callback = callback_; // the callback may replace itself
    callback(this);
}

bool MenuItem::hitTest(Vec2 world) const {
    const Size s = getContentSize();
    // In the item's own space its box starts at (0, 0), wherever the item stands in the world.
    return Rect(0, 0, s.width, s.height).containsPoint(convertToNodeSpace(world));
}

// ---- MenuItemImage

bool MenuItemImage::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                         Callback callback) {
    MenuItem::init();
    picture_ = Sprite::create();
    addChild(picture_);
    setCallback(std::move(callback));
    setFrames(normal, pressed, disabled);
    return true;
}

void MenuItemImage::setFrames(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    normal_ = normal;
    // An empty pressed_ tells updateLook there is no separate picture, so the item drops by
    // kPressedDrop instead.
    pressed_ = pressed == normal ? std::string() : pressed;
    disabled_ = disabled;
    // The normal frame is shown before the size is read, so the touch area does not follow the
    // pressed or disabled picture.
    picture_->setDisplayFrame(normal_);
    setContentSize(picture_->getContentSize());
    updateLook();
}

void MenuItemImage::updateLook() {
    const Size s = getContentSize();
    // Position, colour and frame all start from the normal look, so leaving the pressed or
    // disabled state needs no undoing.
    Vec2 at{s.width / 2, s.height / 2};
    Color3B colour;
    std::string frame = normal_;
    if (!isEnabled()) {
        if (disabled_.empty()) colour = kGreyed;
        else frame = disabled_;
    } else if (isSelected()) {
        if (pressed_.empty()) at.y -= kPressedDrop;
        else frame = pressed_;
    }
    if (frame != picture_->displayFrameName()) picture_->setDisplayFrame(frame);
    picture_->setPosition(at);
    picture_->setColor(colour);
}

// ---- MenuItemLabel

bool MenuItemLabel::init(Ptr<Label> label, Callback callback) {
    if (!label) return false;
    MenuItem::init();
    label_ = std::move(label);
    label_->setAnchorPoint({0.5f, 0.5f});
    addChild(label_);
    setCallback(std::move(callback));
    fit();
    return true;
}

void MenuItemLabel::setString(const std::string& text) {
    label_->setString(text);
    fit();
}

void MenuItemLabel::fit() {
    // The size comes first because updateLook centres the label on it: 120 by 40 puts the label at
    // (60, 20). Scaling the pressed label leaves this size, and so the touch area, unchanged.
    setContentSize(label_->getContentSize());
    updateLook();
}

void MenuItemLabel::updateLook() {
    const Size s = getContentSize();
    label_->setPosition(s.width / 2, s.height / 2);
    label_->setScale(isSelected() ? kPressedScale : 1.0f);
    label_->setColor(isEnabled() ? Color3B{} : MenuItemImage::kGreyed);
}

// ---- Menu

bool Menu::init(std::vector<Ptr<MenuItem>> items) {
    listener_ = nodeTouchListener(*this);
    for (auto& item : items) addItem(std::move(item));
    return true;
}

MenuItem* Menu::itemAt(Vec2 world) const {
    const auto& children = getChildren();
    // Going from the last child to the first lets the later one win where items overlap. Children
    // that are not menu items are skipped.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->hitTest(world)) return item;
    }
    return nullptr;
}

void Menu::onEnter() {
    Node::onEnter();
    Director::get().events().addTouchListener(listener_, this);
}

void Menu::onExit() {
    Director::get().events().removeTouchListener(listener_.get());
    // Clears the selection, so a menu left in mid-touch does not come back with a pressed item.
    forgetTouch();
    Node::onExit();
}

bool Menu::touchBegan(Touch& touch) {
    // While one touch is tracked, a second is refused.
    if (!enabled_ || tracking_ || !isRunning()) return false;
    MenuItem* item = itemAt(touch.location);
    if (!item) return false;
    tracking_ = true;
    held_ = ptrOf(item);
    item->select();
    return true;
}

void Menu::touchMoved(Touch& touch) {
    if (!tracking_) return;
    MenuItem* item = itemAt(touch.location);
    auto held = held_.lock();
    // Also covers a touch moving over empty space, where both pointers are null.
    if (item == held.get()) return;
    if (held) held->unselect();
    held_.reset();
    if (item) {
        held_ = ptrOf(item);
        item->select();
    }
}

void Menu::touchEnded(Touch& touch) {
    if (!tracking_) return;
    auto held = held_.lock();
    // The touch is forgotten before the callback runs, so the callback finds the menu ready for a
    // new one; the local pointer keeps the item alive. The item must still belong to this menu and
    // be hit, visible and enabled.
    forgetTouch();
    if (held && held->getParent() == this && itemAt(touch.location) == held.get()) held->activate();
}

void Menu::touchCancelled(Touch&) { forgetTouch(); }

void Menu::forgetTouch() {
    tracking_ = false;
    if (auto held = held_.lock()) held->unselect();
    held_.reset();
}

} // namespace pel
