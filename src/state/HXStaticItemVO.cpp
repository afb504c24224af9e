/*
 * Builds furniture records and tests whether two pieces stand on adjoining tiles.
 */
#include "state/HXStaticItemVO.h"

#include <cmath>

std::unique_ptr<HXStaticItemVO> HXStaticItemVO::create(eStaticItemType type, int resId, int direction,
                                                       float x, float y) {
    auto vo = std::make_unique<HXStaticItemVO>();
    vo->type = type;
    vo->resId = resId;
    vo->direction = direction;
    vo->x = x;
    vo->y = y;
    return vo;
}

std::unique_ptr<HXStaticItemVO> HXStaticItemVO::createFromBuying(eStaticItemType type, int resId) {
    auto vo = create(type, resId, kDownRight, 0, 0);
    vo->place = 0;
    return vo;
}

// One coordinate must match exactly and the other differ by 1: (2,3) and (2,4) pass, while (2,3)
// and (3,4), or twice the same tile, do not.
bool HXStaticItemVO::isNextTo(const HXStaticItemVO& o) const {
    return (x == o.x && std::fabs(y - o.y) == 1.0f) || (y == o.y && std::fabs(x - o.x) == 1.0f);
}
