// The game state's core: the state in play, reading the content lists, the restaurant record, the
// expansion, prize money, the customers' events and the ext records.

#include "state/HXGameData.h"

#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/HXResUtil.h"
#include "app/UTLanguage.h"
#include "save/UTSaveGame.h"
#include "save/UTSaveSchema.h"
#include "state/HXCatalogueEntry.h"
#include "state/HXLedger.h"

#include "engine/EventDispatcher.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"

#include <cstdio>

// ---------------------------------------------------------------- life cycle

void HXGameData::startGameState() {
    loadGameState();
    HXResUtil::initSoundSettings();
}

// Nested in the state so that its overrides can reach the private setupStarterData and
// onProgressNotKept. It keeps only a reference, so the state must outlive it.
class HXGameData::Save final : public UTSaveGame {
public:
    explicit Save(HXGameData& state) : owner(state) {}
    void setupStarterData() override { owner.setupStarterData(); }

protected:
    void onProgressNotKept() override { owner.onProgressNotKept(); }

private:
    HXGameData& owner;
};

// The save gets a reference to a state still under construction, and its constructor only stores
// it. init() waits for the body because the save may call back into setupStarterData, which writes
// through save_, so save_ must already be assigned.
HXGameData::HXGameData() : save_(std::make_unique<Save>(*this)), ledger_(std::make_unique<HXLedger>(*this)) {
    init();
}

HXGameData::~HXGameData() {
    // The save ends first, while the state it tells is still whole.
    save_.reset();
}

bool HXGameData::init() {
    save_->init();
    // The HUD shows the notice once it stands; the terminal hears it at once.
    if (!save_->startupNotice().empty())
        std::fprintf(stderr, "pelmora: %s\n", UTLanguage::getLocalizedString(save_->startupNotice()).c_str());
    clearDayState();
    listenToCustomers();
    return true;
}

void HXGameData::onProgressNotKept() {
    const std::string text = UTLanguage::getLocalizedString(UTSaveGame::kNoticeNotKept);
    std::fprintf(stderr, "pelmora: %s\n", text.c_str());
    notify::post(notify::N_ALERT_BOX, text);
}

// The day's pointer and the two lists are emptied here. The ext records and expansion steps are
// not, because their own load methods clear them before reading.
void HXGameData::restart() {
    save_->checkSaveData();
    clearDayState();
    todayRencais.clear();
    daoJuList.clear();
}

// Of the staff figures only the waiter count is reset; the others keep their last values until
// they are computed again.
void HXGameData::clearDayState() {
    statsToday = nullptr;
    turbo = false;
    staffSummary.xiaoErCount = 0;
}

void HXGameData::setupStarterData() {
    for (const char* statement : UTSaveSchema::kStarterStatements) save_->execSql(statement);
    // The backup comes after the starter rows so that a return to day 1 finds them in it.
    save_->backupDay(1);
}

// ---------------------------------------------------------------- content

void HXGameData::readCatalogue(const std::string& file, const std::function<bool(const HXCatalogueEntry&)>& read) {
    const std::string path = UTLanguage::getLocalizedConfPath(file);
    pel::PropertyList::Result list = pel::PropertyList::load(path);
    if (!list) HXResUtil::stopForBrokenContent(list.error);
    if (!list.value.isArray()) HXResUtil::stopForBrokenContent(path + " is not a list of entries");
    // `number` counts every entry from 1, skipped ones included, so a message gives the entry's
    // position in the list; `used` counts just those `read` accepted.
    std::size_t used = 0, number = 0;
    for (pel::PlistValue& dict : list.value.array()) {
        const HXCatalogueEntry entry(std::move(dict), path, ++number);
        if (!entry.isDict()) entry.skip("it is not a dictionary");
        else if (read(entry)) ++used;
    }
    // Playing on without any dish, ingredient or piece of furniture would leave the player nothing to do
    // but watch customers leave.
    if (used == 0) HXResUtil::stopForBrokenContent(path + " has no usable entry");
}

// ---------------------------------------------------------------- restaurant record

void HXGameData::loadResturantData() {
    // Both maps are emptied first because a reload after a rewind would otherwise keep steps that
    // are no longer listed. If two entries name the same level, the later one wins.
    expandPrice.clear();
    expandRenqi.clear();
    readCatalogue("kuojian.plist", [this](const HXCatalogueEntry& step) {
        if (!step.hasNumbers({"toLevel"})) return false;
        const int toLevel = step.number("toLevel", HXCatalogueEntry::kLevel);
        expandPrice[toLevel] = step.number("price", HXCatalogueEntry::kExpansion);
        expandRenqi[toLevel] = step.number("renqi", HXCatalogueEntry::kRenqi);
        return true;
    });

    const UTSaveTable row = save_->selectRow("resturant", 1);
    // Without the row, name, level, cash and popularity keep what they held before the call, which
    // on a new object is an empty name and zeros.
    if (row.rowCount() == 0) return;
    name = row.text(0, "name");
    level = row.intIn(0, "level", 1, kMaxLevel);
    // The lower bound is negative, so a debt survives a reload; popularity starts at 0 instead.
    cash = row.intIn(0, "cash", -UTSaveSchema::kMaxCash, UTSaveSchema::kMaxCash);
    renqi = row.intIn(0, "renqi", 0, UTSaveSchema::kMaxCount);
}

void HXGameData::setLevel(int value) {
    level = value;
    saveColumn("resturant", 1, "level", value);
    notify::post(notify::N_GAMEDATA_LEVEL_CHANGED);
}

void HXGameData::setCash(int value) {
    // The difference is taken before `cash` is overwritten. Going from 500 to 300 posts a change
    // of -200 with a balance of 300.
    const int change = value - cash;
    cash = value;
    saveColumn("resturant", 1, "cash", value);
    ledger_->post({HXLedgerEntry::kSet, change, cash, {}});
}

void HXGameData::setRenQi(int value) {
    // The floored value is what gets saved: at popularity 0, a customer running away asks for -1
    // and 0 is stored. The event is posted even when nothing changed.
    renqi = std::max(value, 0);
    saveColumn("resturant", 1, "renqi", renqi);
    notify::post(notify::N_GAMEDATA_RENQI_CHANGED);
}

void HXGameData::setName(const std::string& value) {
    name = value;
    saveColumn("resturant", 1, "name", value);
    notify::post(notify::N_GAMEDATA_NAME_CHANGED);
}

// Looks up with find, since operator[] would add an entry and cannot be used in a const method. A
// level without a step gives 0.
int HXGameData::resturantExpandPrice(int toLevel) const {
    auto it = expandPrice.find(toLevel);
    return it == expandPrice.end() ? 0 : it->second;
}

int HXGameData::resturantExpandRenqi(int toLevel) const {
    auto it = expandRenqi.find(toLevel);
    return it == expandRenqi.end() ? 0 : it->second;
}

void HXGameData::kuoJian() {
    if (level >= kMaxLevel) return;
    // Target, price and need are fixed before anything is spent, as setLevel changes the `level`
    // they derive from. With level 3, popularity 120 and a need of 100, the result is level 4 and
    // popularity 20.
    const int target = level + 1, price = resturantExpandPrice(target), need = resturantExpandRenqi(target);
    // Popularity is tested before cash, so a player short of both sees just the popularity notice.
    // Both refusals return before anything is written.
    if (renqi < need) {
        notify::post(notify::N_ALERT_BOX, UTLanguage::getLocalizedFormat("人气不足%d，你才%d", {need, renqi}));
        return;
    }
    if (!ledger_->affords(price)) {
        notify::post(notify::N_ALERT_BOX, UTLanguage::getLocalizedString("金币不够"));
        return;
    }
    // Money and popularity are taken before the level changes: the premises are never half-expanded.
    ledger_->pay(price);
    setRenQi(renqi - need);
    setLevel(target);
}

void HXGameData::addPrizeCash(int amount) {
    ledger_->recordPrize(amount);
    notify::post(notify::N_ALERT_LABEL, UTLanguage::getLocalizedFormat("获得金币%d", {amount}));
}

// ---------------------------------------------------------------- the customers' events

void HXGameData::listenToCustomers() {
    pel::EventDispatcher& events = pel::Director::get().events();
    // Emptied first so that a repeated init() leaves one subscription per event in the list, not
    // two.
    customerListeners_.clear();
    customerListeners_.push_back(events.listen(notify::N_BAIXING_RUNAWAY, this, &HXGameData::onBaixingRunAway));
    customerListeners_.push_back(events.listen(notify::N_BAIXING_ADD_RENQI, this, &HXGameData::onBaixingAddRenqi));
    customerListeners_.push_back(events.listen(notify::N_BAIXING_MINUS_RENQI, this, &HXGameData::onBaixingMinusRenqi));
    customerListeners_.push_back(events.listen(notify::N_XIAOER_DELIVERED, this, &HXGameData::onDelivered));
    customerListeners_.push_back(events.listen(notify::N_BAIXING_ENTER, this, &HXGameData::onBaixingEnter));
}

void HXGameData::onBaixingRunAway(const pel::EventData&) {
    // Groups the statistics and popularity writes below. It needs a name: an unnamed temporary
    // would end on this line, before either write.
    const UTSaveGame::Batch writes(*save_);
    // There may be no record for today, as after clearDayState; the count is then skipped, but
    // popularity still drops.
    if (statsToday) ++statsToday->runAwayClientCount;
    saveStatsToday();
    setRenQi(renqi - 1);
}

// An integer payload is the amount to add, and without one the gain is 1: from 40, a payload of 3
// gives 43 and none gives 41.
void HXGameData::onBaixingAddRenqi(const pel::EventData& data) { setRenQi(renqi + (data.isInt() ? data.asInt() : 1)); }

void HXGameData::onBaixingMinusRenqi(const pel::EventData&) { setRenQi(renqi - 1); }

void HXGameData::onDelivered(const pel::EventData&) {
    if (statsToday) ++statsToday->deliveredClientCount;
    saveStatsToday();
}

void HXGameData::onBaixingEnter(const pel::EventData&) {
    if (statsToday) ++statsToday->clientCount;
    saveStatsToday();
}

// ---------------------------------------------------------------- ext records

void HXGameData::loadExtData() {
    // Destroys the records, so pointers obtained from getExtData before a reload must not be used
    // after it.
    extById.clear();
    const UTSaveTable rows = save_->query("SELECT id, data, typeof(data)='text' AS isText FROM ext");
    bool guideRow = false;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const int id = rows.intValue(r, "id");
        // The type test applies to the guide's row alone. Leaving it out of the map while noting
        // that the row exists decides below between an update and an insert.
        if (id == kGuideRecord && !rows.boolValue(r, "isText")) {
            guideRow = true; // there, but holding no record
            continue;
        }
        extById[id] = HXExtVO::create(id, rows.text(r, "data"));
    }
    // The guide goes on from the phrase after the one its record holds.
    if (auto guide = extById.find(kGuideRecord); guide != extById.end())
        UTKeyValueData::holdIn(guide->second->values, "phrase", 0, kGuidePhrases, "the guide's record");
    // A restaurant past the guide's days without its record has been through the guide: starting it
    // again would take back what it opened. A younger one meets the guide as a new game does.
    if (extById.count(kGuideRecord) || day <= kGuideDays) return;
    // Reached from day 4 on. `day` must already be loaded, because at its initial 0 the check
    // above would always return.
    pel::log("Save: day %d has no guide record; the guide counts as finished", day);
    if (!guideRow) {
        // The map lacks the record, so modifyExtData stores a copy and inserts the row; the
        // temporary may die afterwards.
        modifyExtData(HXExtVO::create(kGuideRecord, UTSaveSchema::kFullUnlockData).get());
        return;
    }
    // Here the row already exists, and modifyExtData would try to insert a second one. The map is
    // filled directly and the column updated instead.
    extById[kGuideRecord] = HXExtVO::create(kGuideRecord, UTSaveSchema::kFullUnlockData);
    saveColumn("ext", kGuideRecord, "data", std::string(UTSaveSchema::kFullUnlockData));
}

// The map owns the record and the pointer stays valid until the next loadExtData. A lookup of an
// unknown id writes to the save.
HXExtVO* HXGameData::getExtData(int id) {
    auto it = extById.find(id);
    if (it != extById.end()) return it->second.get();
    HXExtVO* vo = (extById[id] = HXExtVO::create(id, "")).get();
    insertExtRow(*vo);
    return vo;
}

bool HXGameData::isUnlocked(const std::string& key) {
    // The record is looked up on every query rather than kept: a rewind reloads the ext records.
    return getExtData(1)->getValFor(key) == 1;
}

// `vo` may be the map's own record, edited in place, or a separate one whose values are copied
// into it. Copying into the existing object keeps pointers from getExtData valid.
void HXGameData::modifyExtData(HXExtVO* vo) {
    auto it = extById.find(vo->id);
    if (it == extById.end()) {
        // A record the map does not know yet: the map keeps a copy and the row is inserted.
        insertExtRow(*(extById[vo->id] = std::make_unique<HXExtVO>(*vo)));
        return;
    }
    if (it->second.get() != vo) *it->second = *vo;
    saveColumn("ext", vo->id, "data", vo->getData());
}

// The four calls form one statement and must stay in this order: table, row, value, commit.
template <class T> void HXGameData::saveColumn(const char* table, int id, const char* column, const T& value) {
    save_->updateBegin(table);
    save_->updateWhereId(id);
    save_->updateAddKVPair(column, value);
    save_->updateCommit();
}
// The template's body is visible in this source alone, so other sources can link just the types
// instantiated here. A new value type needs its own line.
template void HXGameData::saveColumn<int>(const char*, int, const char*, const int&);
template void HXGameData::saveColumn<bool>(const char*, int, const char*, const bool&);
template void HXGameData::saveColumn<std::string>(const char*, int, const char*, const std::string&);

// Writes the row and leaves the map alone; callers put the record into extById themselves.
void HXGameData::insertExtRow(const HXExtVO& vo) {
    save_->insertBegin("ext");
    save_->insertAddKVPair("id", vo.id);
    save_->insertAddKVPair("data", vo.getData());
    save_->insertCommit();
}
