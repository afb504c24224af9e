#pragma once
// The pieces the game's panels are built of: brown captions, buttons with a caption on them,
// pictures fitted into a box and the coin-and-number price line.

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <string>

namespace uikit {

inline constexpr const char* kFont = "font.ttf";
inline constexpr pel::Color4B kBrown{149, 77, 20, 255};
inline constexpr pel::Color4B kDarkBrown{92, 50, 24, 255};
inline constexpr pel::Color4B kWhite{255, 255, 255, 255};

// A label of `text` (already localised) anchored at `anchor`, at `at`, added to `parent`.
pel::Ptr<pel::Label> addLabel(pel::Node& parent, const std::string& text, float size, pel::Vec2 at,
                              pel::Vec2 anchor = {0.5f, 0.5f}, pel::Color4B color = kDarkBrown);
// A white label with a brown outline, for texts on buttons and coloured plates.
pel::Ptr<pel::Label> addOutlined(pel::Node& parent, const std::string& text, float size, pel::Vec2 at,
                                 pel::Vec2 anchor = {0.5f, 0.5f});
// A button centred at `at` with the localised caption of `captionKey` (none when empty) written
// across it; `scale` shrinks the whole button, its caption drawn at `captionSize` after scaling.
pel::Ptr<pel::Button> addButton(pel::Node& parent, const std::string& normal, const std::string& pressed,
                                const std::string& disabled, pel::Button::Callback callback, pel::Vec2 at,
                                const std::string& captionKey = {}, float scale = 1, float captionSize = 24);
// The caption written across a button by addButton, or nullptr.
pel::Label* captionOf(const pel::Button& button);
// The light card behind a row or a card of a list, `size` with its top-left corner at `topLeft`;
// nullptr when the interface sheet lacks it.
pel::Ptr<pel::Scale9Sprite> addCard(pel::Node& parent, pel::Size size, pel::Vec2 topLeft = {});
// A picture of `frame` centred at `at`, scaled to fit a `box` × `box` square.
pel::Ptr<pel::Sprite> addPicture(pel::Node& parent, const std::string& frame, pel::Vec2 at, float box);
// A coin icon with the price to its right, the icon's left edge at `at`; the label is returned, and
// the icon through `coin` when it is given.
pel::Ptr<pel::Label> addPrice(pel::Node& parent, int price, pel::Vec2 at, float size = 24, pel::Ptr<pel::Sprite>* coin = nullptr);
// Shrinks a label sideways to at most `width`.
void fitWidth(pel::Label& label, float width);

} // namespace uikit
