// The food: ingredients with their stock and daily price, dishes with their research and the menu.

#include "state/HXGameData.h"

#include "save/UTSaveSchema.h"
#include "state/HXCatalogueEntry.h"

#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"

#include "engine/Log.h"
#include "engine/Random.h"

#include <algorithm>

namespace {

// Reads the two food catalogues, lays the save's rows over them and draws each day's prices and
// menu from the result. caiYaoList owns the dishes; activeCaiYaoMap and activeCaiYaoList hold only
// pointers into it and stay empty after loading until calcTodayCaiYaos fills them. Dishes are
// validated against today, so the day row has to be loaded first. Buying and using stock both pass
// through addShiCaiOwnCount, and money spent here is also booked in the day's record by
// bookSpending.
constexpr int kShortStock = 50; // below this an ingredient is running short

} // namespace

void HXGameData::loadShiCai() {
    shiCaiMap.clear();
    readCatalogue("shicai.plist", [this](const HXCatalogueEntry& entry) {
        std::optional<ShiCaiVO> vo = ShiCaiVO::fromCatalogue(entry);
        if (vo) shiCaiMap[vo->id] = std::make_unique<ShiCaiVO>(std::move(*vo));
        return vo.has_value();
    });
    const UTSaveTable rows = query("SELECT * FROM \"shicai\"");
    for (int r = 0; r < rows.rowCount(); ++r) {
        ShiCaiVO* vo = getShiCai(rows.intValue(r, "id"));
        if (!vo) {
            pel::log("Save: ingredient row %d names no catalogue entry; skipped", rows.intValue(r, "id"));
            continue;
        }
        // An ingredient without a row in the save keeps the ownCount that fromCatalogue left in
        // it.
        vo->ownCount = rows.intIn(r, "ownCount", 0, UTSaveSchema::kMaxCount);
    }
}

ShiCaiVO* HXGameData::getShiCai(int id) const {
    const auto found = shiCaiMap.find(id);
    return found == shiCaiMap.end() ? nullptr : found->second.get();
}

void HXGameData::loadActiveCaiYao() {
    caiYaoList.clear();
    activeCaiYaoList.clear();
    activeCaiYaoMap.clear();
    readCatalogue("caiyao.plist", [this](const HXCatalogueEntry& entry) {
        std::optional<CaiYaoVO> vo = CaiYaoVO::fromCatalogue(entry);
        if (vo) caiYaoList.push_back(std::make_unique<CaiYaoVO>(std::move(*vo)));
        return vo.has_value();
    });
    const UTSaveTable rows = query("SELECT * FROM \"caiyao\"");
    for (int r = 0; r < rows.rowCount(); ++r) {
        const int id = rows.intValue(r, "id");
        if (!fillActiveCaiYao(id, rows.intIn(r, "startDevDate", 0, UTSaveSchema::kMaxDay)))
            pel::log("Save: dish row %d names no catalogue entry; skipped", id);
    }
}

bool HXGameData::fillActiveCaiYao(int id, int startDevDate) {
    const auto found = std::find_if(caiYaoList.begin(), caiYaoList.end(), [&](const auto& dish) { return dish->id == id; });
    if (found == caiYaoList.end()) return false;
    (*found)->startDevDate = startDevDate;
    (*found)->validate(getToday());
    return true;
}

void HXGameData::calcTodayShiCaiPrice() {
    auto& random = pel::Random::shared();
    // Prices live only in memory, so a game restarted within the day draws them again through
    // recoveryDay.
    for (auto& [id, vo] : shiCaiMap) vo->price = random.uniformInt(vo->priceMin, vo->priceMax);
}

// payDayStart passes true; recoveryDay passes false, so rebuilding the menu after a restart
// announces nothing.
void HXGameData::calcTodayCaiYaos(bool announce) {
    yanFaAvailable = true;
    for (const auto& dish : caiYaoList) {
        // Read before validate overwrites it: a dish that was developing and no longer is has just
        // been finished.
        const bool wasDeveloping = dish->isDeveloping;
        dish->validate(getToday());
        if (dish->isDeveloping) yanFaAvailable = false;
        else if (announce && wasDeveloping)
            notify::post(notify::N_ALERT_LABEL, UTLanguage::getLocalizedFormat("%s研发完成", {dish->name}));
    }
    activeCaiYaoMap.clear();
    for (const auto& dish : caiYaoList) {
        if (!dish->isActive) continue;
        CaiYaoVO*& menuDish = activeCaiYaoMap[dish->shicai];
        // One dish per shicai, the highest level winning. Active levels 1, 3, 2 leave 3: the empty
        // slot takes 1, 3 replaces it, and 2 fails the test. Of two equal levels the later in
        // caiYaoList wins.
        if (!menuDish || menuDish->level <= dish->level) menuDish = dish.get();
    }
    activeCaiYaoList.clear();
    for (const auto& [shicai, dish] : activeCaiYaoMap) activeCaiYaoList.push_back(dish);
    notify::post(notify::N_GAMEDATA_CAIYAOLIST_CHANGED);
}

// The counterpart of the menu: per shicai the lowest level not yet active. Inactive levels 3, 2, 4
// give 2, and the result is ordered by shicai because the map is.
std::vector<CaiYaoVO*> HXGameData::getUpgradeCaidan() const {
    std::map<int, CaiYaoVO*> next;
    for (const auto& dish : caiYaoList) {
        if (dish->isActive) continue;
        CaiYaoVO*& candidate = next[dish->shicai];
        if (!candidate || candidate->level >= dish->level) candidate = dish.get();
    }
    std::vector<CaiYaoVO*> result;
    for (const auto& [shicai, dish] : next) result.push_back(dish);
    return result;
}

CaiYaoVO* HXGameData::getRandomCaiYao() const {
    // An empty menu has to stop here, or the range below would run from 0 to -1.
    if (activeCaiYaoList.empty()) return nullptr;
    const int last = static_cast<int>(activeCaiYaoList.size()) - 1;
    return activeCaiYaoList[static_cast<std::size_t>(pel::Random::shared().uniformInt(0, last))];
}

bool HXGameData::isShiCaiWarning() const {
    return std::any_of(shiCaiMap.begin(), shiCaiMap.end(), [](const auto& entry) { return entry.second->ownCount < kShortStock; });
}

void HXGameData::useShiCai(int id, int amount) {
    const Batch writes(*this); // the stock and the day's use in one commit
    addShiCaiOwnCount(id, -amount);
    // With no record open for today the stock still falls; only the booking is left out.
    if (HXHistoryVO* today = getStatsToday()) {
        today->addShiCaiUse(id, amount);
        saveStatsToday();
    }
}

void HXGameData::addShiCaiOwnCount(int id, int delta) {
    ShiCaiVO* vo = getShiCai(id);
    if (!vo) {
        pel::log("Stock: ingredient %d is not in the catalogue; nothing changed", id);
        return;
    }
    vo->ownCount += delta;
    saveColumn("shicai", id, "ownCount", vo->ownCount);
    notify::post(notify::N_GAMEDATA_SHICAI_CHANGED, pel::EventData::object(vo));
}

bool HXGameData::finishBuyShiCai(ShiCaiVO* vo, int count) {
    const int cost = count * vo->price;
    // Asked before anything changes, so a refusal leaves cash, stock and record as they were.
    // Twenty at a price of 3 need 60.
    if (!canAfford(cost)) return false;
    setCash(getCash() - cost);
    addShiCaiOwnCount(vo->id, count);
    bookSpending(cost);
    return true;
}

// Only one dish is developed at a time. The row written here is what loadActiveCaiYao later hands
// to fillActiveCaiYao to restore the start day.
bool HXGameData::upgradeCaiYao(CaiYaoVO* dish) {
    if (!yanFaAvailable) return false;
    if (!canAfford(dish->developPrice)) return false;
    insertBegin("caiyao");
    insertAddKVPair("id", dish->id);
    insertAddKVPair("startDevDate", getToday());
    insertCommit();
    dish->startDevDate = getToday();
    dish->validate(getToday());
    setCash(getCash() - dish->developPrice);
    bookSpending(dish->developPrice);
    // Stays false until calcTodayCaiYaos finds no dish developing.
    yanFaAvailable = false;
    notify::post(notify::N_GAMEDATA_CAIYAO_MODIFIED, pel::EventData::object(dish));
    return true;
}

// Touches the record only; the caller has already taken the money with setCash.
void HXGameData::bookSpending(int amount) {
    if (HXHistoryVO* today = getStatsToday()) {
        today->addSpending(amount);
        saveStatsToday();
    }
}
