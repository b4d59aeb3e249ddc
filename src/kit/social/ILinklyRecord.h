#pragma once

#include <optional>
#include <string>

namespace pebblekit {

// An achievement as the player's progress record keeps it.
struct AchievementProgress {
    double percentage = 0.0;
    bool isCompleted = false;
};

// The player's progress record as the catch-up with the games service
// reads and mends it, by the game's keys.
class ILinklyRecord {
public:
    virtual ~ILinklyRecord() = default;
    // The level's high score; none when the key names no level or the level
    // has no record.
    virtual std::optional<long long> HighScore(const std::string& leaderboardId) const = 0;
    virtual void SetHighScore(const std::string& leaderboardId, long long score) = 0;
    // None when the record has no entry for the key.
    virtual std::optional<AchievementProgress> Achievement(const std::string& achievementId) const = 0;
    virtual void SetAchievement(const std::string& achievementId, AchievementProgress progress) = 0;
    // Saves the record on the device only.
    virtual void SaveOnDevice() = 0;
};

} // namespace pebblekit
