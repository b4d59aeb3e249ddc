#pragma once

#include "game/KeptRecords.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace drovenne::sim {

// Where a command keeps the player's records: none (the default) keeps them
// in memory for the one command.
struct RecordsOptions {
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> cloudDir;
};

// Takes --data-dir DIR and --cloud-dir DIR out of the arguments, wherever
// they stand; a usage error for --cloud-dir alone.
RecordsOptions TakeRecordsOptions(std::vector<std::string>& args);

// The records of a command, kept in the data folder as the window keeps
// them. The game records must be loaded first.
class SimRecords {
public:
    explicit SimRecords(const RecordsOptions& options);
    ~SimRecords();
    SimRecords(const SimRecords&) = delete;
    SimRecords& operator=(const SimRecords&) = delete;

    // Lets the games service answer what is still asked of it (sign-in, the
    // cloud fetch and merge, commits); the command's last step.
    void Finish();

    // Null without a data folder.
    PlayerProgress* Progress() { return kept ? &kept->Progress() : nullptr; }
    KeptRecords* Kept() { return kept ? &*kept : nullptr; }
    // Where the games report; nothing without a data folder.
    SessionServices Services() { return kept ? kept->Services() : SessionServices{}; }

private:
    std::optional<KeptRecords> kept;
};

} // namespace drovenne::sim
