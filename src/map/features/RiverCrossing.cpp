/*
 * Walks a path's inner nodes in order and reports whether it crosses a river not at all, once or
 * more often, with the bridge's pose for a single crossing. The found lambda keeps the running
 * result and ends the walk at the second crossing.
 */
#include "map/features/RiverCrossing.h"

#include "map/grid/NodeGraph.h"

namespace drovenne {
namespace {

// Opposite directions share an angle: steps (1, 1) and (-1, -1) give 45, steps (1, -1) and (-1, 1)
// give 135.
float DiagonalAngle(GridIndex step) { return (step.x > 0) == (step.y > 0) ? 45.0F : 135.0F; }

float StepAngle(GridIndex step)
{
    if (step.y == 0) {
        return 90.0F;
    }
    if (step.x == 0) {
        return 0.0F;
    }
    return DiagonalAngle(step);
}

} // namespace

RiverCrossing GetRiverCrossing(NodeGraph& nodeGraph, std::span<Node* const> path)
{
    RiverCrossing crossing;
    if (path.size() < 3) {
        return crossing;
    }
    const auto found = [&crossing](RiverBridgeData bridge) {
        if (crossing.kind != RiverCrossingKind::None) {
            crossing = RiverCrossing{RiverCrossingKind::MoreThanOne, {}};
            return false;
        }
        crossing = RiverCrossing{RiverCrossingKind::One, bridge};
        return true;
    };
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        const Node& node = *path[i];
        const GridIndex at = node.Index();
        if (node.IsRiverOccupied()) {
            // The bridge follows the step that enters the river node, even when the path turns on
            // it.
            const GridIndex step = at - path[i - 1]->Index();
            if (!found(RiverBridgeData(NodeGraph::GetPositionFromIndex(at), StepAngle(step)))) {
                return crossing;
            }
            // The step on from a river node is part of this crossing.
            continue;
        }
        const GridIndex next = path[i + 1]->Index();
        const GridIndex step = next - at;
        if (step.x == 0 || step.y == 0) {
            continue;
        }
        // From (2, 2) to (3, 3) the corners are (3, 2) and (2, 3); both must be river.
        if (nodeGraph.GetNode({at.x + step.x, at.y}).IsRiverOccupied() &&
            nodeGraph.GetNode({at.x, at.y + step.y}).IsRiverOccupied()) {
            const glm::vec3 midpoint =
                (NodeGraph::GetPositionFromIndex(at) + NodeGraph::GetPositionFromIndex(next)) * 0.5F;
            if (!found(RiverBridgeData(midpoint, DiagonalAngle(step)))) {
                return crossing;
            }
        }
    }
    return crossing;
}

} // namespace drovenne
