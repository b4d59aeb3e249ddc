#pragma once

#include "platform/services/DesktopGamesService.h"
#include "progress/PlayerProgress.h"
#include "progress/Stowly.h"

#include <filesystem>
#include <optional>

namespace platform {
class DeviceStore;
} // namespace platform

namespace drovenne {

// The player's records kept in the device store, with their copy in the
// cloud folder's saved game when one is set: started on construction (read,
// completed, then signed in and merged as the results come). The store must
// outlive it; the level records must be loaded.
class KeptRecords {
public:
    KeptRecords(platform::DeviceStore& store, std::optional<std::filesystem::path> cloudDir);
    KeptRecords(const KeptRecords&) = delete;
    KeptRecords& operator=(const KeptRecords&) = delete;

    PlayerProgress& Progress() { return progress; }
    Stowly& Store() { return stowly; }
    const platform::DesktopGamesService& Service() const { return service; }
    // Lets the games service answer everything still asked of it (sign-in,
    // the cloud fetch and merge, commits), for leaving the game.
    void FinishPending() { stowly.FinishPending(); }

private:
    platform::DesktopGamesService service;
    Stowly stowly;
    PlayerProgress progress;
};

} // namespace drovenne
