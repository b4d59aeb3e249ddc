#pragma once

#include <cstdint>

namespace platform {

// Seeded generator (xoshiro128**). Logic draws only from here, never from
// std::rand or wall-clock seeds, so a seed replays a game exactly.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint32_t NextU32();

    // Uniform in [a, b], both ends included.
    float Range(float a, float b);
    // Uniform in [0, n); 0 when n <= 0.
    int Index(int n);
    // Uniform int in [min, maxExclusive).
    int Range(int min, int maxExclusive) { return min + Index(maxExclusive - min); }

private:
    std::uint32_t state_[4] = {};
};

} // namespace platform
