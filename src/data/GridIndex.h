#pragma once

#include <cstddef>
#include <functional>

namespace drovenne {

// A node of the map grid. World position is (0.25 x, 0, 0.25 y).
struct GridIndex {
    int x = 0;
    int y = 0;

    friend constexpr bool operator==(GridIndex a, GridIndex b) = default;
    friend constexpr GridIndex operator+(GridIndex a, GridIndex b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr GridIndex operator-(GridIndex a, GridIndex b) { return {a.x - b.x, a.y - b.y}; }
    // Ordered maps and sets of indexes iterate x first, then y.
    friend constexpr bool operator<(GridIndex a, GridIndex b) { return a.x != b.x ? a.x < b.x : a.y < b.y; }
};

// The map is the diamond |x| + |y| <= MapLimit.
constexpr int MapLimit = 64;

// Also for far-off indexes, whose sum would overflow.
constexpr bool IsOnMap(GridIndex index)
{
    return index.x >= -MapLimit && index.x <= MapLimit && index.y >= -MapLimit && index.y <= MapLimit &&
        (index.x < 0 ? -index.x : index.x) + (index.y < 0 ? -index.y : index.y) <= MapLimit;
}

struct GridIndexHash {
    std::size_t operator()(GridIndex i) const noexcept
    {
        return std::hash<long long>()((static_cast<long long>(i.x) << 32) ^ static_cast<unsigned int>(i.y));
    }
};

} // namespace drovenne
