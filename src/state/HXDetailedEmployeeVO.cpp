/*
 * Turns one catalogue entry into a talent record, or into nothing when a needed number is absent
 * or the job is unknown.
 */
#include "state/HXDetailedEmployeeVO.h"

#include "state/HXCatalogueEntry.h"
#include "state/HXEmployeeVO.h"

std::optional<HXDetailedEmployeeVO> HXDetailedEmployeeVO::fromCatalogue(const HXCatalogueEntry& e) {
    // A candidate without a look or a job cannot stand in the restaurant.
    if (!e.hasNumbers({"id", "head", "body", "type"})) return std::nullopt;
    HXDetailedEmployeeVO vo;
    vo.id = e.number("id", HXCatalogueEntry::kId);
    vo.name = e.text("name");
    vo.head = e.number("head", HXCatalogueEntry::kId);
    vo.body = e.number("body", HXCatalogueEntry::kId);
    vo.type = e.number("type", HXCatalogueEntry::kId);
    // The type was read over the full int range on purpose: clamped to 1..4, a 7 would quietly
    // become job 4, while here the entry is reported and dropped. HXEmployeeVO::create() casts the
    // value to eEmployeeType without testing it again.
    if (vo.type < static_cast<int>(eEmployeeType::XiaoEr) || vo.type > static_cast<int>(eEmployeeType::ZaYi))
    {
        e.skip("its \"type\" " + std::to_string(vo.type) + " is no job (1 to 4)");
        return std::nullopt;
    }
    vo.jisuan = e.number("jisuan", HXCatalogueEntry::kSkill);
    vo.minjie = e.number("minjie", HXCatalogueEntry::kSkill);
    vo.chuyi = e.number("chuyi", HXCatalogueEntry::kSkill);
    vo.meili = e.number("meili", HXCatalogueEntry::kSkill);
    vo.intro = e.text("intro");
    vo.special = e.flag("special");
    return vo;
}
