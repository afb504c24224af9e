// Furnishing mode of the restaurant scene: between business days the player selects a piece, moves
// it by taps and drags, turns, sells and buys pieces. Every change must leave the restaurant
// workable (the restaurant's layout rules), and a move that breaks a rule shows red and is not kept:
// a piece's record always holds its last valid placement, and the path finder's obstacles always
// follow the records.

#include "scene/HXResturantScene.h"

#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"
#include "model/HXRestaurant.h"
#include "state/HXGameData.h"
#include "world/HXStaticItem.h"
#include "world/HXTrackFinder.h"
#include "world/UTMathGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kNoPlace = "工匠铺没有能够放的位置";

pel::Vec2 recordTile(const HXStaticItemVO& record) { return {record.x, record.y}; }

} // namespace

// ---------------------------------------------------------------- entering and leaving

void HXResturantScene::onGotoGongJiangPu(const pel::EventData&) { gongJiangPu_ = true; }

void HXResturantScene::onLeaveGongJiangPu(const pel::EventData&) {
    gongJiangPu_ = false;
    // Confirming here means that a purchase sample still on show is bought, while a stored piece
    // drawn on a refused tile goes back to its record.
    deselectStaticItems(true);
    // Moves inside the mode leave the pairs alone; the next day seats customers by the new layout.
    gameData_->unpairTableSeats();
    gameData_->pairTableSeats();
}

void HXResturantScene::leaveFurnishing() {
    // Bankrupt in the workshop: a move on show goes back, a purchase not yet confirmed is not paid.
    deselectStaticItems(false);
    gongJiangPu_ = false;
    // Cleared after the deselection, which returns early on an unconfirmed purchase and leaves
    // this pointer set.
    buyingItem_ = nullptr;
}

void HXResturantScene::showFurnishingMenu(HXSceneHud::FurnishingMenu menu) {
    if (hud_) hud_->showFurnishingMenu(menu);
}

// ---------------------------------------------------------------- tiles

pel::Vec2 HXResturantScene::tileUnder(pel::Vec2 p) {
    const pel::Vec2 t = utmath::calcTilePosCenter(p.x, p.y);
    return {std::floor(t.x), std::floor(t.y)};
}

HXStaticItem* HXResturantScene::staticItemDrawnOn(pel::Vec2 tile) const {
    // The selected piece shown on a refused tile is drawn over the piece standing there.
    if (selectedItem_ && selectedItem_->getTilePos() == tile) return selectedItem_.get();
    for (const auto& [id, piece] : restaurant_->getStaticItems())
        if (piece->getTilePos() == tile) return piece.get();
    return nullptr;
}

// ---------------------------------------------------------------- moving and turning

bool HXResturantScene::zxMoveItem(pel::Vec2 tile, bool tell) {
    if (!selectedItem_) return false;
    const pel::Vec2 t{std::floor(tile.x), std::floor(tile.y)};
    selectedItem_->setPos(t.x, t.y);
    if (restaurant_->zxTryMoveItem(*selectedItem_, t)) {
        if (restaurant_->zxIsValid()) {
            selectedItem_->setHighLightColor(true);
            return true;
        }
        restaurant_->zxUndoMove(*selectedItem_, t);
    }
    if (tell) notify::post(notify::N_ALERT_LABEL, restaurant_->getPlacementMessage());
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
    if (restaurant_->zxIsValid()) {
        selectedItem_->setHighLightColor(true);
        return;
    }
    record->direction = before;
    notify::post(notify::N_ALERT_LABEL, restaurant_->getPlacementMessage());
    selectedItem_->setHighLightColor(false);
}

// ---------------------------------------------------------------- selecting

void HXResturantScene::selectStaticItem(HXStaticItem* piece) {
    // Does not release an earlier selection. Both callers run deselectStaticItems first, otherwise
    // the earlier piece would stay highlighted and a sample would be left unsettled.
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
        for (const auto& [id, placed] : restaurant_->getStaticItems())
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
    pel::Ptr<HXStaticItem> placed = HXStaticItem::create(stored);
    if (placed) {
        worldLayer_->addWorldObj(placed);
        restaurant_->putStaticItem(stored->id, placed);
    }
    restaurant_->trackFinder().addObstruct(at);
    lastPlacedPos_ = at;
}

// ---------------------------------------------------------------- removing

void HXResturantScene::delStaticItemSample(bool removeObstacle) {
    if (const pel::Ptr<HXStaticItem> sample = restaurant_->takeStaticItem(0)) {
        if (removeObstacle) restaurant_->trackFinder().removeObstruct(recordTile(*sample->getRecord()));
        sample->removeFromParent();
        restaurant_->bury(sample);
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
    restaurant_->trackFinder().removeObstruct(at);
    if (pel::Ptr<HXStaticItem> piece = restaurant_->takeStaticItem(id)) {
        piece->removeFromParent();
        restaurant_->bury(std::move(piece));
    }
    selectedItem_.reset();
}

void HXResturantScene::delStaticItem(HXStaticItemVO* record, bool removeObstacle) {
    if (!record) return;
    if (removeObstacle) restaurant_->trackFinder().removeObstruct(recordTile(*record));
    pel::Ptr<HXStaticItem> piece = restaurant_->takeStaticItem(record->id);
    if (!piece) return;
    if (selectedItem_ == piece) selectedItem_.reset();
    piece->removeFromParent();
    restaurant_->bury(std::move(piece));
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
    restaurant_->putStaticItem(0, piece);
    restaurant_->trackFinder().addObstruct(recordTile(*record));

    const pel::Vec2 at = restaurant_->zxSuggestItemPos(piece.get(), lastPlacedPos_);
    if (!restaurant_->isSuggestionFound()) {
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
