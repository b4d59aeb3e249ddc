#pragma once

#include "map/features/RiverBridge.h"

#include <span>

namespace drovenne {

class Node;
class NodeGraph;

enum class RiverCrossingKind {
    None = 0,
    // The path crosses once; a bridge stands at the crossing.
    One = 1,
    // Two or more crossings: the path may not be laid.
    MoreThanOne = 2,
};

struct RiverCrossing {
    RiverCrossingKind kind = RiverCrossingKind::None;
    // Only meaningful for one crossing.
    RiverBridgeData bridge;
};

// Finds where a connection path crosses a river. Only inner nodes are
// examined, so a path may start or end beside a river. Besides stepping onto
// a river node, a diagonal step between two river nodes that touch at the
// corners also crosses. Two river nodes in a row count as two crossings, so
// a path cannot run along a river.
RiverCrossing GetRiverCrossing(NodeGraph& nodeGraph, std::span<Node* const> path);

} // namespace drovenne
