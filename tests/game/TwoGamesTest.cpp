#include "ScenarioFixture.h"

#include "game/Autoplayer.h"
#include "platform/core/Rounding.h"

#include <array>
#include <cstddef>
#include <deque>
#include <sstream>
#include <string>

namespace drovenne::testing {
namespace {

using nlohmann::ordered_json;

struct TwoGamesCase {
    AutoplayOptions options;
    // The autoplayer's game as a script, every advance cut into single frames.
    std::deque<ordered_json> steps;
    std::string aloneDump;
};

// Plays the case alone with the autoplayer and keeps its record, one step a
// frame or an action.
std::deque<ordered_json> RecordSteps(const AutoplayOptions& options)
{
    std::ostringstream dumps;
    std::ostringstream record;
    ScenarioRunner runner(dumps);
    runner.SetRecord(&record);
    Autoplayer(runner).Play(options);
    runner.FinishRecord();
    std::deque<ordered_json> steps;
    std::istringstream lines(record.str());
    for (std::string line; std::getline(lines, line);) {
        const ordered_json command = ordered_json::parse(line);
        if (command["cmd"] != "advance") {
            steps.push_back(command);
            continue;
        }
        const double seconds = command["seconds"].get<double>();
        const int frames = platform::RoundToInt(seconds / ScenarioRunner::frameTime);
        for (int frame = 0; frame < frames; ++frame) {
            steps.push_back({{"cmd", "advance"}, {"seconds", ScenarioRunner::frameTime}});
        }
    }
    return steps;
}

std::string Replay(std::deque<ordered_json> steps)
{
    std::ostringstream dumps;
    ScenarioRunner runner(dumps);
    for (int line = 1; !steps.empty(); ++line) {
        runner.Execute(steps.front(), line);
        steps.pop_front();
    }
    return runner.Dump().dump();
}

// Two games of different levels and seeds in one process, a frame of one,
// then a frame of the other: neither sees the other's clock, routines,
// tweens, random numbers, record or events, so each ends as it does alone.
TEST_F(ScenarioTest, TwoGamesPlayedFrameByFrameInOneProcessEachEndAsAlone)
{
    std::array<TwoGamesCase, 2> games{{{{LevelId::Paris, 3, 3}, {}, {}}, {{LevelId::London, 7, 3}, {}, {}}}};
    for (TwoGamesCase& game : games) {
        game.steps = RecordSteps(game.options);
        game.aloneDump = Replay(game.steps);
    }
    ASSERT_NE(games[0].aloneDump, games[1].aloneDump);

    std::ostringstream dumps;
    std::array<ScenarioRunner, 2> runners{ScenarioRunner(dumps), ScenarioRunner(dumps)};
    std::array<std::size_t, 2> next{0, 0};
    std::size_t interleavedSteps = 0;
    while (next[0] < games[0].steps.size() || next[1] < games[1].steps.size()) {
        for (std::size_t i = 0; i < games.size(); ++i) {
            if (next[i] < games[i].steps.size()) {
                runners[i].Execute(games[i].steps[next[i]], static_cast<int>(next[i]) + 1);
                ++next[i];
                ++interleavedSteps;
            }
        }
    }
    for (std::size_t i = 0; i < games.size(); ++i) {
        const ordered_json dump = runners[i].Dump();
        EXPECT_EQ(dump.dump(), games[i].aloneDump) << EnumName(games[i].options.level);
        // Long enough to matter: days went by and the player built.
        EXPECT_GE(dump["day"].get<int>(), 3) << EnumName(games[i].options.level);
        EXPECT_GT(dump["currentDestinations"].get<int>(), 0) << EnumName(games[i].options.level);
    }
    EXPECT_GT(interleavedSteps, 2u * 2u * 30u * 60u); // two whole days of frames each, at least
}

} // namespace
} // namespace drovenne::testing
