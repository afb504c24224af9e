#pragma once
// The saved progress of one kind of story: a small name-to-number map kept as row `type` of the
// save's "juqing" table. An absent name reads 0; the empty name is a name like any other.

#include "save/UTKeyValueData.h"

#include <memory>
#include <string>

// Names the stories keep their progress under.
inline constexpr const char* fieldCDDay = "cdDay";
inline constexpr const char* fieldIsDone = "isDone";
inline constexpr const char* fieldLookAroundAllowCount = "allowCount";
inline constexpr const char* fieldMatchCDDay = "cdDay";
inline constexpr const char* fieldMatchIsStart = "isStart";
inline constexpr const char* fieldMatchStartDay = "startDay";
inline constexpr const char* fieldMatchWinTarget = "winTarget";
inline constexpr const char* fieldMatchType = "";

class HXJuQingVO {
public:
    int type = 0;
    UTKeyValueData::Map values;

    static std::unique_ptr<HXJuQingVO> create(int type, const std::string& data);
    bool init(int storyType, const std::string& data);

    std::string getData() const { return UTKeyValueData::encode(values); }
    int getValFor(const std::string& key) const { return UTKeyValueData::valueOf(values, key); }
    void setValFor(const std::string& key, int value) { values[key] = value; }
};
