#include "engine/Random.h"

#include <chrono>
#include <unistd.h>
#include <utility>

namespace pel {

Random& Random::shared() {
    static Random instance;
    return instance;
}

void Random::seed(std::uint64_t value) {
    engine_.seed(value);
    seed_ = value;
}

int Random::uniformInt(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1; // <= 2^32
    // Rejection sampling: drop the top (2^64 mod span) outputs so every residue is equally likely.
    const std::uint64_t limit = (0 - span) % span; // == 2^64 mod span
    std::uint64_t r;
    do {
        r = engine_();
    } while (r < limit);
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(r % span));
}

float Random::unit() {
    return static_cast<float>(engine_() >> 40) * (1.0f / 16777216.0f); // 24 bits / 2^24
}

double Random::unitDouble() {
    return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0); // 53 bits / 2^53
}

std::uint64_t Random::freshSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::uint64_t x = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    x ^= static_cast<std::uint64_t>(::getpid()) << 40;
    // One round of a 64-bit mixer, so nearby clocks give unrelated seeds (the low bits of a clock change fastest).
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

} // namespace pel
