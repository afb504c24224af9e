// The story records of the game state: one row of the "juqing" table per kind of story.

#include "state/HXGameData.h"

#include "save/UTSaveGame.h"

void HXGameData::loadJuQingData() {
    juqingData.clear();
    const UTSaveTable rows = save_->selectAll("juqing");
    for (int r = 0; r < rows.rowCount(); ++r) {
        const int type = rows.intValue(r, 0);
        juqingData[type] = HXJuQingVO::create(type, rows.text(r, 1));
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
