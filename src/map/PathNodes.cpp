/*
 * Expands the corner points of a path into every grid node along it, walking each segment in unit
 * steps.
 */
#include "map/PathNodes.h"

#include "platform/core/Log.h"

#include <cstdlib>

namespace drovenne {
namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

} // namespace

std::vector<GridIndex> GetPathNodes(std::span<const GridIndex> points)
{
    std::vector<GridIndex> nodes;
    if (points.empty()) {
        platform::Log::Error("Path incorrect!!");
        return nodes;
    }
    // Only the first point is added here. Each segment then adds the nodes after its start, so
    // corners are not doubled.
    nodes.push_back(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
        const GridIndex a = points[i - 1];
        const GridIndex b = points[i];
        const int dx = b.x - a.x;
        const int dy = b.y - a.y;
        // Exactly one difference may be zero. A repeated point has two, fails both tests and is
        // logged.
        const bool straight = (dx != 0) != (dy != 0);
        const bool diagonal = dx != 0 && std::abs(dx) == std::abs(dy);
        if (!straight && !diagonal) {
            platform::Log::Error("Path incorrect!!");
            continue;
        }
        const GridIndex step{Sign(dx), Sign(dy)};
        // The walk ends only on meeting b exactly, which the shape test above ensures. From (0,0)
        // to (2,2) it adds (1,1) and (2,2).
        for (GridIndex at = a; at != b;) {
            at = at + step;
            nodes.push_back(at);
        }
    }
    return nodes;
}

} // namespace drovenne
