#pragma once
// One row of the save's "ext" table: a small name-to-number map. Row 1 is the unlock record.

#include "save/UTKeyValueData.h"

#include <memory>
#include <string>

class HXExtVO {
public:
    using Map = UTKeyValueData::Map;
    Map values;
    int id = 0;

    static std::unique_ptr<HXExtVO> create(int id, const std::string& data);
    bool init(int rowId, const std::string& data);

    // The map as a key-value data string, ready for the "data" column.
    std::string getData() const;
    // 0 when the name is absent; the map is left unchanged.
    int getValFor(const std::string& name) const;
    void setValFor(const std::string& name, int value);
};
