#include "state/HXDetailedDaoJuVO.h"

#include "engine/PropertyList.h"

HXDetailedDaoJuVO HXDetailedDaoJuVO::fromPlist(const pel::PlistValue& d) {
    HXDetailedDaoJuVO vo;
    vo.id = d["id"].asInt();
    vo.name = d["name"].asString();
    vo.price = d["price"].asInt();
    vo.jisuan = d["jisuan"].asInt();
    vo.minjie = d["minjie"].asInt();
    vo.chuyi = d["chuyi"].asInt();
    vo.meili = d["meili"].asInt();
    vo.xiangxinli = d["xiangxinli"].asInt();
    return vo;
}
