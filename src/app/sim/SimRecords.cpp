/*
 * Separates the record options from a command's own arguments and manages the store of the
 * player's records. Without a data folder no store is opened, and the commands get null progress
 * and empty services.
 */
#include "app/sim/SimRecords.h"

#include "app/sim/SimCommands.h"
#include "platform/store/DataDir.h"
#include "platform/store/PlayerPrefsUtil.h"

namespace drovenne::sim {

RecordsOptions TakeRecordsOptions(std::vector<std::string>& args)
{
    RecordsOptions options;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg != "--data-dir" && arg != "--cloud-dir") {
            // Other arguments keep their order: --level Paris --data-dir d --seed 3 leaves --level
            // Paris --seed 3.
            rest.push_back(arg);
            continue;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            throw UsageError(arg + " needs a folder");
        }
        (arg == "--data-dir" ? options.dataDir : options.cloudDir) = args[++i];
    }
    if (options.cloudDir && !options.dataDir) {
        throw UsageError("--cloud-dir goes with --data-dir");
    }
    // Replaced only after the loop, which reads args by reference.
    args = std::move(rest);
    return options;
}

SimRecords::SimRecords(const RecordsOptions& options)
{
    if (!options.dataDir) {
        return;
    }
    // The store must be open before KeptRecords is built on it.
    platform::PlayerPrefsUtil::Open(platform::DataDir(options.dataDir));
    kept.emplace(platform::PlayerPrefsUtil::Store(), platform::DesktopGamesService::ChooseCloudDir(options.cloudDir));
}

SimRecords::~SimRecords()
{
    if (kept) {
        // KeptRecords goes first because it was built on the store that Close shuts. Without a
        // data folder this object opened no store, so it closes none.
        kept.reset();
        platform::PlayerPrefsUtil::Close();
    }
}

void SimRecords::Finish()
{
    if (kept) {
        kept->FinishPending();
    }
}

} // namespace drovenne::sim
