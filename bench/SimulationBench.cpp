// Headless play: one drag step of a new hub over a late-game map, and whole
// autoplayed games.

#include "data/RuntimeData.h"
#include "game/Autoplayer.h"
#include "game/GameSession.h"
#include "game/NetworkView.h"
#include "game/ScenarioRunner.h"
#include "map/stations/Warehouse.h"
#include "platform/core/Paths.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>

namespace drovenne {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// A late-game network: the autoplayer's Melbourne after eighteen days.
ScenarioRunner& LateGame(std::ostringstream& out, std::unique_ptr<ScenarioRunner>& runner)
{
    LoadGameRecords(platform::AssetDir());
    runner = std::make_unique<ScenarioRunner>(out);
    Autoplayer player(*runner);
    player.Play({LevelId::Melbourne, 1, 18});
    return *runner;
}

void BM_DragStep_LateGame(benchmark::State& state)
{
    std::ostringstream out;
    std::unique_ptr<ScenarioRunner> runner;
    ScenarioRunner& game = LateGame(out, runner);
    MapController& map = game.Session().Map();
    const GridIndex warehouse = StationIndex(map.Warehouse());
    game.Execute({{"cmd", "place"}, {"kind", "DC"}, {"at", {warehouse.x + 8, warehouse.y}}}, 1);
    ScriptedInputHandler& input = game.Session().Input();
    // Back and forth between two spots next to the warehouse, each step a
    // full provisional join of the new hub.
    const glm::vec2 spots[] = {ScriptedInputHandler::ScreenOfGridIndex({warehouse.x + 8, warehouse.y + 1}),
        ScriptedInputHandler::ScreenOfGridIndex({warehouse.x + 8, warehouse.y})};
    input.Press(spots[1]);
    if (!map.IsDragging()) {
        state.SkipWithError("no new hub to drag on the late-game map");
        return;
    }
    std::size_t step = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        input.Move(spots[step++ % 2]);
        benchmark::DoNotOptimize(map.TargetPos());
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    input.Release();
    state.counters["stations"] = static_cast<double>(map.NetworkStations().size());
    state.counters["connections"] = static_cast<double>(NetworkConnections(map).size());
    state.counters["frameShare"] = elapsed.count() / static_cast<double>(state.iterations()) / kFrameSeconds;
    runner.reset();
    RuntimeData::Reset();
}

void BM_AutoplaySimulation(benchmark::State& state)
{
    LoadGameRecords(platform::AssetDir());
    double gameSeconds = 0.0;
    for (auto _ : state) {
        std::ostringstream out;
        ScenarioRunner runner(out);
        Autoplayer player(runner);
        player.Play({LevelId::Melbourne, 1, 30});
        gameSeconds += RuntimeData::CurrentGameplayData().GAME_TIME;
        state.counters["days"] = RuntimeData::CurrentGameplayData().DAY();
    }
    state.counters["gameSecondsPerSecond"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    RuntimeData::Reset();
}

BENCHMARK(BM_DragStep_LateGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoplaySimulation)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace drovenne
