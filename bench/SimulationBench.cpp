// Headless play: one drag step of a new destination over a late-game map of
// at least 80 stations, and whole autoplayed games.

#include "data/GameplayData.h"
#include "data/RuntimeData.h"
#include "game/Autoplayer.h"
#include "game/GameSession.h"
#include "game/NetworkView.h"
#include "game/ScenarioRunner.h"
#include "platform/core/Paths.h"

#include <benchmark/benchmark.h>

#include "support/BenchDrag.h"
#include "support/BenchPurse.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

namespace drovenne {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr std::size_t kLateGameStations = 80;

void BM_DragStep_LateGame(benchmark::State& state)
{
    LoadGameRecords(platform::AssetDir());
    std::ostringstream out;
    auto runner = std::make_unique<ScenarioRunner>(out);
    if (!BuildWithBenchPurse(*runner, kLateGameStations)) {
        state.SkipWithError("the late-game map did not reach 80 stations");
        return;
    }
    MapController& map = runner->Session().Map();
    // Both counts are taken before the pick-up, so they describe the built map without the dragged
    // destination.
    const std::size_t stations = map.NetworkStations().size();
    const std::size_t connections = NetworkConnections(map).size();
    // From here the finger is down, and a list that is not empty holds at least two spots, which
    // the walk below needs because it starts at index 1.
    const std::vector<glm::vec2> spots = PickUpDestinationToDrag(*runner);
    if (spots.empty()) {
        state.SkipWithError("no spot on the late-game map where a new destination joins");
        return;
    }
    ScriptedInputHandler& input = runner->Session().Input();
    std::size_t step = 1;
    int direction = 1;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        input.Move(spots[step]);
        benchmark::DoNotOptimize(map.TargetPos());
        // Turns round at either end, so the index stays in range. Three spots are visited as 1, 2,
        // 1, 0, 1, 2; two spots simply alternate. Every step therefore moves to a different spot.
        if (step == 0 || step + 1 == spots.size()) {
            direction = -direction;
        }
        step = static_cast<std::size_t>(static_cast<int>(step) + direction);
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // Ends the drag only after the clock is read, so that dropping the destination is not part of
    // the measured steps.
    input.Release();
    state.counters["stations"] = static_cast<double>(stations);
    state.counters["connections"] = static_cast<double>(connections);
    state.counters["dragSpots"] = static_cast<double>(spots.size());
    // Mean seconds per step over the length of a 60 Hz frame: a step of 250 microseconds gives
    // 0.00025 * 60 = 0.015, or 1.5% of the frame.
    state.counters["frameShare"] = elapsed.count() / static_cast<double>(state.iterations()) / kFrameSeconds;
    // The runner goes first, so its session is no longer alive when the shared runtime data is
    // reset.
    runner.reset();
    RuntimeData::Reset();
}

void BM_AutoplaySimulation(benchmark::State& state)
{
    LoadGameRecords(platform::AssetDir());
    double gameSeconds = 0.0;
    for (auto _ : state) {
        std::ostringstream out;
        // Each iteration plays a new game from the start, so setting up the runner is timed along
        // with the play.
        ScenarioRunner runner(out);
        Autoplayer player(runner);
        player.Play({LevelId::DrovenneHQ, 1, 30});
        gameSeconds += runner.Session().Context().CurrentGameplayData().GAME_TIME;
        // Overwritten by each game, so the report shows the last one, while gameSeconds adds up
        // over all of them.
        state.counters["days"] = runner.Session().Context().CurrentGameplayData().DAY();
        state.counters["stations"] = static_cast<double>(runner.Session().Map().NetworkStations().size());
    }
    // As a rate, the sum is divided by the measured time: 1800 game seconds played in half a
    // second show as 3600.
    state.counters["gameSecondsPerSecond"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    RuntimeData::Reset();
}

BENCHMARK(BM_DragStep_LateGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoplaySimulation)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace drovenne
