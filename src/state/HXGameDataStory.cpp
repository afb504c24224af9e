// The story records of the game state: one row of the "juqing" table per kind of story.

#include "state/HXGameData.h"

#include "save/UTSaveGame.h"
#include "save/UTSaveSchema.h"

void HXGameData::loadJuQingData() {
    juqingData.clear();
    const UTSaveTable rows = save_->selectAll("juqing");
    for (int r = 0; r < rows.rowCount(); ++r) {
        const int type = rows.intValue(r, 0);
        std::unique_ptr<HXJuQingVO> record = HXJuQingVO::create(type, rows.text(r, 1));
        // Every number a story keeps is a day, a count, a flag, a measure or a target, none below 0;
        // held to the game's ranges, a story's sums and day differences cannot overflow.
        const std::string what = "story record " + std::to_string(type);
        for (const auto& entry : record->values) {
            const bool isDay = entry.first == fieldCDDay || entry.first == fieldMatchStartDay;
            UTKeyValueData::holdIn(record->values, entry.first, 0, isDay ? UTSaveSchema::kMaxDay : UTSaveSchema::kMaxMoney, what);
        }
        juqingData[type] = std::move(record);
    }
}

HXJuQingVO* HXGameData::getJuQingData(int type) const {
    auto it = juqingData.find(type);
    return it == juqingData.end() ? nullptr : it->second.get();
}

void HXGameData::modifyJuQingData(const HXJuQingVO* vo) {
    auto it = juqingData.find(vo->type);
    if (it == juqingData.end()) {
        // A story's first save: the game state keeps its own copy from now on.
        juqingData[vo->type] = std::make_unique<HXJuQingVO>(*vo);
        save_->insertBegin("juqing");
        save_->insertAddKVPair("id", vo->type);
        save_->insertAddKVPair("data", vo->getData());
        save_->insertCommit();
        return;
    }
    if (it->second.get() != vo) *it->second = *vo;
    saveColumn("juqing", vo->type, "data", vo->getData());
}
