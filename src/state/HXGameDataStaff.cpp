// The staff: roster, talent catalogue and market, salaries and loyalty, hiring and firing.

#include "state/HXGameData.h"

#include "save/UTSaveGame.h"
#include "state/HXLedger.h"
#include "save/UTSaveSchema.h"
#include "state/HXCatalogueEntry.h"

#include "app/HXChatVO.h"
#include "app/HXResUtil.h"
#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"
#include "save/UTMathStrings.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SpriteFrameCache.h"

#include <algorithm>

namespace {

// Keeps the roster, the talent market and the figures of today's staff. The catalogue is split
// into an ordinary pool and special talents that need unlocking; calcTodayRencaiList makes
// candidates from both, owned by todayRencais, and hiring moves one into employees. A normal hire
// carries isHired until payDayStart clears it, while an instant hire is paid and counted at once.
// validateTodayEmployeeInfo computes a snapshot, so it has to run again when today's staff
// changes. The talent pool must be loaded before the employees, because repairLook borrows looks
// from it.
constexpr int kMarketSize = 8; // candidates offered, before the guide's extra handyman

} // namespace

// The single list of columns that addEmployee and modifyEmployee both write, generic because the
// values are texts as well as numbers. The id is left out, being the row's key. A new field needs
// a line here and a matching read in loadEmployeeData.
template <class AddPair>
void HXGameData::forEachEmployeeColumn(const HXEmployeeVO& vo, AddPair&& add) {
    add("name", vo.name);
    add("type", static_cast<int>(vo.type));
    add("typeToday", static_cast<int>(vo.typeToday));
    add("head", vo.head);
    add("body", vo.body);
    add("xinzi", vo.xinzi);
    add("minjie", vo.minjie);
    add("jisuan", vo.jisuan);
    add("chuyi", vo.chuyi);
    add("meili", vo.meili);
    add("xiangxinli", vo.xiangxinli);
    add("xiangxinliPlusByTiaoXin", vo.xiangxinliPlusByTiaoXin);
    add("isFired", vo.isFired ? 1 : 0);
    add("isQuiting", vo.isQuiting ? 1 : 0);
    add("isHired", vo.isHired ? 1 : 0);
}

void HXGameData::loadEmployeeData() {
    employees.clear();
    const UTSaveTable rows = save_->query("SELECT * FROM \"employee\"");
    for (int r = 0; r < rows.rowCount(); ++r) {
        auto vo = std::make_unique<HXEmployeeVO>();
        vo->id = rows.intValue(r, "id");
        vo->name = rows.text(r, "name");
        // Used as the lowest and highest job allowed, so the remaining jobs have to be numbered
        // between these two.
        constexpr int kJobs[] = {static_cast<int>(eEmployeeType::XiaoEr), static_cast<int>(eEmployeeType::ZaYi)};
        constexpr int kCap = HXEmployeeVO::kSkillCap;
        vo->type = static_cast<eEmployeeType>(rows.intIn(r, "type", kJobs[0], kJobs[1]));
        vo->typeToday = static_cast<eEmployeeType>(rows.intIn(r, "typeToday", kJobs[0], kJobs[1]));
        vo->head = rows.intValue(r, "head");
        vo->body = rows.intValue(r, "body");
        vo->xinzi = rows.intIn(r, "xinzi", 0, UTSaveSchema::kMaxCount);
        vo->minjie = rows.intIn(r, "minjie", 0, kCap);
        vo->jisuan = rows.intIn(r, "jisuan", 0, kCap);
        vo->chuyi = rows.intIn(r, "chuyi", 0, kCap);
        vo->meili = rows.intIn(r, "meili", 0, kCap);
        vo->xiangxinli = rows.intIn(r, "xiangxinli", 0, kCap);
        // A pay cut makes this term negative, so its range reaches below zero, unlike the skills
        // above.
        vo->xiangxinliPlusByTiaoXin = rows.intIn(r, "xiangxinliPlusByTiaoXin", -kCap, kCap);
        vo->isFired = rows.intValue(r, "isFired") != 0;
        vo->isQuiting = rows.intValue(r, "isQuiting") != 0;
        vo->isHired = rows.intValue(r, "isHired") != 0;
        repairLook(*vo);
        employees.push_back(std::move(vo));
    }
}

void HXGameData::repairLook(HXEmployeeVO& vo) {
    // Only the loaded character sheet can say which bodies and heads have pictures.
    pel::SpriteFrameCache& frames = pel::SpriteFrameCache::get();
    // Without the sheet each picture would seem to be missing, and sound looks would be replaced
    // and saved.
    if (!frames.isSheetLoaded("roles.plist")) return;
    // The member pointer picks which field of a talent to borrow, so body and head share one
    // search. number refers to the employee's own field, which is corrected in place.
    const auto repair = [&](const char* part, int& number, int HXDetailedEmployeeVO::*ofTalent, auto&& drawn) {
        if (drawn(number)) return;
        // The look of the talent of the same job, else of any talent.
        int look = 0;
        for (const HXDetailedEmployeeVO& entry : rencaiPool) {
            if (!drawn(entry.*ofTalent)) continue;
            if (entry.type == static_cast<int>(vo.type)) {
                look = entry.*ofTalent;
                break;
            }
            // The first drawable look of another job is held in reserve while the search goes on.
            // If the pool offers 7 from another job and later 9 from the same job, 9 is taken;
            // with no match for the job, 7 stays.
            if (!look) look = entry.*ofTalent;
        }
        // No talent has a drawable look either, so the employee keeps the old number.
        if (!look) return;
        pel::log("Save: employee %d (%s) has %s %d, which has no picture; given %s %d", vo.id, vo.name.c_str(), part, number,
                 part, look);
        number = look;
        // Written at once, so the next load finds a number that has a picture.
        saveColumn("employee", vo.id, part, look);
    };
    repair("body", vo.body, &HXDetailedEmployeeVO::body, [&frames](int body) {
        return frames.getSpriteFrame(HXResUtil::getBodyFrame(body, eDirection::DownLeft, ePeopleAct::Stop, 1)) != nullptr;
    });
    repair("head", vo.head, &HXDetailedEmployeeVO::head,
           [&frames](int head) { return frames.getSpriteFrame(HXResUtil::getHeadFrame(head, false)) != nullptr; });
}

void HXGameData::loadRencaiList() {
    // The catalogue is read only while the pool is empty; a later load keeps it, in whatever order
    // the market's shuffles have left it. The unlocked ids belong to the save and are read afresh
    // on each call.
    if (rencaiPool.empty()) {
        specialRencaiMap.clear();
        readCatalogue("rencai.plist", [this](const HXCatalogueEntry& entry) {
            std::optional<HXDetailedEmployeeVO> vo = HXDetailedEmployeeVO::fromCatalogue(entry);
            if (!vo) return false;
            if (vo->special) specialRencaiMap[vo->id] = std::move(*vo);
            else rencaiPool.push_back(std::move(*vo));
            return true;
        });
    }
    unlockedSpecialIds.clear();
    const UTSaveTable rows = save_->query("SELECT * FROM rencai");
    for (int r = 0; r < rows.rowCount(); ++r) unlockedSpecialIds.push_back(rows.intValue(r, "detailedId"));
}

HXEmployeeVO* HXGameData::addEmployee(std::unique_ptr<HXEmployeeVO> vo) {
    save_->insertBegin("employee");
    forEachEmployeeColumn(*vo, [this](const char* column, const auto& value) { save_->insertAddKVPair(column, value); });
    vo->id = save_->insertCommit();
    HXEmployeeVO* added = vo.get();
    employees.push_back(std::move(vo));
    // Posted once the employee has an id and is on the roster, so a listener can already find them
    // with getEmployee.
    notify::post(notify::N_GAMEDATA_EMPLOYEE_ADDED, pel::EventData::object(added));
    return added;
}

void HXGameData::modifyEmployee(HXEmployeeVO* vo) {
    // Capped in the object itself, so memory and save hold the same numbers and callers may add to
    // a skill without checking the limit.
    for (int* value : {&vo->xiangxinli, &vo->meili, &vo->jisuan, &vo->chuyi, &vo->minjie})
        *value = std::min(*value, HXEmployeeVO::kSkillCap);
    save_->updateBegin("employee");
    save_->updateWhereId(vo->id);
    forEachEmployeeColumn(*vo, [this](const char* column, const auto& value) { save_->updateAddKVPair(column, value); });
    save_->updateCommit();
    notify::post(notify::N_GAMEDATA_EMPLOYEE_MODIFIED, pel::EventData::object(vo));
}

HXEmployeeVO* HXGameData::getEmployee(int id) const {
    for (const auto& vo : employees)
        if (vo->id == id) return vo.get();
    return nullptr;
}

void HXGameData::changeEmployeeType(HXEmployeeVO* vo, eEmployeeType type) {
    vo->type = type;
    // In preparation the new job counts for today. Later in the day only type changes, and
    // typeToday keeps the old job until payDayStart calls startJobToday.
    if (getDayPhase() == kPhasePreparation) vo->startJobToday(type);
    modifyEmployee(vo);
}

void HXGameData::changeEmployeeXinzi(HXEmployeeVO* vo, int xinzi) {
    const int before = vo->xinzi;
    // Both old values are read before the change, as the choice of reply below compares against
    // them.
    const bool wasQuitting = vo->isQuiting;
    vo->xinzi = xinzi;
    // Today's term is replaced, not added to.
    const int term = xinzi >= 1 ? HXEmployeeVO::salaryTerm(xinzi, vo->fairSalary(getAverageChunlirun()))
                                : vo->xiangxinliPlusByTiaoXin - vo->xiangxinli;
    // With xiangxinli 60, of which 5 is today's term, a new term of 12 gives 60 - 5 + 12 = 67.
    // Changing the salary again to a term of -3 gives 67 - 12 - 3 = 52, the same as if the 12 had
    // never been. A salary below 1 makes the term 5 - 60 = -55, which brings the result to exactly
    // 0.
    vo->setXiangxinli(vo->xiangxinli - vo->xiangxinliPlusByTiaoXin + term);
    vo->xiangxinliPlusByTiaoXin = term;
    modifyEmployee(vo);

    const char* line = nullptr;
    // Resigning outranks a raise, so somebody who gets more but still leaves doesn't say thanks. A
    // cut that causes no resignation passes without a word.
    if (vo->isQuiting) line = wasQuitting ? "还是辞职%d" : "提出辞职%d";
    else if (wasQuitting) line = "可以继续干了%d";
    else if (xinzi > before) line = "谢谢加薪%d";
    // The number picks one of three wordings: it completes the key, which employeeSays then looks
    // up.
    if (line) employeeSays(*vo, UTLanguage::fill(line, {pel::Random::shared().uniformInt(1, 3)}));
}

void HXGameData::employeeSays(const HXEmployeeVO& vo, const std::string& key) {
    HXChatVO chat(vo.head, vo.name, UTLanguage::getLocalizedString(key));
    // The event carries the address of a local, so a listener must not keep it beyond this call.
    notify::post(notify::N_EMPLOYEE_CHAT, pel::EventData::object(&chat));
}

void HXGameData::fireEmployee(HXEmployeeVO* vo) {
    // The employee stays on the roster for now; the next payDayStart removes the fired before it
    // pays any wages.
    vo->isFired = true;
    modifyEmployee(vo);
    notify::post(notify::N_GAMEDATA_EMPLOYEE_FIRED, pel::EventData::object(vo));
}

bool HXGameData::isEmployeeWarning() const {
    // Indexed by job number, 1 to 4, with slot 0 unused. The warning is raised by one employee
    // below kQuitBelow or by one job that nobody holds.
    bool staffed[5] = {};
    for (const auto& vo : employees) {
        if (vo->xiangxinli < HXEmployeeVO::kQuitBelow) return true;
        const int type = static_cast<int>(vo->type);
        if (type >= 1 && type <= 4) staffed[type] = true;
    }
    return !(staffed[1] && staffed[2] && staffed[3] && staffed[4]);
}

// Compared by name, because an employee's row keeps no id of the talent it came from.
bool HXGameData::isEmployed(const HXDetailedEmployeeVO& entry) const {
    return std::any_of(employees.begin(), employees.end(), [&](const auto& vo) { return vo->name == entry.name; });
}

void HXGameData::calcTodayRencaiList() {
    const int average = getAverageChunlirun();
    todayRencais.clear();
    int count = 0;
    for (int id : unlockedSpecialIds) {
        // Specials take places first, up to all eight; three of them leave five for the pool.
        if (count > kMarketSize - 1) break;
        const auto found = specialRencaiMap.find(id);
        if (found == specialRencaiMap.end()) {
            pel::log("Talent market: unlocked talent %d is not in the catalogue; skipped", id);
            continue;
        }
        if (isEmployed(found->second)) continue;
        todayRencais.push_back(HXEmployeeVO::create(getLevel(), &found->second, average));
        ++count;
    }
    // Shuffling and then reading from the front gives a random choice without repeats.
    utmath::shuffle(rencaiPool);
    std::size_t looked = 0;
    for (; looked < rencaiPool.size() && count <= kMarketSize - 1; ++looked) {
        if (isEmployed(rencaiPool[looked])) continue;
        todayRencais.push_back(HXEmployeeVO::create(getLevel(), &rencaiPool[looked], average));
        ++count;
    }
    // Until the workshop opens the guide needs a handyman on offer.
    if (!isUnlocked("gjp")) {
        // Goes on where the loop above stopped: earlier entries are already offered or employed,
        // so nobody appears twice. This one comes on top of the eight, making nine at most.
        for (std::size_t k = looked; k < rencaiPool.size(); ++k) {
            if (rencaiPool[k].type != static_cast<int>(eEmployeeType::ZaYi) || isEmployed(rencaiPool[k])) continue;
            todayRencais.push_back(HXEmployeeVO::create(getLevel(), &rencaiPool[k], average));
            break;
        }
    }
}

// Looks the candidate up by address, so the pointer must come from todayRencais itself. Ownership
// passes to the caller, and the market no longer offers that person.
std::unique_ptr<HXEmployeeVO> HXGameData::takeTodayRencai(HXEmployeeVO* candidate) {
    const auto found = std::find_if(todayRencais.begin(), todayRencais.end(),
                                    [&](const auto& vo) { return vo.get() == candidate; });
    if (found == todayRencais.end()) return nullptr;
    std::unique_ptr<HXEmployeeVO> taken = std::move(*found);
    todayRencais.erase(found);
    return taken;
}

HXEmployeeVO* HXGameData::recruitEmployee(HXEmployeeVO* candidate) {
    std::unique_ptr<HXEmployeeVO> vo = takeTodayRencai(candidate);
    if (!vo) {
        pel::log("Talent market: the candidate to hire is not on today's list");
        return nullptr;
    }
    // Keeps the newcomer out of today's active counts. No wages are paid here; the next
    // payDayStart clears the flag and pays the first ones.
    vo->isHired = true;
    return addEmployee(std::move(vo));
}

HXEmployeeVO* HXGameData::recruitInstantEmployee(HXEmployeeVO* candidate) {
    // Asked before the candidate is taken, so a refusal leaves them on the market.
    if (!canPayAtOnce(candidate->xinzi)) return nullptr;
    std::unique_ptr<HXEmployeeVO> vo = takeTodayRencai(candidate);
    if (!vo) {
        pel::log("Talent market: the candidate to hire is not on today's list");
        return nullptr;
    }
    return hireAtOnce(std::move(vo));
}

// For somebody who doesn't come from today's market. When refused, the employee is destroyed with
// the parameter.
HXEmployeeVO* HXGameData::recruitInstantEmployee(std::unique_ptr<HXEmployeeVO> vo) {
    if (!canPayAtOnce(vo->xinzi)) return nullptr;
    return hireAtOnce(std::move(vo));
}

// Hiring at once needs more cash than the first day's salary.
bool HXGameData::canPayAtOnce(int xinzi) {
    // Widened before the 1 is added, so even the largest int can't overflow. A salary of 100 asks
    // for 101.
    return ledger_->covers(static_cast<long long>(xinzi) + 1);
}

HXEmployeeVO* HXGameData::hireAtOnce(std::unique_ptr<HXEmployeeVO> vo) {
    // Both fields are set before addEmployee, so the row is stored with them and the recount below
    // includes the newcomer as active.
    vo->isHired = false;
    vo->typeToday = vo->type;
    HXEmployeeVO* added = addEmployee(std::move(vo));
    validateTodayEmployeeInfo();
    ledger_->payWages(added->xinzi); // covered: more cash than the wages was asked for
    if (HXHistoryVO* today = getStatsToday())
        notify::post(notify::N_DESC_OUT, UTLanguage::getLocalizedFormat("发了工资%d", {today->gongzi}));
    notify::post(notify::N_GAMEDATA_EMPLOYEE_INSTANT_ADDED, pel::EventData::object(added));
    return added;
}

void HXGameData::validateTodayEmployeeInfo() {
    // Starts from zero on each call, so repeated calls don't add up.
    staffSummary = {};
    HXStaffSummary& s = staffSummary;
    for (const auto& vo : employees) {
        switch (vo->typeToday) {
        case eEmployeeType::XiaoEr:
            ++s.xiaoErCount;
            // Somebody hired for the next day is in the headcount but adds nothing to the active
            // count or the skill sum.
            if (!vo->isHired) {
                ++s.activeXiaoErCount;
                s.xiaoErMinjieSum += vo->minjie;
            }
            break;
        case eEmployeeType::ChuShi:
            if (!vo->isHired) {
                ++s.activeChuShiCount;
                s.chuShiChuyiSum += vo->chuyi;
            }
            break;
        case eEmployeeType::ZaYi:
            ++s.zaYiCount;
            if (!vo->isHired) {
                ++s.activeZaYiCount;
                s.zaYiMeiliSum += vo->meili;
            }
            break;
        case eEmployeeType::ZhangGui: break;
        }
    }
    // Averages cover active staff only, are cut to whole numbers and are 0 when there are none:
    // 50, 61 and 62 sum to 173 and give 57.
    s.xiaoErMinjieAvg = s.activeXiaoErCount ? static_cast<int>(static_cast<float>(s.xiaoErMinjieSum) / s.activeXiaoErCount) : 0;
    s.chuShiChuyiAvg = s.activeChuShiCount ? static_cast<int>(static_cast<float>(s.chuShiChuyiSum) / s.activeChuShiCount) : 0;
}

void HXGameData::unlockSpecialRencai(int id) {
    // A talent already unlocked gets no second row and no second notice.
    if (std::find(unlockedSpecialIds.begin(), unlockedSpecialIds.end(), id) != unlockedSpecialIds.end()) return;
    // Today's list is left as it is; the talent can first appear when calcTodayRencaiList next
    // runs.
    unlockedSpecialIds.push_back(id);
    save_->insertBegin("rencai");
    save_->insertAddKVPair("detailedId", id);
    save_->insertCommit();
    const auto found = specialRencaiMap.find(id);
    // An id the catalogue doesn't know is announced by its number.
    const std::string talent = found != specialRencaiMap.end() ? found->second.name : std::to_string(id);
    notify::post(notify::N_ALERT_LABEL, UTLanguage::getLocalizedFormat("%s将会出现在人才市场", {talent}));
}
