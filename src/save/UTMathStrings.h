#pragma once
// String helpers, the number reading of saved text, and the shuffle shared by the records
// and the talent market.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace utmath {

// Appends the pieces of `text` between occurrences of `delimiter` (never empty) to `out`, empty
// pieces included: "a;b;" gives "a", "b", "".
void split(const std::string& text, const std::string& delimiter, std::vector<std::string>& out);

// Replaces the first occurrence of `from` until none is left, so a replacement that forms a new
// occurrence is replaced in turn. When `to` itself contains `from` (which would never end), one pass
// as replace_all_distinct.
std::string replace_all(std::string text, const std::string& from, const std::string& to);

// Replaces every occurrence of `from` in one left-to-right pass, never revisiting inserted text.
std::string replace_all_distinct(std::string text, const std::string& from, const std::string& to);

// The leading whole number of `text` (blanks before it allowed), clamped to int's range; 0 when there
// is none. Numbers read from the save go through it: an edited or damaged file may hold anything.
int toInt(const std::string& text);

// The shuffle's draw from the shared generator: uniform in [0, |n|) for n != 0 (so 0 for 1 and -1),
// any non-negative int for 0.
long shuffleRandomize(long n);

// Swaps each element but the last with one at or after it, drawn by shuffleRandomize from the
// elements that remain (the day's talent list is shuffled this way).
template <typename T>
void shuffle(std::vector<T>& items) {
    if (items.size() < 2) return;
    long count = static_cast<long>(items.size());
    for (std::size_t i = 0; i + 1 < items.size(); ++i, --count)
        std::swap(items[i], items[i + static_cast<std::size_t>(shuffleRandomize(count))]);
}

} // namespace utmath
