#pragma once
// The overlay over the restaurant world, part of the tile map above its objects, so it scrolls and
// zooms with them: patience bars, emojis, speech bubbles and progress bars that follow their
// characters and pieces, the popularity tokens paying customers drop for the player to collect, and
// the guide's square. Game objects never call it: they post events, and it keeps one item per
// target, from its first show event to its hide event (or the target's end). Tokens, speech bubbles
// and the guide's words keep a size that reads on a phone however far the map is zoomed out.

#include "scene/HXSceneOverlay.h"

#include "engine/EventData.h"
#include "engine/EventDispatcher.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

#include <map>
#include <memory>
#include <vector>

class HXRestaurant;
class HXSceneHud;
class UIEmoji;
class UIGuideSquare;
class UIHeadChat;
class UIManYiDu;
class UIProgressBar;

class UISyncScene : public HXSceneOverlay {
public:
    // Drawing order inside the overlay; the guide square's is also its tag.
    static constexpr int kManYiDuZ = 0, kProgressZ = 1, kEmojiZ = 2, kHeadChatZ = 3, kTokenZ = 4, kGuideZ = 5;
    // Tokens shown at once; further drops are only counted.
    static constexpr int kShownTokens = 6;

    // `restaurant`: whose game time stands while the guide's square shows; none for an overlay alone.
    explicit UISyncScene(HXRestaurant* restaurant) : restaurant_(restaurant) {}
    static pel::Ptr<UISyncScene> create(HXRestaurant* restaurant) { return pel::makeWith<UISyncScene>(restaurant); }
    ~UISyncScene() override;
    bool init() override;

    void setHud(HXSceneHud* hud) override;
    void pickupAllRenqi() override;
    void showGuideSquare(pel::Rect rect, const std::string& text) override;
    void hideGuideSquare() override;
    void clearAll() override;

    // A token dropped at `at` (map coordinates).
    void dropRenqi(pel::Vec2 at);
    void pickupRenqi(pel::Sprite* token);
    int getDropCount() const override { return dropCount_; }
    const std::vector<pel::Ptr<pel::Sprite>>& getShownTokens() const { return tokens_; }

    // The item of a target, or nullptr.
    UIManYiDu* getManYiDu(const void* customer) const;
    UIEmoji* getEmoji(const void* character) const;
    UIHeadChat* getHeadChat(const void* character) const;
    UIProgressBar* getProgressBar(const void* piece) const;
    UIGuideSquare* getGuideSquare() const { return guideSquare_.get(); }
    std::size_t itemCount() const;

    void update(float dt) override;

private:
    template <class Item> using Items = std::map<const void*, pel::Ptr<Item>>;
    template <class Item> Item& itemFor(Items<Item>& items, const void* key, int z);
    template <class Item> void removeItem(Items<Item>& items, const void* key);
    void onManYiDuHide(const pel::EventData& event);
    void onEmojiHide(const pel::EventData& event);
    void onHeadChatHide(const pel::EventData& event);
    void onProgressHide(const pel::EventData& event);
    void onDropRenqi(const pel::EventData& event);
    // The game time stops while the guide's square asks for a tap.
    void pauseGameTime(bool paused);
    template <class Item> static Item* find(const Items<Item>& items, const void* key);

    void onManYiDuShow(const pel::EventData& event);
    void onEmojiShow(const pel::EventData& event);
    void onHeadChatShow(const pel::EventData& event);
    void onProgressShow(const pel::EventData& event);
    bool onTokenTouch(pel::Touch& touch);
    // How large the overlay shows on the screen (the map's zoom).
    float mapScale() const;
    // The scale that keeps a token readable on the screen at the map's zoom.
    float tokenScale() const;
    // Where a tap takes the token, in the token layer's coordinates.
    static pel::Rect tokenArea(const pel::Sprite& token);
    static void removeToken(pel::Sprite& token);
    // The first token of a game says what it is for, once.
    bool tokenHintShown() const;
    void showTokenHint(pel::Node& place);
    void flyStar(const pel::Sprite& token);
    void giveCharges(int charges);

    Items<UIManYiDu> manyiduBars_;
    Items<UIEmoji> emojis_;
    Items<UIHeadChat> headChats_;
    Items<UIProgressBar> progressBars_;
    int dropCount_ = 0;
    static constexpr unsigned kUndrawnSweepFrames = 15;
    unsigned undrawnFrames_ = 0;
    pel::Ptr<pel::Node> tokenLayer_;
    std::vector<pel::Ptr<pel::Sprite>> tokens_; // shown, in the order dropped; each in its place with its glow
    std::shared_ptr<pel::TouchListener> tokenTouch_;
    pel::Ptr<UIGuideSquare> guideSquare_;
    pel::Weak<pel::Node> hud_;
    HXRestaurant* const restaurant_;
    std::vector<pel::Subscription> subscriptions_;
};
