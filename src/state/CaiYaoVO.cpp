/*
 * Builds a dish from its catalogue entry and works out its research state for a given game day.
 */
#include "state/CaiYaoVO.h"

#include "state/HXCatalogueEntry.h"

std::optional<CaiYaoVO> CaiYaoVO::fromCatalogue(const HXCatalogueEntry& e) {
    // A dish without its ingredient or its price can never be cooked or paid for.
    if (!e.hasNumbers({"id", "shicai", "price", "spend"})) return std::nullopt;
    CaiYaoVO vo;
    vo.price = e.number("price", HXCatalogueEntry::kFoodPrice);
    vo.id = e.number("id", HXCatalogueEntry::kId);
    vo.level = e.number("level", HXCatalogueEntry::kLevel);
    vo.name = e.text("name");
    vo.shicai = e.number("shicai", HXCatalogueEntry::kId);
    vo.spend = e.number("spend", HXCatalogueEntry::kSpend);
    vo.developDays = e.number("developDays", HXCatalogueEntry::kDays);
    vo.developPrice = e.number("developPrice", HXCatalogueEntry::kPrice);
    // Research has not started here, so the day passed does not matter: only a dish with
    // developDays 0 comes out active.
    vo.validate(0);
    return vo;
}

// With developDays 3 begun on day 10, left is 1 on day 12 and 0 on day 13, when the dish turns
// active.
void CaiYaoVO::validate(int today) {
    const long left = static_cast<long>(developDays) + startDevDate - today;
    leftDays = startDevDate > 0 ? static_cast<int>(left) : INT_MAX;
    isDeveloping = startDevDate > 0 && left > 0;
    isActive = leftDays <= 0 || developDays == 0;
}
