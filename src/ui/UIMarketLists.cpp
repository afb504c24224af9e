/*
 * Helpers for market panels: placing column headers, collecting ingredients as untyped list items
 * and writing a prop's bonuses as text.
 */
#include "ui/UIMarketLists.h"

#include "app/UTLanguage.h"
#include "state/HXGameData.h"
#include "ui/UIPanelKit.h"

namespace uimarket {

namespace {
constexpr float kHeaderWidth = 130; // of a column
}

// Reads one entry of `columns` per key, so the array must be at least as long as `keys`. A list at
// x -280 with a first column of 80 puts that header's centre at -200.
void addHeaders(pel::Node& panel, pel::Vec2 listTopLeft, std::initializer_list<const char*> keys, const float* columns) {
    int i = 0;
    for (const char* key : keys) {
        // A header too long for its column takes two lines, upwards from the list.
        auto header = uikit::addOutlined(panel, UTLanguage::getLocalizedString(key), 24,
                                         {listTopLeft.x + columns[i++], listTopLeft.y + 6}, {0.5f, 0});
        header->setWrapWidth(kHeaderWidth);
    }
}

std::vector<void*> allShiCai(HXGameData& data) {
    std::vector<void*> items;
    // The list only borrows these pointers; the map's entries must outlive it.
    for (const auto& [id, vo] : data.getShiCaiMap()) items.push_back(vo.get());
    return items;
}

std::string describeDaoJu(const HXDetailedDaoJuVO& entry) {
    std::string text = entry.name;
    const std::pair<const char*, int> bonuses[] = {
        {"魅力", entry.meili}, {"敏捷", entry.minjie}, {"计算", entry.jisuan}, {"厨艺", entry.chuyi}, {"向心力", entry.xiangxinli},
    };
    for (const auto& [key, bonus] : bonuses)
        if (bonus > 0) text += UTLanguage::fill("\n%s +%d", {UTLanguage::getLocalizedString(key), bonus});
    return text;
}

} // namespace uimarket
