// The rules of the restaurant's layout: every stove, counter, table and seat must stay usable —
// aisles at stoves and counters, every stove, table and seat reachable from the door. A piece is
// tried on a tile by moving its record and the path finder's obstacles there, and moved back when
// the layout breaks a rule; a piece just bought is offered the first tile where it fits.

#include "model/HXRestaurant.h"

#include "app/UTLanguage.h"
#include "state/HXGameData.h"
#include "world/HXRule.h"
#include "world/HXStaticItem.h"
#include "world/HXTrackFinder.h"
#include "world/UTMathGeometry.h"

#include <cmath>

namespace {

constexpr const char* kBlocked = "挡住了";
constexpr const char* kStoveAisle = "炉灶前后都必须有过道";
constexpr const char* kStoveReach = "炉灶必须可抵达";
constexpr const char* kCounterAisle = "收银台前后必须有过道";
constexpr const char* kTableRule = "所有桌子四周必须有一格过道且可以抵达";
constexpr const char* kSeatRule = "某些椅子被挡住了，所有凳子必须都可抵达";

// Rounds down instead of truncating, so a tile just outside the map at -0.5 is looked up as -1 and
// not as 0.
bool isFree(const HXTrackFinder& finder, pel::Vec2 tile) {
    return !finder.isObstruct(static_cast<int>(std::floor(tile.x)), static_cast<int>(std::floor(tile.y)));
}

// Is there a way from the door to the tile? The tile itself may be taken (a chair, a table).
bool reachableFromDoor(HXTrackFinder& finder, pel::Vec2 tile) {
    // The path finder answers with the steps of the way; an empty answer counts as no way.
    return !finder
                .find(static_cast<int>(HXRestaurant::kDoorX), static_cast<int>(HXRestaurant::kDoorY),
                      static_cast<int>(tile.x), static_cast<int>(tile.y))
                .empty();
}

pel::Vec2 recordTile(const HXStaticItemVO& record) { return {record.x, record.y}; }

} // namespace

bool HXRestaurant::isPlaceable(int x, int y) {
    return !trackFinder().isObstruct(x, y) && x != kStreet && y != kStreet &&
           !(x == static_cast<int>(kDoorX) && y == static_cast<int>(kDoorY));
}

// Success means only that the piece now stands on t in the record and the path finder; whether the
// layout allows it is for zxIsValid to tell, and zxUndoMove takes the piece back. There is one
// rollback slot, so a second try before the undo overwrites the place to return to.
bool HXRestaurant::zxTryMoveItem(HXStaticItem& piece, pel::Vec2 t) {
    HXStaticItemVO* record = piece.getRecord();
    // The piece's own tile is blocked by the piece itself. Without this exemption, turning it on
    // the spot would be refused.
    const bool ownTile = t == recordTile(*record);
    if ((!ownTile && !isFree(trackFinder(), t)) || static_cast<int>(t.x) == kStreet || static_cast<int>(t.y) == kStreet ||
        t == pel::Vec2{kDoorX, kDoorY}) {
        placementMessage_ = UTLanguage::getLocalizedString(kBlocked);
        return false;
    }
    rollbackPos_ = recordTile(*record);
    rollbackDirection_ = record->direction;
    // The old obstacle goes before the new one comes. When both are the same tile, the reverse
    // order would leave the piece standing on a tile marked free.
    trackFinder().removeObstruct(rollbackPos_);
    trackFinder().addObstruct(t);
    record->x = t.x;
    record->y = t.y;
    record->direction = static_cast<int>(piece.getDirection());
    placementMessage_.clear();
    return true;
}

// t must be the tile given to the last successful zxTryMoveItem. Only the record and the obstacles
// return to their former state; the piece's own position and direction are left to the caller.
void HXRestaurant::zxUndoMove(HXStaticItem& piece, pel::Vec2 t) {
    HXStaticItemVO* record = piece.getRecord();
    trackFinder().removeObstruct(t);
    trackFinder().addObstruct(rollbackPos_);
    record->x = rollbackPos_.x;
    record->y = rollbackPos_.y;
    record->direction = rollbackDirection_;
}

// Stops at the first broken rule and leaves its message in placementMessage_; a layout that passes
// clears the message. The obstacles must already match the records, because tiles are tested
// against the path finder and not against the other pieces.
bool HXRestaurant::zxIsValid() {
    // The rules read each piece's record: where it last stood validly, or where it is being tried.
    auto fail = [this](const char* message) {
        placementMessage_ = UTLanguage::getLocalizedString(message);
        return false;
    };
    auto front = [](const HXStaticItemVO& r) { return utmath::calcTileStep(recordTile(r), static_cast<eDirection>(r.direction), 1); };
    auto behind = [](const HXStaticItemVO& r) {
        return utmath::calcTileStep(recordTile(r), getInverseDirection(static_cast<eDirection>(r.direction)), 1);
    };

    for (const HXStaticItemVO* stove : gameData_.getChufangItems()) {
        // Both sides must be free, but the way from the door is checked to the tile behind the
        // stove alone.
        if (!isFree(trackFinder(), behind(*stove)) || !isFree(trackFinder(), front(*stove))) return fail(kStoveAisle);
        if (!reachableFromDoor(trackFinder(), behind(*stove))) return fail(kStoveReach);
    }
    for (const HXStaticItemVO* counter : gameData_.getGuitaiItems())
        if (!isFree(trackFinder(), behind(*counter)) || !isFree(trackFinder(), front(*counter))) return fail(kCounterAisle);
    for (const HXStaticItemVO* table : gameData_.getTableItems()) {
        const pel::Vec2 at = recordTile(*table);
        // One free side of the four is enough here; diagonal neighbours do not count. The way from
        // the door is then sought to the table's own tile.
        const bool aisle = isFree(trackFinder(), at + pel::Vec2{1, 0}) || isFree(trackFinder(), at + pel::Vec2{-1, 0}) || isFree(trackFinder(), at + pel::Vec2{0, 1}) ||
                           isFree(trackFinder(), at + pel::Vec2{0, -1});
        if (!aisle || !reachableFromDoor(trackFinder(), at)) return fail(kTableRule);
    }
    for (const HXStaticItemVO* seat : gameData_.getSeatItems())
        if (!reachableFromDoor(trackFinder(), recordTile(*seat))) return fail(kSeatRule);
    placementMessage_.clear();
    return true;
}

// Meant for a piece that has no obstacle on the map yet, since none is removed for its former
// place. On success the obstacle stays on the tile. On failure it is removed, while the record and
// the piece keep the last tile and direction until the next try overwrites them.
bool HXRestaurant::trySuggestion(HXStaticItem* piece, int x, int y) {
    if (!isPlaceable(x, y)) return false;
    HXStaticItemVO* record = piece->getRecord();
    const pel::Vec2 t{static_cast<float>(x), static_cast<float>(y)};
    trackFinder().addObstruct(t);
    record->x = t.x;
    record->y = t.y;
    piece->setPos(t.x, t.y);
    // Facing down-right is tried before down-left; the first direction that passes the rules is
    // kept.
    for (int direction : {static_cast<int>(eDirection::DownRight), static_cast<int>(eDirection::DownLeft)}) {
        record->direction = direction;
        piece->setDirection(static_cast<eDirection>(direction));
        if (zxIsValid()) return suggestionFound_ = true;
    }
    trackFinder().removeObstruct(t);
    return false;
}

pel::Vec2 HXRestaurant::zxSuggestItemPos(HXStaticItem* piece, pel::Vec2 lastPlacedPos) {
    suggestionFound_ = false;
    const int level = std::min(gameData_.getLevel(), HXGameData::kMaxLevel);
    const int minXY = HXRule::premisesLow(level), maxXY = HXRule::kPremisesHigh;
    const int l = static_cast<int>(lastPlacedPos.x), m = static_cast<int>(lastPlacedPos.y);
    auto inside = [&](int x, int y) { return x >= minXY && x <= maxXY && y >= minXY && y <= maxXY; };
    auto found = [](int x, int y) { return pel::Vec2{static_cast<float>(x), static_cast<float>(y)}; };

    // The ring search below needs a centre inside the premises: its first ring around a distant
    // point could lie wholly outside and end the search at once.
    if (!inside(l, m)) {
        // Nothing placed since the day was resumed: fill from the far corner.
        for (int x = maxXY; x > minXY; --x)
            for (int y = maxXY; y > minXY; --y)
                if (trySuggestion(piece, x, y)) return found(x, y);
        return {};
    }
    if (trySuggestion(piece, l, m)) return found(l, m);
    // Square rings grow around the last placed piece, so a new one lands close to it. Ring k=2 has
    // 16 tiles: this loop takes the top and bottom rows, 5 columns each, and the next loop the 3
    // remaining rows on both sides, so no corner is tried twice.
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
        // A ring with no tile on the premises means that larger ones have none either; this ends
        // the otherwise endless loop.
        if (!ringInside) return {};
    }
}
