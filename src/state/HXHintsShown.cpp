#include "state/HXHintsShown.h"

#include "save/HXExtVO.h"
#include "state/HXGameData.h"

// The record is looked up on every call: a rewind reloads the ext records.
bool HXHintsShown::wasShown(HXGameData& state, const std::string& key) {
    return state.getExtData(kExtId)->getValFor(key) == 1;
}

void HXHintsShown::markShown(HXGameData& state, const std::string& key) {
    HXExtVO* record = state.getExtData(kExtId);
    record->setValFor(key, 1);
    state.modifyExtData(record);
}
