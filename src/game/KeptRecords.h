#pragma once

#include "game/SessionServices.h"
#include "kit/analytics/Numbers.h"
#include "kit/social/Linkly.h"
#include "platform/services/DesktopGamesService.h"
#include "progress/AchievementsChecker.h"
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
// completed, then signed in and merged as the results come), and the games
// service and analytics the games report to. The store must outlive it; the level records
// must be loaded.
class KeptRecords {
public:
    KeptRecords(platform::DeviceStore& store, std::optional<std::filesystem::path> cloudDir);
    KeptRecords(const KeptRecords&) = delete;
    KeptRecords& operator=(const KeptRecords&) = delete;

    PlayerProgress& Progress() { return progress; }
    Stowly& Store() { return stowly; }
    const platform::DesktopGamesService& Service() const { return service; }
    pebblekit::Linkly& Social() { return linkly; }
    AchievementsChecker& Achievements() { return achievements; }
    // The game-over events; kept in the data folder with the player's consent.
    pebblekit::Numbers& Analytics() { return numbers; }
    // Everything the games report to, haptics aside.
    SessionServices Services() { return {&linkly, &achievements, &numbers, nullptr}; }
    // Delivers the games service's results; once a frame.
    void Update() { stowly.Update(); }
    // Lets the games service answer everything still asked of it (sign-in,
    // the cloud fetch and merge, commits), for leaving the game.
    void FinishPending() { stowly.FinishPending(); }

    // The games service's player of this data folder: an id made on the
    // first run and kept in the store, and the machine's name.
    static platform::ServicePlayer LocalPlayer(platform::DeviceStore& store);

private:
    platform::DesktopGamesService service;
    pebblekit::Linkly linkly;
    Stowly stowly;
    PlayerProgress progress;
    AchievementsChecker achievements;
    pebblekit::Numbers numbers;
};

} // namespace drovenne
