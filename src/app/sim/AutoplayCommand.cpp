/*
 * Lets the autoplayer play one level for a number of days and prints its result as JSON. The
 * options are checked first, then the records are loaded, and a ScenarioRunner over them carries
 * out the play, writing to the same standard output as the result. With a record path, the session
 * also goes to that file.
 */
#include "app/sim/OptionParsing.h"
#include "app/sim/SimCommands.h"
#include "app/sim/SimRecords.h"

#include "game/Autoplayer.h"
#include "game/GameSession.h"
#include "game/ScenarioRunner.h"
#include "platform/core/Paths.h"

#include <fstream>
#include <iostream>
#include <optional>

namespace drovenne::sim {

int AutoplayCommand(std::vector<std::string> args)
{
    const RecordsOptions recordsOptions = TakeRecordsOptions(args);
    std::optional<LevelId> level;
    AutoplayOptions options;
    std::string recordPath;
    // Options come in pairs, so i moves twice a turn: for --level Paris --days 3 it reads 0 and 1,
    // then 2 and 3. A repeated option keeps its last value.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (i + 1 >= args.size()) {
            throw UsageError(option + " needs a value");
        }
        const std::string& value = args[++i];
        if (option == "--level") {
            level = ParseLevel(value);
        } else if (option == "--seed") {
            options.seed = ParseNumber<std::uint64_t>(option, value);
        } else if (option == "--days") {
            options.days = ParseNumber<int>(option, value);
            if (options.days < 1) {
                throw UsageError("--days must be 1 or more");
            }
        } else if (option == "--record") {
            recordPath = value;
        } else {
            throw UsageError("unknown option '" + option + "'");
        }
    }
    if (!level) {
        throw UsageError("autoplay needs --level");
    }
    options.level = *level;

    std::ofstream record;
    if (!recordPath.empty()) {
        // Opened before the play, so a path that can't be written is refused at once.
        record.open(recordPath);
        if (!record) {
            throw UsageError("cannot write the record to '" + recordPath + "'");
        }
    }
    LoadGameRecords(platform::AssetDir());
    const int maxDays = Autoplayer::MaxDays();
    if (options.days > maxDays) {
        throw UsageError(
            "--days runs from 1 to " + std::to_string(maxDays) + ": past that the game clock no longer keeps time");
    }
    SimRecords records(recordsOptions);
    SessionSetup setup;
    setup.records = records.Progress();
    setup.services = records.Services();
    ScenarioRunner runner(std::cout, setup);
    if (record.is_open()) {
        runner.SetRecord(&record);
    }
    Autoplayer player(runner);
    player.Play(options);
    records.Finish();
    std::cout << player.Result().dump(2) << '\n';
    if (record.is_open()) {
        // Closing flushes the last buffered part, so only the test after it tells whether the
        // whole record was written.
        record.close();
        if (!record) {
            std::cerr << "drovenne-sim: could not finish writing the record to '" << recordPath << "'\n";
            return 1;
        }
    }
    return 0;
}

} // namespace drovenne::sim
