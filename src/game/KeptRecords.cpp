/*
 * Sets up a player's records around one device store: who the player is, the saved data, progress,
 * achievements and an analytics file. The constructor hands the service to linkly and both to
 * stowly, builds progress and achievements on these, and starts progress last.
 */
#include "game/KeptRecords.h"

#include "kit/analytics/FileNumbers.h"
#include "kit/social/LinklyIds.h"
#include "platform/core/Paths.h"
#include "platform/store/DeviceStore.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <random>

namespace drovenne {
namespace {

constexpr const char* kPlayerIdKey = "GAMES_SERVICE_PLAYER_ID";

std::string MachineName()
{
    std::array<char, 256> name{};
    if (::gethostname(name.data(), name.size() - 1) != 0 || name[0] == '\0') {
        return "this machine";
    }
    return name.data();
}

std::string NewPlayerId()
{
    // Only names a file; it needs to differ between machines, not be secret.
    std::random_device device;
    // Two 32-bit values of eight hex digits each, plus the terminator: 42 and 255 give
    // 0000002a000000ff.
    std::array<char, 17> id{};
    std::snprintf(id.data(), id.size(), "%08x%08x", device(), device());
    return id.data();
}

} // namespace

platform::ServicePlayer KeptRecords::LocalPlayer(platform::DeviceStore& store)
{
    std::string id = store.GetString(kPlayerIdKey);
    // The new id is stored at once, so later calls on the same store return the same player.
    if (id.empty()) {
        id = NewPlayerId();
        store.SetString(kPlayerIdKey, id);
    }
    return {id, MachineName()};
}

KeptRecords::KeptRecords(platform::DeviceStore& store, std::optional<std::filesystem::path> cloudDir)
    : service(std::move(cloudDir), LocalPlayer(store)),
      linkly(service, pebblekit::LinklyConfig::Load(platform::AssetDir() / pebblekit::LinklyConfig::resourcePath)),
      stowly(store, service, linkly),
      progress(stowly, linkly,
          std::vector<std::string>(
              pebblekit::LinklyIds::Achievements.begin(), pebblekit::LinklyIds::Achievements.end())),
      achievements(progress, linkly)
{
    // The analytics file sits beside the store's own file, which an in-memory store lacks. Consent
    // is read through this whenever the callback runs, so a later change counts.
    if (store.File() != platform::DeviceStore::InMemory) {
        numbers.Add(std::make_unique<pebblekit::FileNumbers>(
            store.File().parent_path() / "analytics.jsonl", [this] { return stowly.StowlyLocal().GDPR_ACCEPTED(); }));
    }
    progress.Start();
}

} // namespace drovenne
