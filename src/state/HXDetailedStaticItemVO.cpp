#include "state/HXDetailedStaticItemVO.h"

#include "engine/PropertyList.h"

HXDetailedStaticItemVO HXDetailedStaticItemVO::fromPlist(const pel::PlistValue& d) {
    HXDetailedStaticItemVO vo;
    vo.id = d["id"].asInt();
    vo.name = d["name"].asString();
    vo.resId = d["resId"].asInt();
    vo.type = static_cast<eStaticItemType>(d["type"].asInt());
    vo.price = d["price"].asInt();
    vo.reqLevel = d["reqLevel"].asInt();
    return vo;
}
