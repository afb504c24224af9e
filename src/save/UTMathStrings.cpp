/*
 * Cuts, rewrites and reads text and draws random numbers; the functions keep no state of their
 * own, but shuffleRandomize draws from the shared generator.
 */
#include "save/UTMathStrings.h"

#include "engine/Random.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace utmath {

void split(const std::string& text, const std::string& delimiter, std::vector<std::string>& out) {
    std::size_t start = 0;
    for (std::size_t at = text.find(delimiter); at != std::string::npos; at = text.find(delimiter, start)) {
        out.push_back(text.substr(start, at - start));
        // Moving past the delimiter is what lets the loop end, so an empty one must not be passed.
        start = at + delimiter.size();
    }
    out.push_back(text.substr(start));
}

std::string replace_all(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    // A replacement that contains what it replaces would grow without end: one pass is all it can mean.
    if (to.find(from) != std::string::npos) return replace_all_distinct(std::move(text), from, to);
    // Searching from the start again catches matches that a replacement forms: "aabb" with "ab"
    // removed gives "ab", then "".
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from))
        text.replace(at, from.size(), to);
    return text;
}

std::string replace_all_distinct(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

int toInt(const std::string& text) {
    // strtol stops at the limits of long on overflow, and the clamp comes before the cast:
    // "99999999999" gives 2147483647.
    return static_cast<int>(std::clamp<long>(std::strtol(text.c_str(), nullptr, 10), INT_MIN, INT_MAX));
}

long shuffleRandomize(long n) {
    pel::Random& random = pel::Random::shared();
    if (n == 0) return random.uniformInt(0, INT_MAX);
    // Both bounds can be drawn, hence the 1 taken off: 5 and -5 both give 0 to 4.
    return random.uniformInt(0, static_cast<int>(std::min<long>((n > 0 ? n : -n) - 1, INT_MAX)));
}

} // namespace utmath
