#include "state/ShiCaiVO.h"

#include "engine/PropertyList.h"

ShiCaiVO ShiCaiVO::fromPlist(const pel::PlistValue& d) {
    ShiCaiVO vo;
    vo.id = d["id"].asInt();
    vo.name = d["name"].asString();
    vo.priceMin = d["priceMin"].asInt();
    vo.priceMax = d["priceMax"].asInt();
    return vo;
}
