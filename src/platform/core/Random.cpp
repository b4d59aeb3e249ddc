/*
 * Produces a repeatable stream of numbers: Seed spreads 64 bits over four state words, NextU32
 * steps them, and Range and Index shape its result. Each draw changes the state, so a replay needs
 * the same calls in the same order.
 */
#include "platform/core/Random.h"

namespace platform {
namespace {

// Advances x as well as mixing it, so the two calls in Seed give different words.
std::uint64_t SplitMix(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must be from 1 to 31, as shifting by 32 is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

} // namespace

void Random::Seed(std::uint64_t seed)
{
    std::uint64_t x = seed;
    const std::uint64_t a = SplitMix(x);
    const std::uint64_t b = SplitMix(x);
    state_[0] = static_cast<std::uint32_t>(a);
    state_[1] = static_cast<std::uint32_t>(a >> 32);
    state_[2] = static_cast<std::uint32_t>(b);
    state_[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t Random::NextU32()
{
    const std::uint32_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return result;
}

float Random::Range(float a, float b)
{
    // Dividing by 2^32 - 1 lets both ends be drawn.
    const double u = static_cast<double>(NextU32()) / 4294967295.0;
    return static_cast<float>(a + (static_cast<double>(b) - a) * u);
}

int Random::Index(int n)
{
    if (n <= 0) {
        return 0;
    }
    // Rejection keeps every index equally likely.
    const std::uint32_t bound = static_cast<std::uint32_t>(n);
    // A multiple of bound: for n = 10 it is 4294967290, so the top six values are drawn again.
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
    std::uint32_t draw = NextU32();
    while (draw >= limit) {
        draw = NextU32();
    }
    return static_cast<int>(draw % bound);
}

} // namespace platform
