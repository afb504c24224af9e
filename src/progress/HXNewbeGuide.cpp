#include "progress/HXNewbeGuide.h"

#include "state/HXGameData.h"

#include <memory>

namespace {

std::unique_ptr<HXNewbeGuide>& instanceSlot() {
    static std::unique_ptr<HXNewbeGuide> instance;
    return instance;
}

} // namespace

std::string HXNewbeGuide::xiaoZhenUnlocked;

HXNewbeGuide* HXNewbeGuide::getInstance() {
    std::unique_ptr<HXNewbeGuide>& slot = instanceSlot();
    if (!slot) {
        slot.reset(new HXNewbeGuide());
        // Taking the record creates ext row 1, empty, in a new game.
        HXGameData::getInstance()->getExtData(1);
    }
    return slot.get();
}

void HXNewbeGuide::destroyInstance() { instanceSlot().reset(); }

bool HXNewbeGuide::isUnlocked(const std::string& key) const {
    // The record is looked up on every query rather than kept: a rewind reloads the ext records.
    return HXGameData::getInstance()->getExtData(1)->getValFor(key) == 1;
}

std::string HXNewbeGuide::getXiaoZhenUnlockedOneShot() {
    std::string key;
    key.swap(xiaoZhenUnlocked);
    return key;
}
