#pragma once
// The shared random generator: the same seed gives the same numbers on every platform and standard
// library (the engine is std::mt19937_64, whose output the standard fixes; the distributions are our own).
// It is the game's only random source: nothing draws from the C library's rand().

#include <cstdint>
#include <random>

namespace pel {

class Random {
public:
    static Random& shared();

    static constexpr std::uint64_t defaultSeed = 5489u;

    void seed(std::uint64_t value);
    std::uint64_t currentSeed() const { return seed_; }

    // Uniform integer in [lo, hi], both ends included (lo > hi: the bounds are swapped).
    int uniformInt(int lo, int hi);
    // Uniform float in [0, 1): one of 2^24 evenly spaced values.
    float unit();
    // Uniform in [0, 1) as a double: one of 2^53 evenly spaced values.
    double unitDouble();
    // The raw 64-bit output.
    std::uint64_t next() { return engine_(); }

    // True with probability 1/2 (one draw).
    bool coin() { return (engine_() >> 63) != 0; }
    // A seed that differs from launch to launch: the clock to the nanosecond mixed with the process id,
    // so two copies started in the same second still draw differently.
    static std::uint64_t freshSeed();

private:
    Random() : engine_(defaultSeed), seed_(defaultSeed) {}
    std::mt19937_64 engine_;
    std::uint64_t seed_;
};

} // namespace pel
