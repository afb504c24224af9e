/*
 * Builds one furniture record from a catalogue entry once its four needed numbers are known to be
 * there.
 */
#include "state/HXDetailedStaticItemVO.h"

#include "state/HXCatalogueEntry.h"

std::optional<HXDetailedStaticItemVO> HXDetailedStaticItemVO::fromCatalogue(const HXCatalogueEntry& e) {
    if (!e.hasNumbers({"id", "resId", "type", "price"})) return std::nullopt;
    HXDetailedStaticItemVO vo;
    vo.id = e.number("id", HXCatalogueEntry::kId);
    vo.name = e.text("name");
    vo.resId = e.number("resId", HXCatalogueEntry::kId);
    vo.type = static_cast<eStaticItemType>(e.number("type", HXCatalogueEntry::kId));
    vo.price = e.number("price", HXCatalogueEntry::kPrice);
    // A required level of 250 is kept as 100, and a missing one reads as 0.
    vo.reqLevel = e.number("reqLevel", HXCatalogueEntry::kLevel);
    return vo;
}
