// How the automatic player grows the restaurant: a larger room once it can pay for one and keep a
// reserve, and better or more staff when the guests keep leaving without a smile.

#include "autoplay/HXAutoPlayer.h"

#include "state/HXGameData.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

// The jobs in the order they weigh on a guest's satisfaction: the waiter's agility stretches the
// patience twice (ordering, serving), the chef's skill shortens the wait, the handyman's charm
// raises the patience a guest comes with, the cashier only shortens the walk out.
constexpr eEmployeeType kByWeight[] = {eEmployeeType::XiaoEr, eEmployeeType::ChuShi, eEmployeeType::ZaYi,
                                       eEmployeeType::ZhangGui};

bool working(const HXEmployeeVO& vo) { return !vo.isFired && !vo.isQuiting && !vo.isHired; }

} // namespace

void HXAutoPlayer::expandWhenAffordable() {
    const int level = gd_->getLevel();
    if (level >= HXGameData::kMaxLevel) return;
    int wages = 0;
    for (const auto& vo : gd_->getEmployees()) wages += vo->xinzi;
    const int keep = kGrowthWageDays * wages + kGrowthShiCaiReserve;
    if (gd_->getRenQi() < gd_->resturantExpandRenqi(level + 1)) return;
    if (gd_->getCash() < gd_->resturantExpandPrice(level + 1) + keep) return;
    gd_->kuoJian();
}

void HXAutoPlayer::strengthenStaff() {
    if (poorDays_ < kPoorDaysToReplace) return;
    // Candidates of a job the restaurant can pay, at least `skill` good at it; the best of them.
    auto bestCandidate = [this](eEmployeeType job, int skill) -> HXEmployeeVO* {
        HXEmployeeVO* best = nullptr;
        for (const auto& candidate : gd_->getTodayRencais()) {
            if (candidate->type != job || candidate->xinzi * 3 + reserve() >= gd_->getCash()) continue;
            if (keySkill(job, *candidate) < skill) continue;
            if (!best || keySkill(job, *candidate) > keySkill(job, *best)) best = candidate.get();
        }
        return best;
    };
    std::map<eEmployeeType, std::vector<HXEmployeeVO*>> staff;
    for (const auto& vo : gd_->getEmployees())
        if (working(*vo)) staff[vo->type].push_back(vo.get());
    auto weakestOf = [&staff](eEmployeeType job) {
        const auto& team = staff[job];
        return *std::min_element(team.begin(), team.end(),
                                 [job](const HXEmployeeVO* a, const HXEmployeeVO* b) { return keySkill(job, *a) < keySkill(job, *b); });
    };
    // First a clearly better hand in place of the weakest, then, with none on the market, one more.
    for (eEmployeeType job : kByWeight) {
        if (staff[job].empty()) continue; // an empty job is filled by the hiring that follows
        HXEmployeeVO* weakest = weakestOf(job);
        HXEmployeeVO* better = bestCandidate(job, keySkill(job, *weakest) + kBetterSkill);
        if (!better || !gd_->recruitInstantEmployee(better)) continue;
        gd_->fireEmployee(weakest); // works on until tomorrow morning; the newcomer starts today
        poorDays_ = 0;              // give the new team a fair trial
        return;
    }
    // Only waiters and handymen work without a piece of furniture of their own; a second hand is at
    // least as good as the best one already there, so the team never gets worse for it.
    for (eEmployeeType job : {eEmployeeType::XiaoEr, eEmployeeType::ZaYi}) {
        const auto& team = staff[job];
        if (team.empty() || static_cast<int>(team.size()) >= kMaxPerJob) continue;
        const HXEmployeeVO* best = *std::max_element(
            team.begin(), team.end(), [job](const HXEmployeeVO* a, const HXEmployeeVO* b) { return keySkill(job, *a) < keySkill(job, *b); });
        HXEmployeeVO* another = bestCandidate(job, keySkill(job, *best));
        if (!another || !gd_->recruitInstantEmployee(another)) continue;
        poorDays_ = 0;
        return;
    }
}

void HXAutoPlayer::countGuest(std::optional<int> manyidu) {
    ++guestsToday_;
    if (manyidu && *manyidu >= 5) ++contentToday_;
}

void HXAutoPlayer::closeDayOfGuests() {
    const bool poor = guestsToday_ > 0 && static_cast<float>(contentToday_) < kContentShare * static_cast<float>(guestsToday_);
    poorDays_ = poor ? poorDays_ + 1 : 0;
    guestsToday_ = contentToday_ = 0;
}
