/*
 * Builds one prop record from a catalogue entry. The id and price are checked first, because
 * number() alone would turn a missing price into 0; each of the five bonuses may be absent and is
 * held to 0..100.
 */
#include "state/HXDetailedDaoJuVO.h"

#include "state/HXCatalogueEntry.h"

std::optional<HXDetailedDaoJuVO> HXDetailedDaoJuVO::fromCatalogue(const HXCatalogueEntry& e) {
    if (!e.hasNumbers({"id", "price"})) return std::nullopt;
    HXDetailedDaoJuVO vo;
    vo.id = e.number("id", HXCatalogueEntry::kId);
    vo.name = e.text("name");
    vo.price = e.number("price", HXCatalogueEntry::kPrice);
    vo.jisuan = e.number("jisuan", HXCatalogueEntry::kSkill);
    vo.minjie = e.number("minjie", HXCatalogueEntry::kSkill);
    vo.chuyi = e.number("chuyi", HXCatalogueEntry::kSkill);
    vo.meili = e.number("meili", HXCatalogueEntry::kSkill);
    vo.xiangxinli = e.number("xiangxinli", HXCatalogueEntry::kSkill);
    return vo;
}
