/*
 * Fills a given graph with random obstacles and remembers the station centres as possible ends for
 * searches. Stations go in first, while the full placement check can still find room; landmarks,
 * rivers, connections and loose blocks then land on top without a check and may cover exits. The
 * object owns the entities and connections that it registers in the graph.
 */
#pragma once

// Random cluttered maps for checking and measuring the path search: stations,
// landmarks, rivers, built connections, reserved nodes and loose blocks.

#include "data/GameContext.h"
#include "map/MapEntity.h"
#include "map/grid/NodeGraph.h"
#include "map/stations/Connection.h"
#include "platform/core/Random.h"

#include <deque>
#include <vector>

namespace drovenne::reference {

struct RandomGridMap {
    // Everything is placed within `radius` of `centre`.
    RandomGridMap(NodeGraph& graph, platform::Random& random, GridIndex centre, int radius)
    {
        const auto near = [&] {
            // The braces fix the order of the two draws: x before y.
            return centre + GridIndex{random.Range(-radius, radius + 1), random.Range(-radius, radius + 1)};
        };
        const int stationCount = random.Range(2, 9);
        for (int i = 0; i < stationCount; ++i) {
            const int size = random.Index(6) == 0 ? 8 : 2;
            const GridIndex at = near();
            const glm::ivec2 occupy{size + 4, size + 4};
            // A spot that fails the check is skipped, not retried, so stations can hold fewer
            // entries than stationCount.
            if (graph.IsStationPositionValid(at, occupy, false)) {
                graph.AddMapEntityBlock(at, entities.emplace_back(MapEntityType::Station), occupy, {size, size});
                stations.push_back(&graph.GetNode(at));
            }
        }
        const int landmarkCount = random.Range(0, 4);
        for (int i = 0; i < landmarkCount; ++i) {
            // The two sides are drawn separately, so blocks may be oblong; a size of 0 covers just
            // the centre line.
            const glm::ivec2 size{random.Range(0, 7), random.Range(0, 7)};
            graph.AddMapEntityBlock(near(), entities.emplace_back(MapEntityType::Landmark), size, size);
        }
        const int riverCount = random.Range(0, 4);
        for (int i = 0; i < riverCount; ++i) {
            MapEntity& river = entities.emplace_back(MapEntityType::River);
            Walk(random, near(), random.Range(4, 40), [&](GridIndex at) {
                // A walk can meet itself or an earlier river. Skipping such nodes avoids
                // registering the same river twice.
                if (!graph.GetNode(at).IsRiverOccupied()) {
                    graph.SetNodeStationOccupied(true, at, &river);
                }
            });
        }
        const int connectionCount = random.Range(0, 5);
        for (int i = 0; i < connectionCount; ++i) {
            Connection& connection = connections.emplace_back(context);
            // No guard is needed here, since adding a connection to a node again has no effect.
            Walk(random, near(), random.Range(3, 25),
                [&](GridIndex at) { graph.AddConnectionToNode(true, at, &connection); });
        }
        const int looseCount = random.Range(0, 40);
        for (int i = 0; i < looseCount; ++i) {
            const GridIndex at = near();
            if (random.Index(2) == 0) {
                graph.SetOccupyTemporarily(true, at);
            } else {
                graph.GetNode(at).SetOccupyWithoutConnection(true);
            }
        }
    }

    // A wandering line, sometimes with diagonal steps.
    template <typename Visit> static void Walk(platform::Random& random, GridIndex at, int length, Visit visit)
    {
        // The four straight steps come first, so drawing an index below 4 excludes the diagonals.
        const GridIndex steps[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
        const bool isDiagonal = random.Index(3) == 0;
        GridIndex direction = steps[random.Index(isDiagonal ? 8 : 4)];
        for (int i = 0; i < length; ++i) {
            // The current node is visited before moving, so length counts the starting node.
            // Nothing holds later steps within the radius.
            visit(at);
            if (random.Index(4) == 0) {
                direction = steps[random.Index(isDiagonal ? 8 : 4)];
            }
            at = at + direction;
        }
    }

    std::deque<MapEntity> entities;
    GameContext context;
    // Declared after context, so the connections are destroyed before the context they were built
    // with.
    std::deque<Connection> connections;
    std::vector<Node*> stations;
};

} // namespace drovenne::reference
