#pragma once

#include "platform/services/SavedGame.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The online games service's saved games on a desktop: each saved game is a
// file in a cloud folder, for example one that a sync client shares between
// machines. The player is signed in while a cloud folder is configured and
// writable. Results come back as callbacks from Update(), which the main loop
// calls once a frame, so a result arrives a frame after its call at the
// earliest, as a real service's would. Writes are atomic: a second machine
// or a crash sees the old file or the new one, never half of one.
class DesktopGamesService {
public:
    using AuthenticateCallback = std::function<void(bool isSignedIn)>;
    using OpenCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
    using ReadCallback = std::function<void(SavedGameRequestStatus, const std::vector<std::uint8_t>&)>;
    using CommitCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;

    // Without a folder the player stays signed out. A folder that does not
    // exist yet is made.
    explicit DesktopGamesService(std::optional<std::filesystem::path> cloudDir = std::nullopt);

    // The cloud folder: the --cloud-dir argument when given, else
    // $DROVENNE_CLOUD_DIR, else none (empty values count as unset).
    static std::optional<std::filesystem::path> ChooseCloudDir(
        const std::optional<std::filesystem::path>& cloudDirArgument);

    const std::optional<std::filesystem::path>& CloudDir() const { return cloudDir_; }
    bool IsAuthenticated() const;
    void Authenticate(AuthenticateCallback done);

    // Opens the saved game, choosing among diverged copies (a sync client's
    // conflict files) the one with the longest play time, the newest on a tie.
    // A saved game not written yet opens empty.
    void OpenWithAutomaticConflictResolution(
        const std::string& filename, DataSource source, ConflictResolutionStrategy strategy, OpenCallback done);
    void ReadBinaryData(const SavedGameMetadata& game, ReadCallback done);
    // Replaces the saved game's bytes, keeping its description and play time.
    void CommitUpdate(const SavedGameMetadata& game, const std::vector<std::uint8_t>& data, CommitCallback done);

    // Delivers the results of calls made before this frame.
    void Update();
    bool HasPendingResults() const { return !pending_.empty(); }

private:
    void Later(std::function<void()> result) { pending_.push_back(std::move(result)); }
    std::optional<SavedGameMetadata> ChooseCopy(const std::string& filename) const;

    std::optional<std::filesystem::path> cloudDir_;
    std::deque<std::function<void()>> pending_;
};

} // namespace platform
