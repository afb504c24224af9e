#include "state/CaiYaoVO.h"

#include "engine/PropertyList.h"

CaiYaoVO CaiYaoVO::fromPlist(const pel::PlistValue& d) {
    CaiYaoVO vo;
    vo.price = d["price"].asInt();
    vo.id = d["id"].asInt();
    vo.level = d["level"].asInt();
    vo.name = d["name"].asString();
    vo.shicai = d["shicai"].asInt();
    vo.spend = d["spend"].asInt();
    vo.developDays = d["developDays"].asInt();
    vo.developPrice = d["developPrice"].asInt();
    vo.validate(0);
    return vo;
}

void CaiYaoVO::validate(int today) {
    const long left = static_cast<long>(developDays) + startDevDate - today;
    leftDays = startDevDate > 0 ? static_cast<int>(left) : INT_MAX;
    isDeveloping = startDevDate > 0 && left > 0;
    isActive = leftDays <= 0 || developDays == 0;
}
