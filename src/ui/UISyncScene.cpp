#include "ui/UISyncScene.h"

#include "ui/UIEmoji.h"
#include "ui/UIGuideSquare.h"
#include "ui/UIHeadChat.h"
#include "state/HXHintsShown.h"
#include "ui/UIManYiDu.h"
#include "ui/UIProgressBar.h"
#include "ui/UIYingYe.h"

#include "actors/HXBaixing.h"
#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UIEmojiData.h"
#include "app/UIHeadChatData.h"
#include "app/UIProgressData.h"
#include "app/UTLanguage.h"
#include "model/HXRestaurant.h"
#include "world/HXPeople.h"
#include "world/HXStaticItem.h"

#include "engine/Actions.h"
#include "engine/DrawNode.h"
#include "engine/Director.h"
#include "engine/Ease.h"
#include "engine/Random.h"

#include <algorithm>
#include <cmath>

namespace {
pel::EventDispatcher& events() { return pel::Director::get().events(); }

constexpr float kChatScreenSize = 22; // the smallest type of a speech bubble or the guide's frame on the screen
} // namespace

UISyncScene::~UISyncScene() {
    if (!pel::Director::alive()) return;
    if (tokenTouch_) events().removeTouchListener(tokenTouch_.get());
}

bool UISyncScene::init() {
    if (!pel::Node::init()) return false;
    tokenLayer_ = pel::Node::create();
    addChild(tokenLayer_, kTokenZ);
    tokenTouch_ = std::make_shared<pel::TouchListener>();
    tokenTouch_->onBegan = [this](pel::Touch& touch) { return onTokenTouch(touch); };
    events().addTouchListener(tokenTouch_, tokenLayer_.get());

    using Handler = void (UISyncScene::*)(const pel::EventData&);
    const std::pair<const char*, Handler> handlers[] = {
        {notify::N_BAIXING_MANYIDU_SHOW, &UISyncScene::onManYiDuShow},
        {notify::N_PEOPLE_EMOJI_SHOW, &UISyncScene::onEmojiShow},
        {notify::N_PEOPLE_HEADCHAT_SHOW, &UISyncScene::onHeadChatShow},
        {notify::N_PLAYER_PROGRESS_SHOW, &UISyncScene::onProgressShow},
        {notify::N_BAIXING_MANYIDU_HIDE, &UISyncScene::onManYiDuHide},
        {notify::N_PEOPLE_EMOJI_HIDE, &UISyncScene::onEmojiHide},
        {notify::N_PEOPLE_HEADCHAT_HIDE, &UISyncScene::onHeadChatHide},
        {notify::N_PLAYER_PROGRESS_HIDE, &UISyncScene::onProgressHide},
        {notify::N_BAIXING_DROP_RENQI, &UISyncScene::onDropRenqi},
    };
    for (const auto& [name, handler] : handlers) subscriptions_.push_back(events().listen(name, this, handler));
    scheduleUpdate();
    return true;
}

void UISyncScene::onManYiDuHide(const pel::EventData& event) { removeItem(manyiduBars_, event.as<HXBaixing>()); }
void UISyncScene::onEmojiHide(const pel::EventData& event) { removeItem(emojis_, event.as<HXPeople>()); }
void UISyncScene::onHeadChatHide(const pel::EventData& event) { removeItem(headChats_, event.as<HXPeople>()); }
void UISyncScene::onProgressHide(const pel::EventData& event) { removeItem(progressBars_, event.as<HXStaticItem>()); }
void UISyncScene::onDropRenqi(const pel::EventData& event) { dropRenqi(event.asPoint()); }

void UISyncScene::pauseGameTime(bool paused) {
    if (restaurant_) restaurant_->setTimePaused(paused);
}

// A null HUD clears the link; charges are then not shown anywhere.
void UISyncScene::setHud(HXSceneHud* hud) { hud_ = hud ? hud->weak_from_this() : pel::Weak<pel::Node>{}; }

// ---------------------------------------------------------------- following items

template <class Item> Item& UISyncScene::itemFor(Items<Item>& items, const void* key, int z) {
    // Indexing inserts an empty pointer for a new key, and the test below fills it in place. A
    // repeated show therefore reuses the target's item, and z counts only when the item is
    // created.
    auto& item = items[key];
    if (!item) {
        item = Item::create();
        addChild(item, z);
    }
    return *item;
}

template <class Item> void UISyncScene::removeItem(Items<Item>& items, const void* key) {
    auto found = items.find(key);
    if (!key || found == items.end()) return; // a hide for a target without an item does nothing
    // The item is held both as a child node and in the map, so it has to leave both.
    found->second->removeFromParent();
    items.erase(found);
}

void UISyncScene::onManYiDuShow(const pel::EventData& event) {
    HXBaixing* customer = event.as<HXBaixing>();
    if (!customer) return;
    UIManYiDu& bar = itemFor(manyiduBars_, customer, kManYiDuZ);
    bar.follow(customer);
    bar.setBar(customer->getNaixinPercent());
}

void UISyncScene::onEmojiShow(const pel::EventData& event) {
    const UIEmojiData* data = event.as<UIEmojiData>();
    if (!data || !data->target) return;
    HXPeople* target = data->target;
    UIEmoji& emoji = itemFor(emojis_, target, kEmojiZ);
    emoji.follow(target);
    if (data->animated) emoji.playAnim(data->name);
    else emoji.playFrame(data->name);
    // Gone by itself: announced with its character, or quietly when that character has ended.
    emoji.setOnGone([this, target, item = &emoji] {
        // For an ended character the address serves only as a map key and is not used as an
        // object. Otherwise the posted hide event comes back to this overlay's own listener, which
        // removes the item, and other listeners hear of it too.
        if (item->followedEnded()) removeItem(emojis_, target);
        else notify::post(notify::N_PEOPLE_EMOJI_HIDE, pel::EventData::object<HXPeople>(target));
    });
    // The callback for its leaving is set before the flight starts.
    emoji.flyIn(!data->stays);
}

void UISyncScene::onHeadChatShow(const pel::EventData& event) {
    const UIHeadChatData* data = event.as<UIHeadChatData>();
    if (!data || !data->target) return;
    HXPeople* target = data->target;
    UIHeadChat& bubble = itemFor(headChats_, target, kHeadChatZ);
    bubble.follow(target);
    bubble.setOnGone([this, target, item = &bubble] {
        if (item->followedEnded()) removeItem(headChats_, target);
        else notify::post(notify::N_PEOPLE_HEADCHAT_HIDE, pel::EventData::object<HXPeople>(target));
    });
    bubble.setText(data->text, data->stays ? 0 : UIHeadChat::kShownSeconds);
}

void UISyncScene::onProgressShow(const pel::EventData& event) {
    const UIProgressData* data = event.as<UIProgressData>();
    if (!data || !data->target) return;
    // Unlike the other items, a progress bar gets its whole record in one call, at the first show
    // and at later ones.
    itemFor(progressBars_, data->target, kProgressZ).setProgressData(*data);
}

// Does not insert a missing key, unlike itemFor, so looking up a target leaves itemCount
// unchanged.
template <class Item> Item* UISyncScene::find(const Items<Item>& items, const void* key) {
    auto found = items.find(key);
    return found == items.end() ? nullptr : found->second.get();
}

UIManYiDu* UISyncScene::getManYiDu(const void* key) const { return find(manyiduBars_, key); }
UIEmoji* UISyncScene::getEmoji(const void* key) const { return find(emojis_, key); }
UIHeadChat* UISyncScene::getHeadChat(const void* key) const { return find(headChats_, key); }
UIProgressBar* UISyncScene::getProgressBar(const void* key) const { return find(progressBars_, key); }

std::size_t UISyncScene::itemCount() const {
    return manyiduBars_.size() + emojis_.size() + headChats_.size() + progressBars_.size();
}

void UISyncScene::update(float dt) {
    // An item whose target has ended goes with it: its key may soon name a new object. The others
    // follow their targets in drawn frames only; a progress bar's fill counts its time in every one.
    // The characters' own ends hide what follows them: in frames nobody sees, that sweep is a safety
    // net, run a few times a second instead of over a hundred followers every frame.
    const bool drawn = pel::Director::get().isDrawing();
    const bool sweep = drawn || ++undrawnFrames_ % kUndrawnSweepFrames == 0;
    auto step = [dt](auto& items, bool stepped) {
        for (auto it = items.begin(); it != items.end();) {
            if (it->second->followedEnded()) {
                it->second->removeFromParent();
                it = items.erase(it);
            } else {
                if (stepped) it->second->step(dt);
                ++it;
            }
        }
    };
    if (sweep) {
        step(manyiduBars_, drawn);
        step(emojis_, drawn);
        step(headChats_, drawn);
    }
    step(progressBars_, true);
    // Tokens keep their size on the screen while the map zooms; what guests say and the guide's frame
    // stay readable. The zoom is read only when something shows that needs it.
    if (!tokens_.empty()) {
        const float scale = tokenScale();
        for (const auto& token : tokens_)
            if (pel::Node* place = token->getParent()) place->setScale(scale);
    }
    if (headChats_.empty() && !guideSquare_) return;
    const float mapScale = this->mapScale();
    const float chatScale = mapScale > 0 ? std::max(1.0f, kChatScreenSize / (UIHeadChat::kFontSize * mapScale)) : 1.0f;
    for (auto& [target, chat] : headChats_) chat->setScale(chatScale);
    if (guideSquare_) guideSquare_->getLabel()->setScale(chatScale);
}

// ---------------------------------------------------------------- popularity tokens

namespace {

// A token reads on a phone however far the map is zoomed out: at least this tall on the screen.
constexpr float kTokenScreenSize = 72;
constexpr float kStarSize = 44; // the star picture's height
constexpr const char* kTokenHint = "renqi";

// The glow behind a token: eight rays that turn slowly and pulse, so that the eye finds it.
pel::Ptr<pel::DrawNode> tokenGlow() {
    auto glow = pel::DrawNode::create();
    constexpr int kRays = 8;
    constexpr float kLong = 46, kWide = 9;
    for (int i = 0; i < kRays; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kRays;
        const pel::Vec2 dir{std::cos(a), std::sin(a)}, side{-dir.y * kWide, dir.x * kWide};
        glow->drawPolygon({{0, 0}, side, dir * kLong, -side}, {255, 250, 190, 200});
    }
    glow->runAction(pel::RepeatForever::create(pel::RotateBy::create(4.0f, 360)));
    glow->runAction(pel::RepeatForever::create(
        pel::Sequence::create({pel::FadeTo::create(0.6f, 90), pel::FadeTo::create(0.6f, 255)})));
    return glow;
}

} // namespace

void UISyncScene::dropRenqi(pel::Vec2 at) {
    const int shownBefore = dropCount_++;
    if (shownBefore >= kShownTokens) return;
    pel::Random& random = pel::Random::shared();
    const float dx = 64 * random.unit() - 32, dy = 128 * random.unit() - 64;
    // The token's place, scaled to read on the screen, bouncing gently; in it the glow and the star.
    auto place = pel::Node::create();
    place->setPosition(at + pel::Vec2(dx, dy));
    place->setScale(tokenScale());
    place->runAction(pel::RepeatForever::create(pel::Sequence::create(
        {pel::EaseSineInOut::create(pel::MoveBy::create(0.45f, {0, 14})), pel::EaseSineInOut::create(pel::MoveBy::create(0.45f, {0, -14}))})));
    auto token = pel::Sprite::create("starIcon");
    token->setScale(1.5f);
    token->runAction(pel::Sequence::create({
        pel::Spawn::create({pel::EaseBackInOut::create(pel::ScaleTo::create(0.3f, 1.0f)),
                            pel::EaseSineOut::create(pel::MoveBy::create(0.3f, {0, 58}))}),
        pel::RepeatForever::create(pel::Sequence::create(
            {pel::DelayTime::create(1.2f), pel::ScaleTo::create(0.6f, 1.8f), pel::ScaleTo::create(0.6f, 1.0f)})),
    }));
    auto glow = tokenGlow();
    glow->runAction(pel::EaseSineOut::create(pel::MoveBy::create(0.3f, {0, 58})));
    place->addChild(glow);
    place->addChild(token);
    tokenLayer_->addChild(place);
    tokens_.push_back(token);
    if (!tokenHintShown()) showTokenHint(*place);
}

// An overlay without a restaurant has no save to keep the hint in, and teaches nothing.
bool UISyncScene::tokenHintShown() const { return !restaurant_ || HXHintsShown::wasShown(restaurant_->gameData(), kTokenHint); }

void UISyncScene::showTokenHint(pel::Node& place) {
    HXHintsShown::markShown(restaurant_->gameData(), kTokenHint);
    auto hint = UIHeadChat::create();
    hint->setText(UTLanguage::getLocalizedString("人气星提示"), 0);
    hint->setScale(kStarSize / kTokenScreenSize); // the place is scaled up to read: the text is not
    hint->setPosition(0, 150);
    place.addChild(hint);
}

float UISyncScene::mapScale() const { return (convertToWorldSpace({100, 0}) - convertToWorldSpace({0, 0})).length() / 100; }

float UISyncScene::tokenScale() const {
    const float scale = mapScale();
    return scale > 0 ? std::max(1.0f, kTokenScreenSize / (kStarSize * scale)) : 1.0f;
}

pel::Rect UISyncScene::tokenArea(const pel::Sprite& token) {
    // The star and its glow: a finger that lands on the glow has found the token.
    const pel::Node* place = token.getParent();
    const pel::Rect star = token.getBoundingBox();
    const float half = std::max(std::max(star.size.width, star.size.height) / 2, kStarSize);
    const pel::Rect box{star.midX() - half, star.midY() - half, 2 * half, 2 * half};
    return place ? place->getNodeToParentTransform().applyToRect(box) : box;
}

bool UISyncScene::onTokenTouch(pel::Touch& touch) {
    const pel::Vec2 at = tokenLayer_->convertToNodeSpace(touch.location);
    auto hit = std::find_if(tokens_.begin(), tokens_.end(), [at](const auto& token) { return tokenArea(*token).containsPoint(at); });
    if (hit != tokens_.end()) {
        // With tokens only counted, one tap takes them all.
        if (static_cast<int>(tokens_.size()) < dropCount_) pickupAllRenqi();
        else pickupRenqi(hit->get());
    }
    return false; // the world hears the touch too
}

void UISyncScene::removeToken(pel::Sprite& token) {
    if (pel::Node* place = token.getParent()) place->removeFromParent();
}

void UISyncScene::flyStar(const pel::Sprite& token) {
    // Sent in world coordinates, because a position inside the scrolling overlay means nothing to
    // a listener outside it.
    notify::post(notify::N_UI_RENQI_FLY, tokenLayer_->convertToWorldSpace(token.getPosition()));
}

void UISyncScene::giveCharges(int charges) {
    // Does nothing when the HUD has gone or is of another type.
    if (auto hud = std::dynamic_pointer_cast<UIYingYe>(hud_.lock())) hud->showBottom2(charges);
}

void UISyncScene::pickupRenqi(pel::Sprite* token) {
    auto found = std::find_if(tokens_.begin(), tokens_.end(), [token](const auto& t) { return t.get() == token; });
    if (found == tokens_.end()) return;
    pel::Ptr<pel::Sprite> taken = *found;
    tokens_.erase(found);
    notify::post(notify::N_BAIXING_ADD_RENQI);
    flyStar(*taken);
    removeToken(*taken);
    --dropCount_;
    giveCharges(1);
}

void UISyncScene::pickupAllRenqi() {
    if (dropCount_ == 0) return;
    const int collected = dropCount_;
    notify::post(notify::N_BAIXING_ADD_RENQI, collected);
    for (const auto& token : tokens_) flyStar(*token);
    giveCharges(collected);
    for (const auto& token : tokens_) removeToken(*token);
    tokens_.clear();
    dropCount_ = 0;
}

// ---------------------------------------------------------------- guide square and reset

void UISyncScene::showGuideSquare(pel::Rect rect, const std::string& text) {
    // A second call moves the existing square instead of stacking another.
    if (!guideSquare_) {
        guideSquare_ = UIGuideSquare::create();
        addChild(guideSquare_, kGuideZ, kGuideZ);
    }
    guideSquare_->frame(rect, text);
    pauseGameTime(true);
}

void UISyncScene::hideGuideSquare() {
    // Game time resumes only if a square was up, so clearAll does not restart a clock that was
    // stopped for another reason.
    if (!guideSquare_) return;
    guideSquare_->removeFromParent();
    guideSquare_.reset();
    pauseGameTime(false);
}

void UISyncScene::clearAll() {
    auto clear = [](auto& items) {
        for (auto& [key, item] : items) item->removeFromParent();
        items.clear();
    };
    clear(manyiduBars_);
    clear(emojis_);
    clear(headChats_);
    clear(progressBars_);
    for (const auto& token : tokens_) removeToken(*token);
    tokens_.clear();
    dropCount_ = 0;
    hideGuideSquare();
}
