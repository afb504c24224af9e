#include "state/HXHintsShown.h"

#include "save/HXExtVO.h"
#include "state/HXGameData.h"

// The record is looked up on every call: a rewind reloads the ext records.
bool HXHintsShown::wasShown(const std::string& key) {
    return HXGameData::getInstance()->getExtData(kExtId)->getValFor(key) == 1;
}

void HXHintsShown::markShown(const std::string& key) {
    HXGameData* gd = HXGameData::getInstance();
    HXExtVO* record = gd->getExtData(kExtId);
    record->setValFor(key, 1);
    gd->modifyExtData(record);
}
