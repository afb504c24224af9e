/*
 * Holds one ext row as a map and leaves its text form to UTKeyValueData. Running init again
 * replaces the whole map, so values set since the last getData are lost.
 */
#include "save/HXExtVO.h"

std::unique_ptr<HXExtVO> HXExtVO::create(int id, const std::string& data) {
    auto record = std::make_unique<HXExtVO>();
    record->init(id, data);
    return record;
}

bool HXExtVO::init(int rowId, const std::string& data) {
    id = rowId;
    values = UTKeyValueData::decode(data);
    return true;
}

std::string HXExtVO::getData() const { return UTKeyValueData::encode(values); }

int HXExtVO::getValFor(const std::string& name) const { return UTKeyValueData::valueOf(values, name); }

void HXExtVO::setValFor(const std::string& name, int value) { values[name] = value; }
