/*
 * Builds the shop's cards and runs the panel from opening to closing. init hands the catalogue
 * entries to the list as untyped pointers, and liFactory turns each back into a card. A tap checks
 * the lock, then the cash, then posts N_UI_BUY_ITEM; the shop listens for that same event and
 * closes itself, so a card needs no link to its shop. The scroll position lives in file-level
 * variables, because each shop object is gone by the time the next one opens.
 */
#include "ui/UIStaticItemShop.h"

#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"
#include "state/HXGameData.h"
#include "state/HXLedger.h"
#include "ui/UITextSize.h"

#include "engine/Director.h"
#include "engine/Scale9Sprite.h"

#include <algorithm>

namespace {

constexpr const char* kFont = "font.ttf";
const pel::Color4B kNameColour{147, 8, 5, 255};
const pel::Color4B kPriceOutline{38, 110, 30, 255}, kLockedOutline{70, 70, 70, 255};
const pel::Rect kCardInsets{15, 15, 2, 2};
constexpr float kCardBg = 138, kPictureSize = 100;
constexpr float kListTop = -82, kCashY = -58;

// The position remembered from the last closing, for the whole run.
float savedScroll = 0;
// Tells a remembered position of 0 from none at all, in which case init leaves the list where it
// starts.
bool scrollSaved = false;

} // namespace

// ---------------------------------------------------------------- a card

pel::Ptr<UIStaticItemShopLi> UIStaticItemShopLi::create(const UIRefs& game, const HXDetailedStaticItemVO* entry) {
    return pel::makeWith<UIStaticItemShopLi>(game, entry);
}

bool UIStaticItemShopLi::init(const HXDetailedStaticItemVO* entry) {
    // A null entry has to stop here, since setVO reads through it unchecked.
    if (!pel::Node::init() || !entry) return false;
    setContentSize({kWidth, kHeight});
    // The card's origin is its top-left corner, as the shelf lays cells out.
    auto bg = pel::Scale9Sprite::create("zxBuyLiBg", kCardInsets, {kCardBg, kCardBg});
    if (!bg) return false;
    bg->setAnchorPoint({0.5f, 1});
    bg->setPosition(kWidth / 2, 0);
    addChild(bg);
    picture_ = pel::Sprite::create();
    picture_->setPosition(kWidth / 2, -kCardBg / 2 - 8);
    addChild(picture_, 1);
    lock_ = pel::Sprite::create("lockIcon");
    lock_->setPosition(kWidth / 2, -kCardBg / 2);
    addChild(lock_, 2);
    name_ = pel::Label::create("", kFont, uitext::kMinSize, kCardBg - 8);
    name_->setTextColor(kNameColour);
    name_->setAnchorPoint({0.5f, 1}); // a long name runs down over the picture, not off the card
    name_->setPosition(kWidth / 2, -6);
    addChild(name_, 2);
    buyBtn_ = pel::Button::create("zxBuyBtn", "", "zxBuyBtnDisable", [this](pel::Node* sender) { onBuyBtnClick(sender); });
    buyBtn_->setPosition(kWidth / 2, -kCardBg - 34);
    addChild(buyBtn_, 1);
    price_ = pel::Label::create("", kFont, 26);
    price_->setTextColor({255, 255, 255, 255});
    // The same point as the button, 138 + 34 = 172 below the card's top; the higher z draws the
    // price over it.
    price_->setPosition(kWidth / 2, -kCardBg - 34);
    addChild(price_, 2);
    // Comes last because setVO writes to the picture, lock, labels and button made above.
    setVO(entry);
    return true;
}

void UIStaticItemShopLi::setVO(const HXDetailedStaticItemVO* entry) {
    entry_ = entry;
    picture_->setDisplayFrame(std::to_string(entry->resId) + ".png");
    // Measured after the frame is set, so the size is the new picture's. Pictures only shrink: 200
    // × 150 gets scale 0.5 and shows as 100 × 75, while 80 × 60 stays at 1.
    const pel::Size size = picture_->getContentSize();
    const float largest = std::max(size.width, size.height);
    picture_->setScale(largest > kPictureSize ? kPictureSize / largest : 1.0f);
    name_->setString(entry->name);
    price_->setString(std::to_string(entry->price));
    // Reaching the required level is enough: with reqLevel 5, level 4 is locked and level 5 is
    // open. The lock's visibility also stores the result for isLocked(), so a tap goes by the
    // level at the last setVO.
    const bool locked = game_.data.getLevel() < entry->reqLevel;
    lock_->setVisible(locked);
    name_->setVisible(!locked);
    // A locked card still takes the tap, to say what opens it; it looks unavailable meanwhile.
    if (locked) buyBtn_->setFrames("zxBuyBtnDisable", "zxBuyBtnDisable");
    else buyBtn_->setFrames("zxBuyBtn", "", "zxBuyBtnDisable");
    price_->enableOutline(locked ? kLockedOutline : kPriceOutline, 2);
}

void UIStaticItemShopLi::onBuyBtnClick(pel::Node*) {
    if (isLocked()) {
        notify::post(notify::N_ALERT_LABEL, UTLanguage::getLocalizedFormat("餐馆%d级解锁", {entry_->reqLevel}));
        return;
    }
    // The cash is only checked here; the card itself deducts nothing.
    if (!game_.data.ledger().affords(entry_->price)) {
        notify::post(notify::N_ALERT_BOX, UTLanguage::getLocalizedString("金币不够"));
        return;
    }
    auto keep = pel::ptrOf(this); // buying closes the shop, and the card with it
    notify::post(notify::N_UI_BUY_ITEM, pel::EventData::object(entry_));
}

// ---------------------------------------------------------------- the shop

void UIStaticItemShop::forgetScrollPosition() { savedScroll = 0, scrollSaved = false; }

bool UIStaticItemShop::init() {
    if (!UIPanelBase::init(kWidth, kHeight, true)) return false;
    getTitleLabel()->setString(UTLanguage::getLocalizedString("家具商品列表"));

    // The cash, beside the title, to buy by.
    auto coin = pel::Sprite::create("coinIcon");
    coin->setPosition(-kWidth / 2 + 52, kCashY);
    addChild(coin, 1);
    cash_ = pel::Label::create(std::to_string(ui_.data.getCash()), kFont, 26);
    cash_->setTextColor({92, 50, 24, 255});
    cash_->setAnchorPoint({0, 0.5f});
    cash_->setPosition(-kWidth / 2 + 76, kCashY);
    addChild(cash_, 1);

    // Three columns centred on the board, the first row at the top of the window.
    const float margin = (kListWidth - (kColumnGap * (kColumns - 1) + UIStaticItemShopLi::kWidth)) / 2;
    // kColumnGap is the step from one column to the next, not the space between cards: 169 - 138
    // leaves 31 clear. Three columns take 2 × 169 + 138 = 476 of the 480, so the margin is 2 on
    // each side.
    if (!initList({-kListWidth / 2 + margin, kListTop}, {kListWidth - 2 * margin, kListHeight}, kColumnGap, kRowHeight, kColumns))
        return false;
    getScrollView()->setSnapsToCells(true); // tall cards: a row at a time
    std::vector<void*> items;
    // The list holds bare pointers while the game data keeps ownership, so the entries must
    // outlive the cards. The const dropped here is restored in liFactory.
    for (const auto& entry : ui_.data.getDetailedStaticItems())
        items.push_back(const_cast<HXDetailedStaticItemVO*>(entry.get()));
    showList(std::move(items));
    // Restored once the list is filled, as the offset was measured against its rows.
    if (scrollSaved) getScrollView()->setScroll(savedScroll);

    pel::EventDispatcher& events = pel::Director::get().events();
    // Listening starts after cash_ exists, because onCashChanged writes to it.
    subscriptions_.push_back(events.listen(notify::N_UI_BUY_ITEM, this, &UIStaticItemShop::onUIBuyItem));
    subscriptions_.push_back(events.listen(notify::N_GAMEDATA_CASH_CHANGED, this, &UIStaticItemShop::onCashChanged));
    return true;
}

pel::Ptr<pel::Node> UIStaticItemShop::liFactory(void* item) {
    return UIStaticItemShopLi::create(ui_, static_cast<const HXDetailedStaticItemVO*>(item));
}

UIStaticItemShopLi* UIStaticItemShop::getCard(const HXDetailedStaticItemVO* entry) const {
    for (const auto& cell : getShelf()->getChildren())
        if (auto* card = dynamic_cast<UIStaticItemShopLi*>(cell.get()); card && card->getVO() == entry) return card;
    return nullptr;
}

void UIStaticItemShop::preCloseMe(bool) {
    // Stored before the closing is announced, so a listener that opens the shop again at once
    // finds the new position.
    savedScroll = getScrollView()->getScroll();
    scrollSaved = true;
    notify::post(notify::N_UI_STATICITEMSHOP_CLOSED);
}

// Closes on any N_UI_BUY_ITEM, whoever posted it.
void UIStaticItemShop::onUIBuyItem(const pel::EventData&) { closeMe(false); }

void UIStaticItemShop::onCashChanged(const pel::EventData&) { cash_->setString(std::to_string(ui_.data.getCash())); }
