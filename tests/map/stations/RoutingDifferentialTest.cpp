/*
 * Checks the game's routing against the reference search by letting both fill tables for the same
 * random networks and demanding equal results. BuildRandomNetwork places stations and joins them
 * in one of six shapes; CompareTables then refreshes, in place, a game table and a plain table for
 * each listed station. A trial does this twice: on empty tables, then on the same tables after the
 * network changed, so leftovers of the first round must be treated alike. One seeded generator
 * feeds the random choices, and Coverage sums what the tables held.
 */
#include "map/grid/ConnectionNode.h"
#include "map/stations/ReferenceRouting.h"
#include "map/stations/RoutingNetworks.h"
#include "map/stations/RoutingTable.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace drovenne {
namespace {

using reference::StationNetwork;

// The order counts: a trial number modulo shapeCount is cast to this type, and failure messages
// print only that number, so "shape 2" is Ring and "shape 5" is Game.
enum class Shape { Tree, TreeWithCycles, Ring, DenseMesh, Forest, Game };
// Must equal the number of Shape values. Too small and the last shapes are never tried; too large
// and the cast gives a value the switch has no case for, leaving stations unjoined. With six, 600
// trials give each shape 100.
constexpr int shapeCount = 6;

// Writes nodes as grid positions because the tables hold only pointers, which would tell a reader
// nothing. A kind with no route still gets its line, with nothing after the colon.
std::string Describe(const RoutingTable& table)
{
    std::string text;
    for (const auto& [kind, paths] : table) {
        text += "\n  kind " + std::to_string(static_cast<int>(kind)) + ":";
        for (const RoutingPath& path : paths) {
            text += " [";
            for (const ConnectionNode* node : path) {
                text += "(" + std::to_string(node->Index().x) + "," + std::to_string(node->Index().y) + ")";
            }
            text += "]";
        }
    }
    return text;
}

template <typename T> void Shuffle(std::vector<T>& items, platform::Random& random)
{
    // Walks down from the last item, swapping each with one at or before it. The signed index
    // matters: an empty list starts at -1 and the loop is skipped.
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
        std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(random.Index(i + 1))]);
    }
}

// Works on the half-open range from first to last. Each station after the first is joined to one
// earlier in the range, so n stations get n - 1 edges, all connected and without a cycle. For 3 to
// 6, station 4 joins 3, and station 5 joins 3 or 4.
std::vector<std::pair<int, int>> TreeEdges(int first, int last, platform::Random& random)
{
    std::vector<std::pair<int, int>> edges;
    for (int station = first + 1; station < last; ++station) {
        edges.emplace_back(station, random.Range(first, station));
    }
    return edges;
}

// The count is an upper limit: a draw of the same station twice is dropped, not repeated. Ranges
// of one or two stations get nothing. A chord may repeat a pair that is already joined.
void AddChords(std::vector<std::pair<int, int>>& edges, int first, int last, int count, platform::Random& random)
{
    for (int i = 0; i < count && last - first > 2; ++i) {
        const int a = random.Range(first, last);
        const int b = random.Range(first, last);
        if (a != b) {
            edges.emplace_back(a, b);
        }
    }
}

// Stations on a coarse lattice so that equal grid distances are common; kinds
// from a small palette of the eighteen, and level kinds that may miss one of
// the palette or name one no destination has.
void BuildRandomNetwork(StationNetwork& network, Shape shape, platform::Random& random)
{
    // Game networks choose their own places, kinds and connections, so nothing below applies to
    // them.
    if (shape == Shape::Game) {
        reference::BuildGameNetwork(network, random, random.Range(2, 101), random.Range(0.0F, 0.25F));
        return;
    }
    const int stationCount = shape == Shape::DenseMesh ? random.Range(2, 13) : random.Range(2, 101);
    std::vector<DestinationPackageType> palette;
    // The count is drawn once, in the loop's start. The palette holds at least one kind, which the
    // erase and the indexing below rely on, and may hold the same kind twice.
    for (int i = random.Range(1, 5); i > 0; --i) {
        palette.push_back(static_cast<DestinationPackageType>(random.Index(18)));
    }
    network.destinationPackageTypes = palette;
    // Only the level's copy loses a kind; destinations still draw from the whole palette. With a
    // palette of one, the level is left naming no kind at all.
    if (random.Index(3) == 0) {
        network.destinationPackageTypes.erase(network.destinationPackageTypes.begin());
    }
    if (random.Index(3) == 0) {
        network.destinationPackageTypes.push_back(static_cast<DestinationPackageType>(random.Index(18)));
    }
    // About one network in eight has no destination, so that tables with nothing to route to are
    // compared too.
    const bool hasDestinations = random.Index(8) != 0;
    const float destinationChance = random.Range(0.3F, 0.8F);

    std::set<GridIndex> taken;
    // A taken point is drawn again, so no two stations share a position. The lattice has several
    // hundred points for about a hundred stations, which keeps redraws few.
    while (network.Size() < stationCount) {
        const GridIndex at{4 * random.Range(-10, 11), 4 * random.Range(-10, 11)};
        if (taken.contains(at)) {
            continue;
        }
        taken.insert(at);
        if (network.Size() == 0) {
            network.AddStation(at, ConnectedStationType::Warehouse);
        } else if (hasDestinations && random.Range(0.0F, 1.0F) < destinationChance) {
            network.AddStation(at, ConnectedStationType::Destination,
                palette[static_cast<std::size_t>(random.Index(static_cast<int>(palette.size())))]);
        } else {
            network.AddStation(at, ConnectedStationType::DC);
        }
    }

    std::vector<std::pair<int, int>> edges;
    switch (shape) {
    case Shape::Tree:
        edges = TreeEdges(0, stationCount, random);
        break;
    case Shape::TreeWithCycles:
        edges = TreeEdges(0, stationCount, random);
        AddChords(edges, 0, stationCount, random.Range(1, 6), random);
        break;
    case Shape::Ring:
        for (int station = 0; station < stationCount; ++station) {
            // The remainder closes the ring: with five stations the last edge is 4 to 0. With two
            // stations the same pair appears twice, as 0 to 1 and 1 to 0.
            edges.emplace_back(station, (station + 1) % stationCount);
        }
        AddChords(edges, 0, stationCount, random.Index(3), random);
        break;
    case Shape::DenseMesh: {
        std::vector<int> degrees(static_cast<std::size_t>(stationCount), 0);
        for (int a = 0; a < stationCount; ++a) {
            for (int b = a + 1; b < stationCount; ++b) {
                auto& degreeA = degrees[static_cast<std::size_t>(a)];
                auto& degreeB = degrees[static_cast<std::size_t>(b)];
                // A station stops taking edges at eight, which can only matter from ten stations
                // up. Each pair is looked at once, with a below b.
                if (degreeA < 8 && degreeB < 8 && random.Range(0.0F, 1.0F) < 0.7F) {
                    edges.emplace_back(a, b);
                    ++degreeA;
                    ++degreeB;
                }
            }
        }
        break;
    }
    case Shape::Forest: {
        // A few parts, each a tree with perhaps a cycle, and stations on
        // their own between them.
        int first = 0;
        while (first < stationCount) {
            // The draw is at least 1, so last moves past first and the loop ends; the minimum cuts
            // the final part to the stations left.
            const int last = std::min(stationCount, first + random.Range(1, 30));
            // One part in four gets no edges, leaving all its stations isolated.
            if (random.Index(4) != 0) {
                auto part = TreeEdges(first, last, random);
                AddChords(part, first, last, random.Index(2), random);
                edges.insert(edges.end(), part.begin(), part.end());
            }
            first = last;
        }
        break;
    }
    case Shape::Game:
        break;
    }
    // Connections are made in any order, so neighbour lists come in any order.
    Shuffle(edges, random);
    for (const auto& [a, b] : edges) {
        network.Join(a, b);
    }
}

// Totals over both rounds of all trials, taken from the game's tables. An empty entry is a kind
// present in the table without a route; an entry with choice has two or more.
struct Coverage {
    int tables = 0;
    int paths = 0;
    int emptyEntries = 0;
    int entriesWithChoice = 0;
};

// Both vectors are indexed by place in network.stations and must be at least that long, and each
// listed station must come from that network. A failed ASSERT leaves only this function, so
// callers have to check HasFatalFailure themselves.
void CompareTables(const StationNetwork& network, const RoutingNetwork& routing, std::vector<RoutingTable>& game,
    std::vector<RoutingTable>& plain, const std::string& where, Coverage& coverage)
{
    reference::ReferenceRouting oracle;
    for (const RoutingStation& station : routing.stations) {
        // Tables belong to stations, whatever their place in the list.
        const auto at =
            static_cast<std::size_t>(std::find_if(network.stations.begin(), network.stations.end(),
                                         [&station](const RoutingStation& s) { return s.node == station.node; }) -
                network.stations.begin());
        RefreshShortestPaths(game[at], *station.node, routing);
        oracle.RefreshPaths(plain[at], *station.node, routing);
        ASSERT_EQ(game[at], plain[at]) << where << " station " << at << " of " << network.Size()
                                       << "\n game:" << Describe(game[at]) << "\n plain:" << Describe(plain[at]);
        // Reached only when the two tables are equal, so counting one of them is enough.
        ++coverage.tables;
        for (const auto& [kind, paths] : game[at]) {
            coverage.paths += static_cast<int>(paths.size());
            coverage.emptyEntries += paths.empty() ? 1 : 0;
            coverage.entriesWithChoice += paths.size() > 1 ? 1 : 0;
        }
    }
}

// Every station's table must match the plain search's exactly, route order
// included, on networks of every shape; and again after the network changed,
// rebuilt over the tables of before.
TEST(RoutingDifferential, SameTablesAsThePlainSearchOnRandomNetworks)
{
    // The fixed seed makes a failure repeat on each run. Trials share the generator, so a trial's
    // network depends on all draws before it and cannot be reproduced by starting the loop there.
    platform::Random random(20240611);
    Coverage coverage;
    for (int trial = 0; trial < 600; ++trial) {
        StationNetwork network;
        const auto shape = static_cast<Shape>(trial % shapeCount);
        BuildRandomNetwork(network, shape, random);
        const std::string where = "trial " + std::to_string(trial) + " shape " + std::to_string(trial % shapeCount);

        std::vector<RoutingTable> game(network.stations.size());
        std::vector<RoutingTable> plain(network.stations.size());
        // The destination test inside keeps a pointer to the network, which therefore has to
        // outlive routing.
        RoutingNetwork routing = network.Network();
        CompareTables(network, routing, game, plain, where, coverage);
        if (testing::Test::HasFatalFailure()) {
            return;
        }

        // Take some connections down and some stations off the list (as
        // while one is being moved), and let the level name other kinds.
        for (int i = random.Index(4); i > 0; --i) {
            // Up to three tries; a pair that is not joined is left as it is, so fewer connections
            // may go.
            network.Separate(random.Index(network.Size()), random.Index(network.Size()));
        }
        std::vector<RoutingStation> listed;
        const float keepChance = random.Range(0.2F, 1.0F);
        for (const RoutingStation& station : network.stations) {
            // Only the list shrinks, in its old order. An unlisted station's node and connections
            // stay in the graph, and the destination test still recognises it. Its tables are not
            // refreshed in the second round.
            if (random.Range(0.0F, 1.0F) < keepChance) {
                listed.push_back(station);
            }
        }
        std::vector<DestinationPackageType> levelKinds = network.destinationPackageTypes;
        if (random.Index(2) == 0) {
            levelKinds.push_back(static_cast<DestinationPackageType>(random.Index(18)));
        }
        routing.stations = listed;
        routing.destinationPackageTypes = levelKinds;
        CompareTables(network, routing, game, plain, where + " after changes", coverage);
        if (testing::Test::HasFatalFailure()) {
            return;
        }
    }
    // The comparison means little unless tables offer choices and miss kinds.
    EXPECT_GT(coverage.entriesWithChoice, coverage.tables / 20);
    // Integer division sets the floors: 30000 tables would need more than 600 empty entries, and
    // more than 1500 entries with a choice.
    EXPECT_GT(coverage.emptyEntries, coverage.tables / 50);
}

} // namespace
} // namespace drovenne
