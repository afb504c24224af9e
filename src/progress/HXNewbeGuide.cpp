#include "progress/HXNewbeGuide.h"

#include "state/HXGameData.h"

#include <memory>

namespace {

std::unique_ptr<HXNewbeGuide>& instanceSlot() {
    static std::unique_ptr<HXNewbeGuide> instance;
    return instance;
}

} // namespace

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

bool HXNewbeGuide::isUnlocked(const std::string& key) const { return HXGameData::getInstance()->isUnlocked(key); }
