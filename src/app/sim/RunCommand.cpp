/*
 * Plays one new game without a window and prints its record as JSON. The arguments are turned into
 * a level, seed, length and time scale, and bad ones are refused before any game data is loaded.
 * Then the data is loaded, the records are opened, the session is built on them and a fixed number
 * of equal frames is run. The records are finished before the output is written.
 */
#include "app/sim/OptionParsing.h"
#include "app/sim/SimCommands.h"
#include "app/sim/SimRecords.h"

#include "data/GameplayData.h"
#include "data/RuntimeData.h"
#include "game/GameSession.h"
#include "game/GameplayController.h"
#include "platform/core/Paths.h"
#include "platform/core/Rounding.h"

#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace drovenne::sim {
namespace {

constexpr float kFrame = 1.0F / 60.0F;

} // namespace

int RunCommand(std::vector<std::string> args)
{
    const RecordsOptions recordsOptions = TakeRecordsOptions(args);
    // Optional because LevelId 0 is a real level, so no value could mean that the option was left
    // out.
    std::optional<LevelId> level;
    std::uint64_t seed = 1;
    double seconds = 60.0;
    int timescale = 1;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (i + 1 >= args.size()) {
            throw UsageError(option + " needs a value");
        }
        // Options come in pairs: this step takes the value, and the loop's own increment moves on
        // to the next name. A repeated option keeps its last value.
        const std::string& value = args[++i];
        if (option == "--level") {
            level = ParseLevel(value);
        } else if (option == "--seed") {
            seed = ParseNumber<std::uint64_t>(option, value);
        } else if (option == "--seconds") {
            seconds = ParseNumber<double>(option, value);
            if (seconds < 0.0) {
                throw UsageError("--seconds must be 0 or more");
            }
        } else if (option == "--timescale") {
            timescale = ParseNumber<int>(option, value);
            if (timescale != 1 && timescale != 2) {
                throw UsageError("--timescale is 1 or 2");
            }
        } else {
            throw UsageError("unknown option '" + option + "'");
        }
    }
    if (!level) {
        throw UsageError("run needs --level");
    }
    // The limit is in game time while seconds counts played time, so time scale 2 halves it: the
    // 262144 of the usage text becomes 131072.
    const double maxSeconds = GameplayController::MaxGameSeconds / timescale;
    if (seconds > maxSeconds) {
        throw UsageError("--seconds runs from 0 to " + std::to_string(static_cast<long>(maxSeconds)) +
            (timescale == 2 ? " with --timescale 2" : "") + ": past that the game clock no longer keeps time");
    }

    LoadGameRecords(platform::AssetDir());
    // Declared before the session and so destroyed after it; the session works with the progress
    // and services handed over from here.
    SimRecords records(recordsOptions);
    SessionSetup setup;
    setup.seed = seed;
    setup.records = records.Progress();
    setup.services = records.Services();
    GameSession session(setup);
    session.Controller().StartGame(*level, false);
    if (timescale == 2) {
        session.Controller().Actions().Submit(SetTimeScale{GameplayTimeScaleState::FastForward});
    }
    // Rounding keeps a product just below a whole number from losing a frame: 0.5 s gives 30
    // frames, the default 60 s gives 3600, and 0 s prints the game as it was started.
    const long frames = static_cast<long>(platform::RoundToInt(seconds * 60.0));
    for (long frame = 0; frame < frames; ++frame) {
        session.Frame(kFrame);
    }

    const GameplayData& game = session.Context().CurrentGameplayData();
    nlohmann::json out = game.ToJson();
    out["startingCoins"] = GameplayController::StartingCoins(RuntimeData::LevelData().GetLevelConfig(*level));
    out["isGameOn"] = session.Context().IsGameOn();
    records.Finish();
    std::cout << out.dump(2) << '\n';
    return 0;
}

} // namespace drovenne::sim
