/*
 * Turns a catalogue entry into an ingredient, leaving ownCount and price at 0.
 */
#include "state/ShiCaiVO.h"

#include "state/HXCatalogueEntry.h"

std::optional<ShiCaiVO> ShiCaiVO::fromCatalogue(const HXCatalogueEntry& e) {
    // Checked before anything is read, so a refused entry yields no half-filled ingredient.
    if (!e.hasNumbers({"id", "priceMin", "priceMax"})) return std::nullopt;
    ShiCaiVO vo;
    vo.id = e.number("id", HXCatalogueEntry::kId);
    vo.name = e.text("name");
    vo.priceMin = e.number("priceMin", HXCatalogueEntry::kFoodPrice);
    vo.priceMax = e.number("priceMax", HXCatalogueEntry::kFoodPrice);
    return vo;
}
