/*
 * Builds a story record from its row's number and encoded text, which is decoded into the value
 * map.
 */
#include "state/HXJuQingVO.h"

std::unique_ptr<HXJuQingVO> HXJuQingVO::create(int type, const std::string& data) {
    auto record = std::make_unique<HXJuQingVO>();
    record->init(type, data);
    return record;
}

bool HXJuQingVO::init(int storyType, const std::string& data) {
    type = storyType;
    values = UTKeyValueData::decode(data);
    return true;
}
