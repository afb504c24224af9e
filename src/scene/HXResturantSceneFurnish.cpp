// Furnishing mode of the restaurant scene: between business days the player selects a piece, moves
// it by taps and drags, turns, sells and buys pieces. Every change must leave the restaurant
// workable — aisles at stoves and counters, every stove, table and seat reachable from the door —
// and a move that breaks a rule shows red and is not kept: a piece's record always holds its last
// valid placement, and the path finder's obstacles always follow the records.

#include "scene/HXResturantScene.h"

#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"
#include "state/HXGameData.h"
#include "world/HXRule.h"
#include "world/HXStaticItem.h"
#include "world/HXTrackFinder.h"
#include "world/UTMathGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kBlocked = "挡住了";
constexpr const char* kStoveAisle = "炉灶前后都必须有过道";
constexpr const char* kStoveReach = "炉灶必须可抵达";
constexpr const char* kCounterAisle = "收银台前后必须有过道";
constexpr const char* kTableRule = "所有桌子四周必须有一格过道且可以抵达";
constexpr const char* kSeatRule = "某些椅子被挡住了，所有凳子必须都可抵达";
constexpr const char* kNoPlace = "工匠铺没有能够放的位置";

HXTrackFinder& finder() { return HXTrackFinder::getInstance(); }

bool isFree(pel::Vec2 tile) {
    return !finder().isObstruct(static_cast<int>(std::floor(tile.x)), static_cast<int>(std::floor(tile.y)));
}

// Is there a way from the door to the tile? The tile itself may be taken (a chair, a table).
bool reachableFromDoor(pel::Vec2 tile) {
    return !finder()
                .find(static_cast<int>(HXResturantScene::kDoorX), static_cast<int>(HXResturantScene::kDoorY),
                      static_cast<int>(tile.x), static_cast<int>(tile.y))
                .empty();
}

pel::Vec2 recordTile(const HXStaticItemVO& record) { return {record.x, record.y}; }

} // namespace

// ---------------------------------------------------------------- entering and leaving

void HXResturantScene::onGotoGongJiangPu(const pel::EventData&) { gongJiangPu_ = true; }

void HXResturantScene::onLeaveGongJiangPu(const pel::EventData&) {
    gongJiangPu_ = false;
    deselectStaticItems(true);
    // Moves inside the mode leave the pairs alone; the next day seats customers by the new layout.
    gameData_->unpairTableSeats();
    gameData_->pairTableSeats();
}

void HXResturantScene::leaveFurnishing() {
    // Bankrupt in the workshop: a move on show goes back, a purchase not yet confirmed is not paid.
    deselectStaticItems(false);
    gongJiangPu_ = false;
    buyingItem_ = nullptr;
}

void HXResturantScene::showFurnishingMenu(HXSceneHud::FurnishingMenu menu) {
    if (hud_) hud_->showFurnishingMenu(menu);
}

// ---------------------------------------------------------------- tiles

bool HXResturantScene::isPlaceable(int x, int y) {
    return !finder().isObstruct(x, y) && x != kStreet && y != kStreet &&
           !(x == static_cast<int>(kDoorX) && y == static_cast<int>(kDoorY));
}

pel::Vec2 HXResturantScene::tileUnder(pel::Vec2 p) {
    const pel::Vec2 t = utmath::calcTilePosCenter(p.x, p.y);
    return {std::floor(t.x), std::floor(t.y)};
}

HXStaticItem* HXResturantScene::staticItemDrawnOn(pel::Vec2 tile) const {
    // The selected piece shown on a refused tile is drawn over the piece standing there.
    if (selectedItem_ && selectedItem_->getTilePos() == tile) return selectedItem_.get();
    for (const auto& [id, piece] : staticItems_)
        if (piece->getTilePos() == tile) return piece.get();
    return nullptr;
}

// ---------------------------------------------------------------- the two placement tests

bool HXResturantScene::zxTryMoveItem(pel::Vec2 t) {
    HXStaticItemVO* record = selectedItem_->getRecord();
    const bool ownTile = t == recordTile(*record);
    if ((!ownTile && !isFree(t)) || static_cast<int>(t.x) == kStreet || static_cast<int>(t.y) == kStreet ||
        t == pel::Vec2{kDoorX, kDoorY}) {
        placementMessage_ = UTLanguage::getLocalizedString(kBlocked);
        return false;
    }
    rollbackPos_ = recordTile(*record);
    rollbackDirection_ = record->direction;
    finder().removeObstruct(rollbackPos_);
    finder().addObstruct(t);
    record->x = t.x;
    record->y = t.y;
    record->direction = static_cast<int>(selectedItem_->getDirection());
    placementMessage_.clear();
    return true;
}

bool HXResturantScene::zxIsValid() {
    // The rules read each piece's record: where it last stood validly, or where it is being tried.
    auto fail = [this](const char* message) {
        placementMessage_ = UTLanguage::getLocalizedString(message);
        return false;
    };
    auto front = [](const HXStaticItemVO& r) { return utmath::calcTileStep(recordTile(r), static_cast<eDirection>(r.direction), 1); };
    auto behind = [](const HXStaticItemVO& r) {
        return utmath::calcTileStep(recordTile(r), getInverseDirection(static_cast<eDirection>(r.direction)), 1);
    };

    for (const HXStaticItemVO* stove : gameData_->getChufangItems()) {
        if (!isFree(behind(*stove)) || !isFree(front(*stove))) return fail(kStoveAisle);
        if (!reachableFromDoor(behind(*stove))) return fail(kStoveReach);
    }
    for (const HXStaticItemVO* counter : gameData_->getGuitaiItems())
        if (!isFree(behind(*counter)) || !isFree(front(*counter))) return fail(kCounterAisle);
    for (const HXStaticItemVO* table : gameData_->getTableItems()) {
        const pel::Vec2 at = recordTile(*table);
        const bool aisle = isFree(at + pel::Vec2{1, 0}) || isFree(at + pel::Vec2{-1, 0}) || isFree(at + pel::Vec2{0, 1}) ||
                           isFree(at + pel::Vec2{0, -1});
        if (!aisle || !reachableFromDoor(at)) return fail(kTableRule);
    }
    for (const HXStaticItemVO* seat : gameData_->getSeatItems())
        if (!reachableFromDoor(recordTile(*seat))) return fail(kSeatRule);
    placementMessage_.clear();
    return true;
}

// ---------------------------------------------------------------- moving and turning

bool HXResturantScene::zxMoveItem(pel::Vec2 tile, bool tell) {
    if (!selectedItem_) return false;
    const pel::Vec2 t{std::floor(tile.x), std::floor(tile.y)};
    selectedItem_->setPos(t.x, t.y);
    if (zxTryMoveItem(t)) {
        if (zxIsValid()) {
            selectedItem_->setHighLightColor(true);
            return true;
        }
        HXStaticItemVO* record = selectedItem_->getRecord();
        finder().removeObstruct(t);
        finder().addObstruct(rollbackPos_);
        record->x = rollbackPos_.x;
        record->y = rollbackPos_.y;
        record->direction = rollbackDirection_;
    }
    if (tell) notify::post(notify::N_ALERT_LABEL, placementMessage_);
    selectedItem_->setHighLightColor(false);
    return false;
}

void HXResturantScene::rotateSelectedItem() {
    if (!selectedItem_) return;
    HXStaticItemVO* record = selectedItem_->getRecord();
    const eDirection turned = selectedItem_->getRightDirection();
    selectedItem_->setDirection(turned);
    if (selectedItem_->getTilePos() != recordTile(*record)) {
        zxMoveItem(selectedItem_->getTilePos());
        return;
    }
    const int before = record->direction;
    record->direction = static_cast<int>(turned);
    if (zxIsValid()) {
        selectedItem_->setHighLightColor(true);
        return;
    }
    record->direction = before;
    notify::post(notify::N_ALERT_LABEL, placementMessage_);
    selectedItem_->setHighLightColor(false);
}

// ---------------------------------------------------------------- selecting

void HXResturantScene::selectStaticItem(HXStaticItem* piece) {
    selectedItem_ = pel::ptrOf(piece);
    piece->highLight(true);
}

void HXResturantScene::onEditModeClick(pel::Vec2 p) {
    const pel::Vec2 t = tileUnder(p);
    if (const pel::Ptr<HXStaticItem> tapped = pel::ptrOf(staticItemDrawnOn(t))) {
        // Ending the selection puts a piece drawn on a refused tile back on its record's tile, and
        // confirming a purchase replaces its sample by the stored piece: the tapped piece is found
        // as it stands afterwards.
        deselectStaticItems(true);
        HXStaticItem* piece = nullptr;
        for (const auto& [id, placed] : staticItems_)
            if (placed == tapped) piece = placed.get();
        if (!piece) piece = staticItemDrawnOn(lastPlacedPos_);
        if (piece) {
            selectStaticItem(piece);
            showFurnishingMenu(HXSceneHud::FurnishingMenu::Selection);
        } else {
            showFurnishingMenu(HXSceneHud::FurnishingMenu::Workshop);
        }
        return;
    }
    if (selectedItem_) zxMoveItem(t);
}

void HXResturantScene::deselectStaticItems(bool confirm) {
    if (!selectedItem_) return;
    const pel::Ptr<HXStaticItem> piece = std::move(selectedItem_);
    selectedItem_.reset();
    HXStaticItemVO* record = piece->getRecord();
    if (record->id != 0) {
        piece->setPos(record->x, record->y);
        piece->setDirection(static_cast<eDirection>(record->direction));
        gameData_->modifyStaticItem(record);
        piece->highLight(false);
        lastPlacedPos_ = recordTile(*record);
        return;
    }
    const pel::Vec2 at = recordTile(*record);
    const int direction = record->direction;
    delStaticItemSample(true);
    if (!confirm || !buyingItem_) return;
    auto bought = HXStaticItemVO::createFromBuying(buyingItem_->type, buyingItem_->resId);
    bought->x = at.x;
    bought->y = at.y;
    bought->direction = direction;
    HXStaticItemVO* stored = gameData_->finishBuyStaticItem(buyingItem_, std::move(bought));
    buyingItem_ = nullptr;
    if (!stored) return; // the cash no longer covers it
    pel::Ptr<HXStaticItem> placed = HXStaticItem::create(stored);
    if (placed) {
        worldLayer_->addWorldObj(placed);
        staticItems_[stored->id] = placed;
    }
    finder().addObstruct(at);
    lastPlacedPos_ = at;
}

// ---------------------------------------------------------------- removing

void HXResturantScene::delStaticItemSample(bool removeObstacle) {
    auto it = staticItems_.find(0);
    if (it != staticItems_.end()) {
        const pel::Ptr<HXStaticItem> sample = std::move(it->second);
        staticItems_.erase(it);
        if (removeObstacle) finder().removeObstruct(recordTile(*sample->getRecord()));
        sample->removeFromParent();
        bury(sample);
        if (selectedItem_ == sample) selectedItem_.reset();
    }
    gameData_->delStaticItemSample();
}

void HXResturantScene::sellSelectedItem() {
    // Only a stored piece can be sold: the purchase sample has not been paid for.
    if (!selectedItem_ || selectedItem_->getRecord()->id == 0) return;
    HXStaticItemVO* record = selectedItem_->getRecord();
    const pel::Vec2 at = recordTile(*record);
    const int id = record->id;
    std::unique_ptr<HXStaticItemVO> sold = gameData_->sellStaticItem(record); // keeps the record alive meanwhile
    finder().removeObstruct(at);
    auto it = staticItems_.find(id);
    if (it != staticItems_.end()) {
        it->second->removeFromParent();
        bury(std::move(it->second));
        staticItems_.erase(it);
    }
    selectedItem_.reset();
}

void HXResturantScene::delStaticItem(HXStaticItemVO* record, bool removeObstacle) {
    if (!record) return;
    if (removeObstacle) finder().removeObstruct(recordTile(*record));
    auto it = staticItems_.find(record->id);
    if (it == staticItems_.end()) return;
    if (selectedItem_ == it->second) selectedItem_.reset();
    it->second->removeFromParent();
    bury(std::move(it->second));
    staticItems_.erase(it);
}

// ---------------------------------------------------------------- buying

void HXResturantScene::onUIBuyItem(const pel::EventData& event) {
    const HXDetailedStaticItemVO* entry = event.as<HXDetailedStaticItemVO>();
    if (!entry || !gongJiangPu_) return;
    deselectStaticItems(true);
    buyingItem_ = entry;
    HXStaticItemVO* record = gameData_->addStaticItemSample(HXStaticItemVO::createFromBuying(entry->type, entry->resId));
    pel::Ptr<HXStaticItem> piece = HXStaticItem::create(record);
    if (!piece) {
        gameData_->delStaticItemSample();
        buyingItem_ = nullptr;
        return;
    }
    worldLayer_->addWorldObj(piece);
    staticItems_[0] = piece;
    finder().addObstruct(recordTile(*record));

    const pel::Vec2 at = zxSuggestItemPos(piece.get());
    if (!suggestionFound_) {
        notify::post(notify::N_ALERT_BOX, UTLanguage::getLocalizedString(kNoPlace));
        delStaticItemSample(false);
        buyingItem_ = nullptr;
        showFurnishingMenu(HXSceneHud::FurnishingMenu::Workshop);
        return;
    }
    record->x = at.x;
    record->y = at.y;
    piece->setPos(at.x, at.y);
    piece->setDirection(static_cast<eDirection>(record->direction));
    selectStaticItem(piece.get());
    showFurnishingMenu(HXSceneHud::FurnishingMenu::BuyNew);
    focusAtTile(at.x, at.y, true);
}

bool HXResturantScene::trySuggestion(HXStaticItem* piece, int x, int y) {
    if (!isPlaceable(x, y)) return false;
    HXStaticItemVO* record = piece->getRecord();
    const pel::Vec2 t{static_cast<float>(x), static_cast<float>(y)};
    finder().addObstruct(t);
    record->x = t.x;
    record->y = t.y;
    piece->setPos(t.x, t.y);
    for (int direction : {static_cast<int>(eDirection::DownRight), static_cast<int>(eDirection::DownLeft)}) {
        record->direction = direction;
        piece->setDirection(static_cast<eDirection>(direction));
        if (zxIsValid()) return suggestionFound_ = true;
    }
    finder().removeObstruct(t);
    return false;
}

pel::Vec2 HXResturantScene::zxSuggestItemPos(HXStaticItem* piece) {
    suggestionFound_ = false;
    const int level = std::min(gameData_->getLevel(), HXGameData::kMaxLevel);
    const int minXY = HXRule::premisesLow(level), maxXY = HXRule::kPremisesHigh;
    const int l = static_cast<int>(lastPlacedPos_.x), m = static_cast<int>(lastPlacedPos_.y);
    auto inside = [&](int x, int y) { return x >= minXY && x <= maxXY && y >= minXY && y <= maxXY; };
    auto found = [](int x, int y) { return pel::Vec2{static_cast<float>(x), static_cast<float>(y)}; };

    if (!inside(l, m)) {
        // Nothing placed since the day was resumed: fill from the far corner.
        for (int x = maxXY; x > minXY; --x)
            for (int y = maxXY; y > minXY; --y)
                if (trySuggestion(piece, x, y)) return found(x, y);
        return {};
    }
    if (trySuggestion(piece, l, m)) return found(l, m);
    for (int k = 1;; ++k) {
        bool ringInside = false;
        for (int x = l - k; x <= l + k; ++x) {
            ringInside = ringInside || inside(x, m - k) || inside(x, m + k);
            if (x <= minXY || x > maxXY) continue;
            if (trySuggestion(piece, x, m - k)) return found(x, m - k);
            if (trySuggestion(piece, x, m + k)) return found(x, m + k);
        }
        for (int y = m - k + 1; y <= m + k - 1; ++y) {
            ringInside = ringInside || inside(l - k, y) || inside(l + k, y);
            if (y <= minXY || y > maxXY) continue;
            if (trySuggestion(piece, l - k, y)) return found(l - k, y);
            if (trySuggestion(piece, l + k, y)) return found(l + k, y);
        }
        if (!ringInside) return {};
    }
}
