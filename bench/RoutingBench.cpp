// Routing tables: the game's table building against the plain depth-first
// search. One iteration rebuilds every station's table of a late-game
// network, as the map controller does after a station is added or removed.

#include "map/grid/ConnectionNode.h"
#include "map/stations/ReferenceRouting.h"
#include "map/stations/RoutingNetworks.h"
#include "map/stations/RoutingTable.h"
#include "platform/core/Random.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace drovenne {
namespace {

constexpr int lateGameStations = 90;
constexpr float lateGameSecondJoinChance = 0.12F;

struct LateGame {
    LateGame()
    {
        // The fixed seed hands both benchmarks the same random sequence, so their times compare
        // over the same network.
        platform::Random random(31);
        reference::BuildGameNetwork(network, random, lateGameStations, lateGameSecondJoinChance);
        // Tables and stations share one index: tables[i] belongs to station i of the network, and
        // the refresh loop relies on that pairing.
        tables.resize(network.stations.size());
    }

    reference::StationNetwork network;
    std::vector<RoutingTable> tables;
};

template <typename RefreshFn> void RefreshAll(benchmark::State& state, RefreshFn refresh)
{
    LateGame game;
    // Fetched once before the loop, so building this view is not counted in the refresh time.
    const RoutingNetwork routing = game.network.Network();
    for (auto _ : state) {
        // The tables are not emptied between iterations, so from the second one on each refresh
        // starts with the table the last one left, as in a running game.
        for (std::size_t station = 0; station < game.tables.size(); ++station) {
            refresh(game.tables[station], *routing.stations[station].node, routing);
        }
        // Makes the compiler treat the written tables as read, so it cannot drop the refresh work
        // as unused.
        benchmark::ClobberMemory();
    }
    std::size_t paths = 0;
    for (const RoutingTable& table : game.tables) {
        for (const auto& entry : table) {
            paths += entry.second.size();
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * game.tables.size()));
    // A connection is counted at both of its stations, hence the halving below: three stations in
    // a row have 1 + 2 + 1 = 4 ends and 2 connections.
    int ends = 0;
    for (const RoutingStation& station : routing.stations) {
        ends += station.node->TotalConnections();
    }
    state.counters["stations"] = static_cast<double>(game.tables.size());
    state.counters["connections"] = ends / 2;
    state.counters["paths"] = static_cast<double>(paths);
}

void BM_RefreshPaths_LateGame(benchmark::State& state)
{
    RefreshAll(state, [](RoutingTable& table, ConnectionNode& node, const RoutingNetwork& routing) {
        RefreshShortestPaths(table, node, routing);
    });
}

void BM_RefreshPaths_LateGame_Reference(benchmark::State& state)
{
    // One object serves every refresh, which keeps its construction out of the timing.
    reference::ReferenceRouting plain;
    RefreshAll(state, [&plain](RoutingTable& table, ConnectionNode& node, const RoutingNetwork& routing) {
        plain.RefreshPaths(table, node, routing);
    });
}

BENCHMARK(BM_RefreshPaths_LateGame);
BENCHMARK(BM_RefreshPaths_LateGame_Reference);

} // namespace
} // namespace drovenne
