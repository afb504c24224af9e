/*
 * Builds the town board and keeps its places in step with the guide's unlocks and the game data.
 * init makes a button and a caption for each row of kPlaces, sets which places are open, then
 * slides the board up; the bubbles come on when the slide ends. From then on the event handlers
 * change single buttons and bubbles. A press runs the row's action, which hands a panel to the HUD
 * or, for the workshop, goes there directly or after a question. closing_ lets the board close
 * just once.
 */
#include "ui/UIXiaoZhen.h"

#include "ui/UIDaoJuShop.h"
#include "ui/UILiangHang.h"
#include "ui/UIRecruit.h"
#include "ui/UIYanFa.h"

#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"
#include "progress/HXNewbeGuide.h"
#include "model/HXRestaurant.h"
#include "scene/HXResturantScene.h"
#include "state/HXGameData.h"
#include "ui/UIIconBubbleHelper.h"
#include "ui/UIYingYe.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Ease.h"
#include "engine/Scale9Sprite.h"

#include <algorithm>

namespace {

constexpr const char* kFont = "font.ttf";
const pel::Color4B kOutline{92, 50, 24, 255};
const pel::Rect kBoardInsets{117, 159, 10, 64};
const pel::Rect kTitleInsets{38, 28, 19, 31};
constexpr pel::Size kTitleSize{297, 80};
constexpr float kButtonY = 4, kCaptionY = -42, kButtonGap = 112, kCaptionSpacing = 8;
constexpr float kSlide = 100; // the board rises this far as it opens

struct PlaceLook {
    const char* frame;
    const char* disabledFrame;
    const char* caption;
    void (UIXiaoZhen::*action)(pel::Node*);
};
// Row n belongs to the Place numbered n. init goes by the index alone, so a new place needs its
// row here and its key in featureOf at the same position.
const PlaceLook kPlaces[UIXiaoZhen::kPlaceCount] = {
    {"rcscBtn", "rcscBtnDisable", "人才市场按钮", &UIXiaoZhen::onRcscBtnClick},
    {"lhBtn", "lhBtnDisable", "粮行按钮", &UIXiaoZhen::onLhBtnClick},
    {"gjpBtn", "gjpBtnDisable", "工匠铺按钮", &UIXiaoZhen::onGjpBtnClick},
    {"yfBtn", "yfBtnDisable", "研发按钮", &UIXiaoZhen::onYanFaBtnClick},
    {"djsdBtn", "djsdBtnDisable", "道具商店按钮", &UIXiaoZhen::onDjsdBtnClick},
};


} // namespace

// An init that failed early leaves null buttons, so each is tested before its bubble is removed;
// with the director gone, nothing is touched.
UIXiaoZhen::~UIXiaoZhen() {
    if (!pel::Director::alive()) return;
    for (const auto& button : buttons_)
        if (button) UIIconBubbleHelper::remove(button.get());
}

const char* UIXiaoZhen::featureOf(Place place) {
    static const char* const kFeatures[kPlaceCount] = {"rcsc", "lh", "gjp", "yf", "daojushop"};
    return kFeatures[place];
}

bool UIXiaoZhen::init() {
    if (!pel::Node::init()) return false;
    board_ = pel::Scale9Sprite::create("s9BoardBg", kBoardInsets, {kBoardWidth, kBoardHeight});
    auto plate = pel::Scale9Sprite::create("s9TitleBg", kTitleInsets, kTitleSize);
    if (!board_ || !plate) return false;
    board_->setAnchorPoint({0.5f, 0.5f});
    board_->setModal(true); // touches on the board stay on it: they never reach the map below
    addChild(board_);
    plate->setAnchorPoint({0.5f, 0.5f});
    plate->setPosition(0, kBoardHeight / 2);
    addChild(plate);
    pel::Ptr<pel::Label> title = pel::Label::create(UTLanguage::getLocalizedString("小镇"), kFont, 32);
    title->enableOutline({149, 77, 20, 255}, 2);
    title->setPosition(0, kBoardHeight / 2);
    addChild(title, 1);
    closeBtn_ = pel::Button::create("closeBtn", "closeBtn", {}, [this](pel::Node* sender) { closeBtnClick(sender); });
    closeBtn_->setPosition(216, 128);
    addChild(closeBtn_, 1);

    // Captions are drawn above the buttons, each on one line and all at one size (Chinese ones are
    // shorter, so they can be larger), narrowed together only if the widest would reach its neighbour.
    const float captionSize = UTLanguage::isZH() ? 24.0f : 20.0f;
    // The widest caption is known only after all are made, so scaling waits for a second pass.
    float widest = 0;
    for (int i = 0; i < kPlaceCount; ++i) {
        const PlaceLook& look = kPlaces[i];
        auto action = look.action;
        buttons_[i] = pel::Button::create(look.frame, "", look.disabledFrame, [this, action](pel::Node* sender) {
            auto keep = pel::ptrOf(this); // a place may close the board
            (this->*action)(sender);
        });
        // With 5 places the middle index is 2, so x runs -224, -112, 0, 112, 224: 112 × (0 - 2) =
        // -224 for the first.
        const float x = kButtonGap * static_cast<float>(i - kPlaceCount / 2);
        buttons_[i]->setPosition(x, kButtonY);
        addChild(buttons_[i], 1);
        captions_[i] = pel::Label::create(UTLanguage::getLocalizedString(look.caption), kFont, captionSize);
        widest = std::max(widest, captions_[i]->getContentSize().width);
        captions_[i]->setTextColor({255, 255, 255, 255});
        captions_[i]->enableOutline(kOutline, 2);
        captions_[i]->setPosition(x, kCaptionY);
        addChild(captions_[i], 2);
    }
    // Room is 112 - 8 = 104. If the widest caption measures 130, all are scaled by 0.8; at 104 or
    // less they keep scale 1.
    const float room = kButtonGap - kCaptionSpacing;
    for (const auto& caption : captions_) caption->setScale(widest > room ? room / widest : 1);
    refreshAllPlaces();

    // Starts at 215 - 100 = 115 and rises to 215. The callback holds the board weakly, so if it is
    // gone when the slide ends nothing is refreshed.
    setPosition(0, kShownY - kSlide);
    pel::Weak<pel::Node> weak = weak_from_this();
    runAction(pel::Sequence::create({pel::EaseBackOut::create(pel::MoveTo::create(kSlideSeconds, {0, kShownY})),
                                     pel::CallFunc::create([weak] {
                                         if (auto self = weak.lock()) static_cast<UIXiaoZhen*>(self.get())->refreshBubbles();
                                     })}));

    pel::EventDispatcher& events = pel::Director::get().events();
    // Closing the grain shop is handled as a stock change: onShiCaiChanged ignores the
    // just-unlocked reason, so a bubble that only marked a new shop goes once the player has been
    // there.
    const std::pair<const char*, void (UIXiaoZhen::*)(const pel::EventData&)> handlers[] = {
        {notify::N_GAMEDATA_CAIYAOLIST_CHANGED, &UIXiaoZhen::onCaiYaoChanged},
        {notify::N_GAMEDATA_CAIYAO_MODIFIED, &UIXiaoZhen::onCaiYaoChanged},
        {notify::N_GAMEDATA_SHICAI_CHANGED, &UIXiaoZhen::onShiCaiChanged},
        {notify::N_GUIDE_UNLOCKED, &UIXiaoZhen::onUnlocked},
        {notify::N_GUIDE_UNLOCKEDLIST, &UIXiaoZhen::onUnlockedList},
        {notify::N_GAMEDATA_EMPLOYEE_ADDED, &UIXiaoZhen::onEmployeeAdded},
        {notify::N_UI_STATICITEMSHOP_CLOSED, &UIXiaoZhen::onShopClosed},
        {notify::N_UI_LIANGHANG_CLOSED, &UIXiaoZhen::onShiCaiChanged},
    };
    for (const auto& [name, handler] : handlers) subscriptions_.push_back(events.listen(name, this, handler));
    return true;
}

bool UIXiaoZhen::unlocked(const char* key) const { return ui_.data.isUnlocked(key); }

// ---------------------------------------------------------------- places and bubbles

void UIXiaoZhen::setPlaceUnlocked(Place place, bool open) {
    // A closed place keeps its button, drawn disabled, but loses its caption.
    buttons_[place]->setEnabled(open);
    captions_[place]->setVisible(open);
}

void UIXiaoZhen::refreshAllPlaces() {
    for (int i = 0; i < kPlaceCount; ++i) setPlaceUnlocked(static_cast<Place>(i), unlocked(featureOf(static_cast<Place>(i))));
}

// Sets four bubbles from scratch; the prop shop has none. Grain shop and research need both a
// reason in the game data and their unlock, while a place the guide has just opened gets a bubble
// for being new, except research, which goes by canYanFa and its unlock.
void UIXiaoZhen::refreshBubbles() {
    HXGameData* gd = &ui_.data;
    const std::string last = HXNewbeGuide::getXiaoZhenUnlockedOneShot();
    UIIconBubbleHelper::castOrRemove(buttons_[GrainShop].get(), (gd->isShiCaiWarning() && unlocked("lh")) || last == "lh");
    UIIconBubbleHelper::castOrRemove(buttons_[Research].get(), gd->canYanFa() && unlocked("yf"));
    UIIconBubbleHelper::castOrRemove(buttons_[Workshop].get(), last == "gjp");
    UIIconBubbleHelper::castOrRemove(buttons_[TalentMarket].get(), last == "rcsc");
}

void UIXiaoZhen::onCaiYaoChanged(const pel::EventData&) {
    UIIconBubbleHelper::castOrRemove(buttons_[Research].get(), ui_.data.canYanFa() && unlocked("yf"));
}

void UIXiaoZhen::onShiCaiChanged(const pel::EventData&) {
    UIIconBubbleHelper::castOrRemove(buttons_[GrainShop].get(), ui_.data.isShiCaiWarning() && unlocked("lh"));
}

// The place named by the key opens at once. Research gets a bubble only if something can be
// researched now, the prop shop none, the others one without further test. A key of no place here,
// such as "xiaozhen", matches nothing.
void UIXiaoZhen::onUnlocked(const pel::EventData& event) {
    const std::string& key = event.asText();
    for (int i = 0; i < kPlaceCount; ++i) {
        const Place place = static_cast<Place>(i);
        if (key != featureOf(place)) continue;
        setPlaceUnlocked(place, true);
        if (place == Research) UIIconBubbleHelper::castOrRemove(buttons_[i].get(), ui_.data.canYanFa());
        else if (place != PropShop) UIIconBubbleHelper::castTo(buttons_[i].get());
    }
}

void UIXiaoZhen::onUnlockedList(const pel::EventData&) { refreshAllPlaces(); }
// Hiring someone answers the talent market's bubble, just as leaving the furniture shop answers
// the workshop's below.
void UIXiaoZhen::onEmployeeAdded(const pel::EventData&) { UIIconBubbleHelper::remove(buttons_[TalentMarket].get()); }
void UIXiaoZhen::onShopClosed(const pel::EventData&) { UIIconBubbleHelper::remove(buttons_[Workshop].get()); }

// ---------------------------------------------------------------- closing

void UIXiaoZhen::closeMe(bool animated) {
    if (closing_) return;
    closing_ = true;
    if (!animated) {
        removeFromParent();
        return;
    }
    // Ends an opening slide still running; otherwise two moves would pull at the position and the
    // bubbles would be cast on a leaving board.
    stopAllActions();
    pel::Weak<pel::Node> weak = weak_from_this();
    runAction(pel::Sequence::create({pel::EaseBackIn::create(pel::MoveTo::create(kSlideSeconds, {0, kShownY - kSlide})),
                                     pel::CallFunc::create([weak] {
                                         if (auto self = weak.lock()) self->removeFromParent();
                                     })}));
}

void UIXiaoZhen::closeBtnClick(pel::Node*) { closeMe(true); }

// ---------------------------------------------------------------- the places

void UIXiaoZhen::openPlace(pel::Ptr<pel::Node> panel, const char* description) {
    if (!panel) return; // a panel that could not be built is not shown
    ui_.hud.showPanel(std::move(panel));
    // The description is a language key; null, as for the talent market, posts no notice.
    if (description) notify::post(notify::N_ALERT_LABEL, UTLanguage::getLocalizedString(description));
}

void UIXiaoZhen::onRcscBtnClick(pel::Node*) { openPlace(UIRecruit::create(ui_), nullptr); }
void UIXiaoZhen::onLhBtnClick(pel::Node*) { openPlace(UILiangHang::create(ui_), "粮行功能说明"); }
void UIXiaoZhen::onYanFaBtnClick(pel::Node*) { openPlace(UIYanFa::create(ui_), "研发功能说明"); }
void UIXiaoZhen::onDjsdBtnClick(pel::Node*) { openPlace(UIDaoJuShop::create(ui_), "道具功能说明"); }

void UIXiaoZhen::onGjpBtnClick(pel::Node*) {
    if (ui_.data.getDayPhase() == HXGameData::kPhasePreparation) {
        notify::post(notify::N_GOTO_GONGJIANGPU);
        ui_.hud.switchBottomMenu(UIYingYe::BottomMenuGongJiangPu);
        return;
    }
    // The question can outlast the board, so it holds it weakly, and an answer to a board that is
    // gone is dropped.
    pel::Weak<pel::Node> weak = weak_from_this();
    ui_.hud.showConfirm(UTLanguage::getLocalizedString("是否结束今天的营业并进入工匠铺?"), [weak](bool yes) {
        if (auto self = weak.lock()) static_cast<UIXiaoZhen*>(self.get())->confirmGjp(yes);
    });
}

void UIXiaoZhen::confirmGjp(bool yes) {
    if (!yes) return;
    // The answer may come late: the day may have ended meanwhile, or the next morning begun. Only a
    // day still open is ended; in the morning the workshop opens as its button does then.
    const bool morning = ui_.data.getDayPhase() == HXGameData::kPhasePreparation;
    // Three cases: in preparation nothing is ended; with the restaurant open the day ends first;
    // with the day already over neither applies. In all three the workshop then opens.
    if (!morning && ui_.restaurant.isOpenForBusiness()) ui_.restaurant.endDay();
    notify::post(notify::N_GOTO_GONGJIANGPU);
    ui_.hud.switchBottomMenu(UIYingYe::BottomMenuGongJiangPu);
}
