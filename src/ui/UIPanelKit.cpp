/*
 * Builds the labels, buttons, cards and pictures that panels are made of. The add functions create
 * a node, place it in the parent's coordinates, attach it and return it, so the caller may keep or
 * ignore the result. Labels go in at z-order 2, above buttons and pictures at 1.
 */
#include "ui/UIPanelKit.h"

#include "app/UTLanguage.h"

#include "engine/Scale9Sprite.h"

#include <algorithm>

namespace uikit {

namespace {
// Lets captionOf find the caption among a button's children.
constexpr int kCaptionTag = 77;
}

pel::Ptr<pel::Label> addLabel(pel::Node& parent, const std::string& text, float size, pel::Vec2 at, pel::Vec2 anchor,
                              pel::Color4B color) {
    pel::Ptr<pel::Label> label = pel::Label::create(text, kFont, size);
    label->setTextColor(color);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    parent.addChild(label, 2);
    return label;
}

pel::Ptr<pel::Label> addOutlined(pel::Node& parent, const std::string& text, float size, pel::Vec2 at,
                                 pel::Vec2 anchor) {
    pel::Ptr<pel::Label> label = addLabel(parent, text, size, at, anchor, kWhite);
    label->enableOutline(kBrown, 2);
    return label;
}

pel::Ptr<pel::Button> addButton(pel::Node& parent, const std::string& normal, const std::string& pressed,
                                const std::string& disabled, pel::Button::Callback callback, pel::Vec2 at,
                                const std::string& captionKey, float scale, float captionSize) {
    pel::Ptr<pel::Button> button = pel::Button::create(normal, pressed, disabled, std::move(callback));
    if (!button) return nullptr;
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(at);
    button->setScale(scale);
    parent.addChild(button, 1);
    if (!captionKey.empty()) {
        const pel::Size size = button->getContentSize();
        // The caption is a child and scales with the button, so its sizes are divided by `scale`:
        // 28 at 0.7 is created at 40 and appears as 28.
        pel::Ptr<pel::Label> caption = pel::Label::create(UTLanguage::getLocalizedString(captionKey), kFont,
                                                          captionSize / scale);
        caption->setTextColor(kWhite);
        caption->enableOutline(kBrown, 2 / scale);
        caption->setAnchorPoint({0.5f, 0.5f});
        caption->setPosition(size.width / 2, size.height / 2);
        // Leaves 8 on each side, measured in the parent's units, whatever the button's scale.
        fitWidth(*caption, size.width - 16 / scale);
        button->addChild(caption, 1, kCaptionTag);
    }
    return button;
}

pel::Label* captionOf(const pel::Button& button) {
    // Null when the button was made with an empty captionKey.
    return dynamic_cast<pel::Label*>(button.getChildByTag(kCaptionTag));
}

pel::Ptr<pel::Scale9Sprite> addCard(pel::Node& parent, pel::Size size, pel::Vec2 topLeft) {
    auto card = pel::Scale9Sprite::create("zxBuyLiBg", {15, 15, 2, 2}, size);
    if (!card) return nullptr;
    card->setAnchorPoint({0, 1});
    card->setPosition(topLeft);
    parent.addChild(card);
    return card;
}

pel::Ptr<pel::Sprite> addPicture(pel::Node& parent, const std::string& frame, pel::Vec2 at, float box) {
    pel::Ptr<pel::Sprite> picture = pel::Sprite::create(frame);
    if (!picture) picture = pel::Sprite::create(); // a missing picture leaves a gap, not a hole in the panel
    picture->setAnchorPoint({0.5f, 0.5f});
    picture->setPosition(at);
    const pel::Size size = picture->getContentSize();
    const float longest = std::max(size.width, size.height);
    // Scales the longer side to `box` and keeps the proportions: 66 by 44 in a box of 33 becomes
    // 33 by 22. A picture of size 0 is skipped to avoid dividing by it.
    if (longest > 0) picture->setScale(box / longest);
    parent.addChild(picture, 1);
    return picture;
}

pel::Ptr<pel::Label> addPrice(pel::Node& parent, int price, pel::Vec2 at, float size, pel::Ptr<pel::Sprite>* coin) {
    // At x -50 and size 30 the coin is centred at -35 and the text starts at -11.
    pel::Ptr<pel::Sprite> icon = addPicture(parent, "coinIcon", {at.x + size / 2, at.y}, size * 1.1f);
    if (coin) *coin = icon;
    return addLabel(parent, std::to_string(price), size, {at.x + size * 1.3f, at.y}, {0, 0.5f});
}

void fitWidth(pel::Label& label, float width) {
    // Measured against the text's own width, so fitting a label again never shrinks it further.
    const float w = label.getContentSize().width;
    // Replaces any scale the label had: 250 in a width of 200 gets 0.8, and text already narrow
    // enough goes back to 1.
    label.setScale(w > width && w > 0 ? width / w : 1);
}

} // namespace uikit
