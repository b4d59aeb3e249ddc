// Connection path search: the grid's own search against the plain one, on an
// empty map, on a cluttered one where two goals cannot be reached (so the
// search runs out its range) and on one as cluttered where every goal is
// reached. One iteration joins a hub at the centre to six stations around it
// with range 8, as a drag step does.

#include "map/MapEntity.h"
#include "map/grid/NodeGraph.h"
#include "map/grid/RandomGridMap.h"
#include "map/grid/ReferencePathSearch.h"
#include "platform/core/Random.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace drovenne {
namespace {

constexpr int benchRange = 8;
// Clutter from these seeds leaves two of the six goals out of reach, and
// every goal in reach.
constexpr std::uint64_t someUnreachableSeed = 7;
constexpr std::uint64_t allReachableSeed = 13;

struct BenchMap {
    explicit BenchMap(std::optional<std::uint64_t> clutterSeed) : graph(true)
    {
        const GridIndex goals[] = {{8, 0}, {5, 3}, {0, -8}, {-4, -4}, {-2, 6}, {-7, 1}};
        start = PlaceHub({0, 0});
        for (const GridIndex at : goals) {
            targets.push_back(PlaceHub(at));
        }
        if (clutterSeed) {
            platform::Random random(*clutterSeed);
            clutter = std::make_unique<reference::RandomGridMap>(graph, random, GridIndex{0, 0}, 12);
        }
    }

    Node* PlaceHub(GridIndex at)
    {
        graph.AddMapEntityBlock(at, hubs.emplace_back(MapEntityType::Station), {6, 6}, {2, 2});
        return &graph.GetNode(at);
    }

    NodeGraph graph;
    std::deque<MapEntity> hubs;
    std::unique_ptr<reference::RandomGridMap> clutter;
    Node* start = nullptr;
    std::vector<Node*> targets;
};

template <typename SearchFn> void RunSearches(benchmark::State& state, BenchMap& map, SearchFn search)
{
    std::size_t found = 0;
    for (auto _ : state) {
        for (Node* goal : map.targets) {
            const std::vector<Node*>& path = search(*goal);
            benchmark::DoNotOptimize(path.data());
            found += path.empty() ? 0 : 1;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * map.targets.size()));
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

void Grid(benchmark::State& state, std::optional<std::uint64_t> clutterSeed)
{
    BenchMap map(clutterSeed);
    RunSearches(state, map,
        [&](Node& goal) -> const std::vector<Node*>& { return map.graph.Search(*map.start, goal, benchRange); });
}

void Reference(benchmark::State& state, std::optional<std::uint64_t> clutterSeed)
{
    BenchMap map(clutterSeed);
    reference::ReferencePathSearch plain(map.graph);
    RunSearches(state, map,
        [&](Node& goal) -> const std::vector<Node*>& { return plain.Search(*map.start, goal, benchRange); });
}

void BM_PathSearch_Empty(benchmark::State& state) { Grid(state, std::nullopt); }
void BM_PathSearch_Empty_Reference(benchmark::State& state) { Reference(state, std::nullopt); }
void BM_PathSearch_Cluttered(benchmark::State& state) { Grid(state, someUnreachableSeed); }
void BM_PathSearch_Cluttered_Reference(benchmark::State& state) { Reference(state, someUnreachableSeed); }
void BM_PathSearch_ClutteredReachable(benchmark::State& state) { Grid(state, allReachableSeed); }
void BM_PathSearch_ClutteredReachable_Reference(benchmark::State& state) { Reference(state, allReachableSeed); }

BENCHMARK(BM_PathSearch_Empty);
BENCHMARK(BM_PathSearch_Empty_Reference);
BENCHMARK(BM_PathSearch_Cluttered);
BENCHMARK(BM_PathSearch_Cluttered_Reference);
BENCHMARK(BM_PathSearch_ClutteredReachable);
BENCHMARK(BM_PathSearch_ClutteredReachable_Reference);

} // namespace
} // namespace drovenne
