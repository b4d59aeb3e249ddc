/*
 * Keeps the progress text on the device and mirrors it to a saved game through requests that
 * answer later. Loading and saving both open the saved game first, because reading and committing
 * need the metadata that the open hands back. Each callback that uses this object first locks a
 * weak pointer to self_, and gives up when the object is gone.
 */
#include "kit/save/PlayGamesCloudSave.h"

#include "platform/core/Log.h"
#include "platform/services/DesktopGamesService.h"

namespace pebblekit {

using platform::SavedGameRequestStatus;

bool PlayGamesCloudSave::IsSignedIn() const { return service_.IsAuthenticated(); }

void PlayGamesCloudSave::LoadCloud()
{
    // Signed out, no event is raised at all, so a caller must not wait for one.
    if (!IsSignedIn()) {
        return;
    }
    service_.OpenWithAutomaticConflictResolution(key_, platform::DataSource::ReadCacheOrNetwork,
        platform::ConflictResolutionStrategy::UseLongestPlaytime,
        [weak = std::weak_ptr(self_)](SavedGameRequestStatus status, const platform::SavedGameMetadata& game) {
            const auto alive = weak.lock();
            if (!alive) {
                return;
            }
            // The shared pointer holds only the address of this object, hence the double
            // dereference; locking it does not keep the object itself alive.
            PlayGamesCloudSave& reader = **alive;
            if (status != SavedGameRequestStatus::Success) {
                reader.DataLoadedCloudEvent.Raise(std::string());
                return;
            }
            reader.service_.ReadBinaryData(
                game, [weak](SavedGameRequestStatus readStatus, const std::vector<std::uint8_t>& data) {
                    // The check is repeated because the object may be destroyed between the open
                    // and the read.
                    if (const auto later = weak.lock()) {
                        (*later)->DataLoadedCloudEvent.Raise(readStatus == SavedGameRequestStatus::Success
                                ? std::string(data.begin(), data.end())
                                : std::string());
                    }
                });
        });
}

void PlayGamesCloudSave::Save(const std::string& data, bool isCloudSave)
{
    // The device copy is written first, so it is kept whatever becomes of the cloud request.
    SaveLoad::Save(data, isCloudSave);
    if (isCloudSave && IsSignedIn()) {
        SaveToCloud(data);
    }
}

void PlayGamesCloudSave::SaveToCloud(const std::string& data)
{
    service_.OpenWithAutomaticConflictResolution(key_, platform::DataSource::ReadCacheOrNetwork,
        platform::ConflictResolutionStrategy::UseLongestPlaytime,
        [weak = std::weak_ptr(self_), data](SavedGameRequestStatus status, const platform::SavedGameMetadata& game) {
            const auto alive = weak.lock();
            if (!alive) {
                return;
            }
            if (status != SavedGameRequestStatus::Success) {
                platform::Log::Warning(std::string("Error opening Saved Game") + SavedGameRequestStatusName(status));
                return;
            }
            (*alive)->service_.CommitUpdate(game, std::vector<std::uint8_t>(data.begin(), data.end()),
                [](SavedGameRequestStatus commitStatus, const platform::SavedGameMetadata&) {
                    // This callback captures nothing, so it can still log after the store is
                    // destroyed.
                    if (commitStatus == SavedGameRequestStatus::Success) {
                        platform::Log::Warning("Saving Completed Successfully!");
                    } else {
                        platform::Log::Warning(std::string("Error Saving") + SavedGameRequestStatusName(commitStatus));
                    }
                });
        });
}

} // namespace pebblekit
