/*
 * Folds the game state into one 64-bit number in a single read-only pass. Each value goes through
 * Fnv::add into a running hash, so the order of the calls counts as much as the values. List sizes
 * go in ahead of their elements, which keeps neighbouring lists from running into each other.
 * Adding, dropping or moving a value here changes the number of an unchanged game.
 */
#include "state/HXStateChecksum.h"

#include "state/HXGameData.h"

#include <cmath>
#include <cstdio>

namespace {

// 64-bit FNV-1a over each value's eight bytes, least significant first.
class Fnv {
public:
    // 258 is fed as the bytes 2, 1 and six zeros; -1 as eight bytes of 255.
    void add(long long value) {
        auto bits = static_cast<std::uint64_t>(value);
        for (int i = 0; i < 8; ++i, bits >>= 8) hash_ = (hash_ ^ (bits & 0xff)) * 0x100000001b3ull;
    }
    // Rounding makes 2.9999 and 3.0 both count as tile 3. With this overload beside the long long
    // one, a plain int argument would be ambiguous, hence the casts at the callers.
    void add(float tile) { add(static_cast<long long>(std::lround(tile))); }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

void addDay(Fnv& f, const HXHistoryVO* day) {
    // A missing day adds a single -1, so it differs from a record full of zeros.
    if (!day) return f.add(-1LL);
    for (int v : {day->id, day->shouru, day->zhichu, day->gongzi, day->chunlirun, day->zijin, day->clientCount,
                  day->deliveredClientCount, day->runAwayClientCount, day->employeeCount})
        f.add(static_cast<long long>(v));
    for (int used : day->useShiCai) f.add(static_cast<long long>(used));
}

} // namespace

std::uint64_t HXStateChecksum::of(const HXGameData& gd) {
    Fnv f;
    for (int v : {gd.getToday(), gd.getMinutes(), gd.getIsYingye() ? 1 : 0, gd.getCash(), gd.getRenQi(), gd.getLevel()})
        f.add(static_cast<long long>(v));
    f.add(static_cast<long long>(gd.getEmployees().size()));
    for (const auto& e : gd.getEmployees())
        for (int v : {e->id, static_cast<int>(e->type), static_cast<int>(e->typeToday), e->xinzi, e->minjie, e->jisuan,
                      e->chuyi, e->meili, e->xiangxinli, e->isFired ? 1 : 0, e->isQuiting ? 1 : 0, e->isHired ? 1 : 0})
            f.add(static_cast<long long>(v));
    f.add(static_cast<long long>(gd.getShiCaiMap().size()));
    for (const auto& [id, shicai] : gd.getShiCaiMap())
        for (int v : {id, shicai->ownCount, shicai->price}) f.add(static_cast<long long>(v));
    f.add(static_cast<long long>(gd.getStaticItems().size()));
    // Pieces are fed in list order: the same furniture held in another order gives another number.
    for (const auto& item : gd.getStaticItems()) {
        for (int v : {item->id, static_cast<int>(item->type), item->resId, item->direction, item->place})
            f.add(static_cast<long long>(v));
        f.add(item->x);
        f.add(item->y);
    }
    f.add(static_cast<long long>(gd.getDaoJuList().size()));
    for (const auto& daoju : gd.getDaoJuList())
        for (int v : {daoju->id, daoju->detailedId}) f.add(static_cast<long long>(v));
    addDay(f, gd.getStatsToday());
    addDay(f, gd.getStats(gd.getToday() - 1));
    return f.value();
}

std::string HXStateChecksum::hex(std::uint64_t value) {
    // Sixteen digits and the terminating zero; 255 becomes 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}
