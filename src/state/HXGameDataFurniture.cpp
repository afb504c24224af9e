// Furniture and props: the catalogues, the pieces standing in the restaurant sorted by kind, the
// table-seat pairs, buying and selling, and the props given to the staff.

#include "state/HXGameData.h"

#include "save/UTSaveGame.h"
#include "save/UTSaveSchema.h"
#include "state/HXCatalogueEntry.h"
#include "state/HXLedger.h"

#include "app/HXChatVO.h"
#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"

#include "engine/Log.h"

#include <algorithm>

namespace {

// Loads the furniture and prop catalogues with what the player owns of each, and carries out
// buying, selling and giving. staticItems owns the pieces, while the lists by kind and the paired
// links are bare pointers into it, so outside a full reload pieces come and go through
// listStaticItem and unlistStaticItem, which keep them in step. Pairs have no column in the save;
// pairTableSeats works them out from place and position. Purchases are paid through ledger_ before
// the piece or prop is added. The purchase sample is listed like other pieces but gets no row.
template <class T>
void erasePointer(std::vector<T*>& list, const T* item) {
    const auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end()) list.erase(found);
}

} // namespace

// A loaded piece's kind is cast straight from the save's number, so callers have to expect
// nullptr.
std::vector<HXStaticItemVO*>* HXGameData::staticItemListOf(eStaticItemType type) {
    switch (type) {
    case eStaticItemType::Table: return &tableItems;
    case eStaticItemType::Seat: return &seatItems;
    case eStaticItemType::Chufang: return &chufangItems;
    case eStaticItemType::Guitai: return &guitaiItems;
    case eStaticItemType::Decoration: return &decorationItems;
    }
    return nullptr; // a kind the game does not know: listed only among all pieces
}

void HXGameData::loadStaticItems() {
    detailedStaticItems.clear();
    staticItems.clear();
    // These lists still point at the pieces freed just above, so they are emptied before anything
    // can read them.
    for (auto* list : {&tableItems, &seatItems, &chufangItems, &guitaiItems, &decorationItems}) list->clear();
    pairedSeatCount = 0;

    readCatalogue("staticitem.plist", [this](const HXCatalogueEntry& entry) {
        std::optional<HXDetailedStaticItemVO> vo = HXDetailedStaticItemVO::fromCatalogue(entry);
        if (vo) detailedStaticItems.push_back(std::make_unique<HXDetailedStaticItemVO>(std::move(*vo)));
        return vo.has_value();
    });
    // Cheapest first, with equal prices left in catalogue order: 300, 100, 300 becomes 100 and
    // then the two 300s as they came.
    std::stable_sort(detailedStaticItems.begin(), detailedStaticItems.end(),
                     [](const auto& a, const auto& b) { return a->price < b->price; });

    const UTSaveTable rows = save_->query("SELECT * FROM staticitem");
    for (int r = 0; r < rows.rowCount(); ++r) {
        // Facings are the four diagonals; tiles lie on the map's grid (the save's check has made sure
        // that no row id is 0, the purchase sample's).
        constexpr int kTile = UTSaveSchema::kMaxTile;
        auto vo = HXStaticItemVO::create(static_cast<eStaticItemType>(rows.intValue(r, "type")), rows.intValue(r, "resId"),
                                         rows.intIn(r, "direction", 1, 4), static_cast<float>(rows.intIn(r, "x", 0, kTile)),
                                         static_cast<float>(rows.intIn(r, "y", 0, kTile)));
        vo->id = rows.intValue(r, "id");
        vo->place = rows.intValue(r, "place");
        listStaticItem(std::move(vo));
    }
    // Pairing waits for the last row, since a seat may be read before the table it stands next to.
    pairTableSeats();
}

// The returned pointer stays good while staticItems grows, because growth moves the owning
// pointers and not the pieces.
HXStaticItemVO* HXGameData::listStaticItem(std::unique_ptr<HXStaticItemVO> vo) {
    HXStaticItemVO* piece = vo.get();
    staticItems.push_back(std::move(vo));
    if (auto* list = staticItemListOf(piece->type)) list->push_back(piece);
    return piece;
}

std::unique_ptr<HXStaticItemVO> HXGameData::unlistStaticItem(HXStaticItemVO* piece) {
    const auto found = std::find_if(staticItems.begin(), staticItems.end(), [&](const auto& vo) { return vo.get() == piece; });
    if (found == staticItems.end()) return nullptr;
    // Ownership is taken out before the erase; otherwise the erase would destroy the piece, whose
    // type and partner are still read below.
    std::unique_ptr<HXStaticItemVO> taken = std::move(*found);
    staticItems.erase(found);
    if (auto* list = staticItemListOf(piece->type)) erasePointer(*list, piece);
    // A partner must never point at a piece that has gone.
    if (piece->paired) {
        piece->paired->paired = nullptr;
        piece->paired = nullptr;
        // One pair is one count, whichever half leaves. The partner stays single until
        // pairTableSeats runs again.
        --pairedSeatCount;
    }
    return taken;
}

// pairTableSeats skips pieces that already have a partner, so links have to be cleared here before
// pieces that moved can be matched afresh.
void HXGameData::unpairTableSeats() {
    pairedSeatCount = 0;
    for (auto* list : {&seatItems, &tableItems})
        for (HXStaticItemVO* piece : *list) piece->paired = nullptr;
}

// Each seat, in list order, takes the first free table next to it, and a table serves one seat. If
// two seats touch only the same table, the first gets it and the second stays single. Existing
// pairs are kept, so a repeated call only adds new ones.
void HXGameData::pairTableSeats() {
    for (HXStaticItemVO* seat : seatItems) {
        if (seat->place != 1 || seat->paired) continue;
        for (HXStaticItemVO* table : tableItems) {
            if (table->place != 1 || table->paired || !seat->isNextTo(*table)) continue;
            seat->paired = table;
            table->paired = seat;
            ++pairedSeatCount;
            break;
        }
    }
}

// One column list for both statements, so an insert and an update can't drift apart. The caller
// opens the statement beforehand and commits it afterwards. Positions are stored as whole tiles,
// any fraction being cut off.
void HXGameData::writeStaticItemColumns(const HXStaticItemVO& vo, bool asInsert) {
    const std::pair<const char*, int> columns[] = {
        {"type", static_cast<int>(vo.type)}, {"resId", vo.resId}, {"direction", vo.direction},
        {"x", static_cast<int>(vo.x)},       {"y", static_cast<int>(vo.y)}, {"place", vo.place},
    };
    for (const auto& [column, value] : columns) {
        if (asInsert) save_->insertAddKVPair(column, value);
        else save_->updateAddKVPair(column, value);
    }
}

HXStaticItemVO* HXGameData::addStaticItem(std::unique_ptr<HXStaticItemVO> vo) {
    save_->insertBegin("staticitem");
    writeStaticItemColumns(*vo, true);
    // The save hands out the id, so it is known only after the commit.
    vo->id = save_->insertCommit();
    return listStaticItem(std::move(vo));
}

// Writes the row and nothing more: a piece that was moved keeps its old partner until the pairs
// are rebuilt.
void HXGameData::modifyStaticItem(HXStaticItemVO* vo) {
    save_->updateBegin("staticitem");
    save_->updateWhereId(vo->id);
    writeStaticItemColumns(*vo, false);
    save_->updateCommit();
}

// The caller receives the piece itself and decides how long it lives. An unknown id gives nullptr
// and leaves the save alone.
std::unique_ptr<HXStaticItemVO> HXGameData::delStaticItem(int id) {
    const auto found = std::find_if(staticItems.begin(), staticItems.end(), [&](const auto& vo) { return vo->id == id; });
    if (found == staticItems.end()) return nullptr;
    std::unique_ptr<HXStaticItemVO> taken = unlistStaticItem(found->get());
    save_->deleteRow("staticitem", id);
    return taken;
}

HXStaticItemVO* HXGameData::addStaticItemSample(std::unique_ptr<HXStaticItemVO> sample) {
    return listStaticItem(std::move(sample));
}

// Only the last piece is looked at, so no other piece may be listed between adding the sample and
// dropping it. Its id of 0 tells it from pieces that have a row.
std::unique_ptr<HXStaticItemVO> HXGameData::delStaticItemSample() {
    if (staticItems.empty() || staticItems.back()->id != 0) {
        pel::log("Furniture: no purchase sample to drop");
        return nullptr;
    }
    return unlistStaticItem(staticItems.back().get());
}

// When the payment is refused, the piece handed in is destroyed with the parameter. place is set
// before the insert so that the row already carries it; pairing is left to the caller.
HXStaticItemVO* HXGameData::finishBuyStaticItem(const HXDetailedStaticItemVO* entry, std::unique_ptr<HXStaticItemVO> piece) {
    if (!ledger_->pay(entry->price)) return nullptr;
    piece->place = 1;
    return addStaticItem(std::move(piece));
}

std::unique_ptr<HXStaticItemVO> HXGameData::sellStaticItem(HXStaticItemVO* piece) {
    int refund = 0;
    for (const auto& entry : detailedStaticItems) {
        if (entry->type == piece->type && entry->resId == piece->resId) {
            // Half the catalogue price, cut to a whole number: 125 gives 62. A piece that matches
            // no entry is sold for 0.
            refund = static_cast<int>(entry->price * 0.5);
            break;
        }
    }
    // A sale is money in: it shows as income in the day's report as well as in the net profit.
    ledger_->recordIncome(refund);
    return delStaticItem(piece->id);
}

void HXGameData::loadDaoJuList() {
    // Each prop's detailed points into this map, so the map and daoJuList are emptied together.
    detailedDaoJuMap.clear();
    daoJuList.clear();
    readCatalogue("daoju.plist", [this](const HXCatalogueEntry& entry) {
        std::optional<HXDetailedDaoJuVO> vo = HXDetailedDaoJuVO::fromCatalogue(entry);
        if (vo) detailedDaoJuMap[vo->id] = std::move(*vo);
        return vo.has_value();
    });
    const UTSaveTable rows = save_->query("SELECT * FROM daoju");
    for (int r = 0; r < rows.rowCount(); ++r) {
        auto vo = std::make_unique<HXDaoJuVO>();
        vo->id = rows.intValue(r, "id");
        vo->detailedId = rows.intValue(r, "detailedId");
        vo->detailed = getDetailedDaoJu(vo->detailedId);
        // Skipping such rows keeps detailed non-null for each listed prop, which useDaoJu relies
        // on when it dereferences it.
        if (!vo->detailed) {
            pel::log("Save: prop row %d names prop %d, which is not in the catalogue; skipped", vo->id, vo->detailedId);
            continue;
        }
        daoJuList.push_back(std::move(vo));
    }
}

const HXDetailedDaoJuVO* HXGameData::getDetailedDaoJu(int detailedId) const {
    const auto found = detailedDaoJuMap.find(detailedId);
    return found == detailedDaoJuMap.end() ? nullptr : &found->second;
}

bool HXGameData::buyDaoJu(const HXDetailedDaoJuVO* entry) {
    if (!ledger_->pay(entry->price)) return false;
    addDaoJu(entry->id);
    return true;
}

// Gives a prop without payment; buyDaoJu is the way that charges for it.
HXDaoJuVO* HXGameData::addDaoJu(int detailedId) {
    const HXDetailedDaoJuVO* entry = getDetailedDaoJu(detailedId);
    if (!entry) {
        pel::log("Props: prop %d is not in the catalogue; none given", detailedId);
        return nullptr;
    }
    auto vo = std::make_unique<HXDaoJuVO>();
    vo->detailedId = detailedId;
    vo->detailed = entry;
    save_->insertBegin("daoju");
    save_->insertAddKVPair("detailedId", detailedId);
    vo->id = save_->insertCommit();
    HXDaoJuVO* added = vo.get();
    daoJuList.push_back(std::move(vo));
    notify::post(notify::N_ALERT_LABEL, UTLanguage::getLocalizedFormat("获得道具%s", {entry->name}));
    return added;
}

void HXGameData::useDaoJu(HXDaoJuVO* prop, HXEmployeeVO* employee) {
    const HXDetailedDaoJuVO& gift = *prop->detailed;
    employee->minjie += gift.minjie;
    employee->jisuan += gift.jisuan;
    employee->chuyi += gift.chuyi;
    employee->meili += gift.meili;
    employee->xiangxinli += gift.xiangxinli; // the resignation, if any, stands
    // Has to follow the additions: it cuts each sum to kSkillCap and then writes the row.
    modifyEmployee(employee);
    // Frees the prop, which must not be used after this. gift stays valid because it refers to the
    // catalogue entry.
    delDaoJu(prop);
    employeeSays(*employee, employee->isQuiting ? "尽管送了礼物，还是辞职" : "谢谢礼物，会努力工作的");
}

void HXGameData::delDaoJu(HXDaoJuVO* prop) {
    // The row goes first, as erasing from the list destroys the prop and the id with it.
    save_->deleteRow("daoju", prop->id);
    const auto found = std::find_if(daoJuList.begin(), daoJuList.end(), [&](const auto& vo) { return vo.get() == prop; });
    if (found != daoJuList.end()) daoJuList.erase(found);
}
