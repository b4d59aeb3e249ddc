/*
 * Plays a script of commands through a ScenarioRunner that writes to standard output. The script
 * is opened before the game data and the records, so an unreadable file fails early. The records
 * are finished both when the script completes and when it stops on a ScenarioError.
 */
#include "app/sim/SimCommands.h"
#include "app/sim/SimRecords.h"

#include "game/GameSession.h"
#include "game/ScenarioRunner.h"
#include "platform/core/JsonText.h"
#include "platform/core/Paths.h"

#include <fstream>
#include <iostream>

namespace drovenne::sim {

int ScriptCommand(std::vector<std::string> args)
{
    const RecordsOptions recordsOptions = TakeRecordsOptions(args);
    if (args.size() != 1) {
        throw UsageError("script takes one FILE, or - for standard input");
    }
    std::ifstream file;
    if (args[0] != "-") {
        file.open(args[0]);
        if (!file) {
            throw UsageError("cannot read script '" + args[0] + "'");
        }
    }
    // With - the file stream stays unopened and the reference binds to std::cin.
    std::istream& script = args[0] == "-" ? std::cin : file;
    LoadGameRecords(platform::AssetDir());
    SimRecords records(recordsOptions);
    SessionSetup setup;
    setup.records = records.Progress();
    setup.services = records.Services();
    ScenarioRunner runner(std::cout, setup);
    try {
        runner.Run(script);
    } catch (const ScenarioError& e) {
        records.Finish();
        // Flushed before the error is written, so what the script printed comes out ahead of the
        // message.
        std::cout.flush();
        const std::string name = args[0] == "-" ? "standard input" : platform::OneLineText(args[0], 200);
        std::cerr << "drovenne-sim: script " << name << " " << e.what() << '\n';
        return 2;
    }
    records.Finish();
    return 0;
}

} // namespace drovenne::sim
