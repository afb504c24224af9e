#include "state/HXDetailedEmployeeVO.h"

#include "engine/PropertyList.h"

HXDetailedEmployeeVO HXDetailedEmployeeVO::fromPlist(const pel::PlistValue& d) {
    HXDetailedEmployeeVO vo;
    vo.id = d["id"].asInt();
    vo.name = d["name"].asString();
    vo.head = d["head"].asInt();
    vo.body = d["body"].asInt();
    vo.type = d["type"].asInt();
    vo.jisuan = d["jisuan"].asInt();
    vo.minjie = d["minjie"].asInt();
    vo.chuyi = d["chuyi"].asInt();
    vo.meili = d["meili"].asInt();
    vo.intro = d["intro"].asString();
    vo.special = d["special"].asBool();
    return vo;
}
