#include "ui/UIStaticItemShop.h"

#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"
#include "state/HXGameData.h"

#include "engine/Director.h"
#include "engine/Scale9Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kFont = "font.ttf";
const pel::Color4B kNameColour{147, 8, 5, 255};
const pel::Color4B kPriceOutline{38, 110, 30, 255}, kLockedOutline{70, 70, 70, 255};
const pel::Rect kCardInsets{15, 15, 2, 2};
constexpr float kCardBg = 138, kPictureSize = 100;
constexpr float kListTop = -82, kCashY = -58;

// The position remembered from the last closing, for the whole run.
int savedRow = 0;
bool rowSaved = false;

} // namespace

// ---------------------------------------------------------------- a card

pel::Ptr<UIStaticItemShopLi> UIStaticItemShopLi::create(const HXDetailedStaticItemVO* entry) {
    auto card = pel::make<UIStaticItemShopLi>();
    return card->init(entry) ? card : nullptr;
}

bool UIStaticItemShopLi::init(const HXDetailedStaticItemVO* entry) {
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
    name_ = pel::Label::create("", kFont, UTLanguage::isZH() ? 22.0f : 18.0f, kCardBg - 8);
    name_->setTextColor(kNameColour);
    name_->setAnchorPoint({0.5f, 1}); // a long name runs down over the picture, not off the card
    name_->setPosition(kWidth / 2, -6);
    addChild(name_, 2);
    buyBtn_ = pel::Button::create("zxBuyBtn", "", "zxBuyBtnDisable", [this](pel::Node* sender) { onBuyBtnClick(sender); });
    buyBtn_->setPosition(kWidth / 2, -kCardBg - 34);
    addChild(buyBtn_, 1);
    price_ = pel::Label::create("", kFont, 26);
    price_->setTextColor({255, 255, 255, 255});
    price_->setPosition(kWidth / 2, -kCardBg - 34);
    addChild(price_, 2);
    setVO(entry);
    return true;
}

void UIStaticItemShopLi::setVO(const HXDetailedStaticItemVO* entry) {
    entry_ = entry;
    picture_->setDisplayFrame(std::to_string(entry->resId) + ".png");
    const pel::Size size = picture_->getContentSize();
    const float largest = std::max(size.width, size.height);
    picture_->setScale(largest > kPictureSize ? kPictureSize / largest : 1.0f);
    name_->setString(entry->name);
    price_->setString(std::to_string(entry->price));
    const bool locked = HXGameData::getInstance()->getLevel() < entry->reqLevel;
    lock_->setVisible(locked);
    name_->setVisible(!locked);
    buyBtn_->setEnabled(!locked);
    price_->enableOutline(locked ? kLockedOutline : kPriceOutline, 2);
}

void UIStaticItemShopLi::onBuyBtnClick(pel::Node*) {
    if (HXGameData::getInstance()->getCash() < entry_->price) {
        notify::post(notify::N_ALERT_BOX, UTLanguage::getLocalizedString("金币不够"));
        return;
    }
    auto keep = pel::ptrOf(this); // buying closes the shop, and the card with it
    notify::post(notify::N_UI_BUY_ITEM, pel::EventData::object(entry_));
}

// ---------------------------------------------------------------- the shop

UIStaticItemShop::~UIStaticItemShop() {
    if (!pel::Director::alive()) return;
    for (const auto& listener : {buyListener_, cashListener_})
        if (listener) pel::Director::get().events().remove(*listener);
    if (scrollListener_) pel::Director::get().events().removeTouchListener(scrollListener_.get());
}

void UIStaticItemShop::forgetScrollPosition() { savedRow = 0, rowSaved = false; }

bool UIStaticItemShop::init() {
    if (!UIPanelBase::init(kWidth, kHeight, true)) return false;
    getTitleLabel()->setString(UTLanguage::getLocalizedString("家具商品列表"));

    // The cash, beside the title, to buy by.
    auto coin = pel::Sprite::create("coinIcon");
    coin->setPosition(-kWidth / 2 + 52, kCashY);
    addChild(coin, 1);
    cash_ = pel::Label::create(std::to_string(HXGameData::getInstance()->getCash()), kFont, 26);
    cash_->setTextColor({92, 50, 24, 255});
    cash_->setAnchorPoint({0, 0.5f});
    cash_->setPosition(-kWidth / 2 + 76, kCashY);
    addChild(cash_, 1);

    window_ = pel::Node::create();
    window_->setContentSize({kListWidth, kListHeight});
    window_->setPosition(-kListWidth / 2, kListTop - kListHeight);
    addChild(window_, 1);
    // Arrows in the board's right margin point at rows out of sight.
    const float arrowX = kListWidth / 2 + (kWidth - kListWidth) / 4;
    moreAbove_ = pel::Sprite::create("jianTou");
    moreAbove_->setRotation(-90);
    moreAbove_->setPosition(arrowX, kListTop - 30);
    moreBelow_ = pel::Sprite::create("jianTou");
    moreBelow_->setRotation(90);
    moreBelow_->setPosition(arrowX, kListTop - kListHeight + 30);
    for (const auto& arrow : {moreAbove_, moreBelow_}) {
        arrow->setScale(0.9f);
        addChild(arrow, 2);
    }

    shelf_ = UIShelf::create();
    std::vector<UIShelf::Item> items;
    for (const auto& entry : HXGameData::getInstance()->getDetailedStaticItems())
        items.push_back(const_cast<HXDetailedStaticItemVO*>(entry.get()));
    shelf_->config(kColumnGap, kRowHeight, static_cast<int>(std::max<std::size_t>(items.size(), 1)), kColumns,
                   [this](UIShelf::Item item) { return liFactory(item); }, false);
    shelf_->setList(std::move(items));
    // Three columns centred in the window, the first row at its top.
    const float margin = (kListWidth - (kColumnGap * (kColumns - 1) + UIStaticItemShopLi::kWidth)) / 2;
    shelf_->setPosition(margin, 0);
    window_->addChild(shelf_);
    scrollToRow(rowSaved ? savedRow : 0);

    // A finger drawn up or down the list moves it by whole rows.
    scrollListener_ = std::make_shared<pel::TouchListener>();
    pel::Weak<pel::Node> weak = weak_from_this();
    scrollListener_->onBegan = [weak](pel::Touch& touch) {
        auto self = std::static_pointer_cast<UIStaticItemShop>(weak.lock());
        if (!self) return false;
        const pel::Vec2 p = self->window_->convertToNodeSpace(touch.location);
        if (!pel::Rect(0, 0, kListWidth, kListHeight).containsPoint(p)) return false;
        self->dragFromY_ = touch.location.y;
        self->dragFromRow_ = self->firstRow_;
        return true;
    };
    scrollListener_->onMoved = [weak](pel::Touch& touch) {
        auto self = std::static_pointer_cast<UIStaticItemShop>(weak.lock());
        if (!self) return;
        const float rows = (touch.location.y - self->dragFromY_) / kRowHeight;
        self->scrollToRow(self->dragFromRow_ + static_cast<int>(std::lround(rows)));
    };
    pel::Director::get().events().addTouchListener(scrollListener_, window_.get());

    buyListener_ = pel::Director::get().events().listen(
        notify::N_UI_BUY_ITEM,
        [weak](const pel::EventData& event) {
            if (auto self = weak.lock()) static_cast<UIStaticItemShop*>(self.get())->onUIBuyItem(event);
        },
        this);
    cashListener_ = pel::Director::get().events().listen(
        notify::N_GAMEDATA_CASH_CHANGED,
        [weak](const pel::EventData&) {
            if (auto self = weak.lock())
                static_cast<UIStaticItemShop*>(self.get())->cash_->setString(std::to_string(HXGameData::getInstance()->getCash()));
        },
        this);
    return true;
}

pel::Ptr<pel::Node> UIStaticItemShop::liFactory(UIShelf::Item item) {
    return UIStaticItemShopLi::create(static_cast<const HXDetailedStaticItemVO*>(item));
}

int UIStaticItemShop::getRowCount() const {
    const int items = static_cast<int>(shelf_->getItems().size());
    return (items + kColumns - 1) / kColumns;
}

int UIStaticItemShop::visibleRows() const { return static_cast<int>(kListHeight / kRowHeight); }

void UIStaticItemShop::scrollToRow(int row) {
    firstRow_ = std::clamp(row, 0, std::max(getRowCount() - visibleRows(), 0));
    shelf_->setPosition(shelf_->getPositionX(), kListHeight + kRowHeight * static_cast<float>(firstRow_));
    // Only the rows inside the window are shown (and can be pressed).
    const auto& cells = shelf_->getChildren();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int cellRow = static_cast<int>(i) / kColumns;
        cells[i]->setVisible(cellRow >= firstRow_ && cellRow < firstRow_ + visibleRows());
    }
    moreAbove_->setVisible(firstRow_ > 0);
    moreBelow_->setVisible(firstRow_ + visibleRows() < getRowCount());
}

UIStaticItemShopLi* UIStaticItemShop::getCard(const HXDetailedStaticItemVO* entry) const {
    for (const auto& cell : shelf_->getChildren())
        if (auto* card = dynamic_cast<UIStaticItemShopLi*>(cell.get()); card && card->getVO() == entry) return card;
    return nullptr;
}

void UIStaticItemShop::preCloseMe(bool) {
    savedRow = firstRow_;
    rowSaved = true;
    if (scrollListener_) pel::Director::get().events().removeTouchListener(scrollListener_.get());
    notify::post(notify::N_UI_STATICITEMSHOP_CLOSED);
}

void UIStaticItemShop::onUIBuyItem(const pel::EventData&) { closeMe(false); }
