#pragma once

#include "platform/services/SavedGame.h"
#include "platform/services/ServicePlayerFile.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Results of the leaderboard and achievement calls.
enum class ServiceRequestStatus { Success, NotAuthorized, BadInput, InternalError };

// Who plays on this machine, as the games service knows them. The id is
// kept in the data folder, so each data folder is a player of its own; the
// name is what leaderboards show (the machine's name).
struct ServicePlayer {
    std::string id;
    std::string name;
};

// One row of a leaderboard.
struct LeaderboardEntry {
    std::string playerId;
    std::string playerName;
    long long score = 0;
    std::string date; // UTC, ISO 8601
};

// One of the local player's achievements as the service lists it.
struct AchievementEntry {
    std::string id;
    double percentCompleted = 0.0;
    bool isCompleted = false;
    std::string unlockedDate; // UTC, ISO 8601; empty while locked
};

// The online games service's saved games on a desktop: each saved game is a
// file in a cloud folder, for example one that a sync client shares between
// machines. The player is signed in while a cloud folder is configured and
// writable, until signed out. Results come back as callbacks from Update(), which the main loop
// calls once a frame, so a result arrives a frame after its call at the
// earliest, as a real service's would. Writes are atomic: a second machine
// or a crash sees the old file or the new one, never half of one.
// Leaderboards and achievements are kept per player (ServicePlayerFile), so
// players sharing the folder see each other's scores.
class DesktopGamesService {
public:
    using AuthenticateCallback = std::function<void(bool isSignedIn)>;
    using OpenCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
    using ReadCallback = std::function<void(SavedGameRequestStatus, const std::vector<std::uint8_t>&)>;
    using CommitCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
    using StatusCallback = std::function<void(ServiceRequestStatus)>;
    using PlayerScoreCallback = std::function<void(ServiceRequestStatus, std::optional<long long> score)>;
    using ScoresCallback = std::function<void(ServiceRequestStatus, const std::vector<LeaderboardEntry>&)>;
    using AchievementsCallback = std::function<void(ServiceRequestStatus, const std::vector<AchievementEntry>&)>;

    // Without a folder the player stays signed out. A folder that does not
    // exist yet is made. A player without an id plays as "local".
    explicit DesktopGamesService(
        std::optional<std::filesystem::path> cloudDir = std::nullopt, ServicePlayer player = {});

    // The cloud folder: the --cloud-dir argument when given, else
    // $DROVENNE_CLOUD_DIR, else none (empty values count as unset).
    static std::optional<std::filesystem::path> ChooseCloudDir(
        const std::optional<std::filesystem::path>& cloudDirArgument);

    const std::optional<std::filesystem::path>& CloudDir() const { return cloudDir_; }
    bool IsAuthenticated() const;
    // Signs in again after a sign-out; fails while the folder is missing or
    // can't be written.
    void Authenticate(AuthenticateCallback done);
    // Until the next Authenticate.
    void SignOut() { isSignedOut_ = true; }
    const ServicePlayer& Player() const { return player_; }

    // Opens the saved game, choosing among diverged copies (a sync client's
    // conflict files) the one with the longest play time, the newest on a tie.
    // A saved game not written yet opens empty.
    void OpenWithAutomaticConflictResolution(
        const std::string& filename, DataSource source, ConflictResolutionStrategy strategy, OpenCallback done);
    void ReadBinaryData(const SavedGameMetadata& game, ReadCallback done);
    // Replaces the saved game's bytes, keeping its description and play time.
    void CommitUpdate(const SavedGameMetadata& game, const std::vector<std::uint8_t>& data, CommitCallback done);

    // Keeps the score when it beats the local player's best on the board.
    void SubmitScore(const std::string& leaderboardId, long long score, StatusCallback done);
    // The local player's all-time best on the board; none when they have no score.
    void LoadPlayerScore(const std::string& leaderboardId, PlayerScoreCallback done);
    // Every player's best on the board, best first; equal scores by date.
    void LoadScores(const std::string& leaderboardId, ScoresCallback done);
    // Progress in percent, 0 to 100; it never goes back, and 100 unlocks.
    void SetAchievementProgress(const std::string& achievementId, double percent, StatusCallback done);
    // The achievements the local player has any progress on.
    void LoadAchievements(AchievementsCallback done);

    // Delivers the results of calls made before this frame.
    void Update();
    bool HasPendingResults() const { return !pending_.empty(); }

private:
    void Later(std::function<void()> result) { pending_.push_back(std::move(result)); }
    std::optional<SavedGameMetadata> ChooseCopy(const std::string& filename) const;
    std::filesystem::path PlayersDir() const;
    // The local player's file as kept, read on first use.
    ServicePlayerFile& Own();
    // Writes the local player's file; false after logging why not.
    bool SaveOwn();
    // The status a leaderboard or achievement call gets before it runs.
    ServiceRequestStatus Check(const std::string& id) const;

    std::optional<std::filesystem::path> cloudDir_;
    ServicePlayer player_;
    std::optional<ServicePlayerFile> own_;
    bool isSignedOut_ = false;
    std::deque<std::function<void()>> pending_;
};

} // namespace platform
