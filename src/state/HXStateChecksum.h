#pragma once
// One number for the state of a game: the day and the clock, cash, popularity and level, the staff,
// the stock of ingredients, the furniture and props, and the statistics of today and yesterday.
// Made from whole numbers only (positions are whole tiles), fed byte by byte in a fixed order, so
// the same game gives the same number on every platform and in every host.

#include <cstdint>
#include <string>

class HXGameData;

class HXStateChecksum {
public:
    static std::uint64_t of(const HXGameData& gd);
    // Sixteen lower-case hexadecimal digits.
    static std::string hex(std::uint64_t value);
};
