#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace platform {

// A player's best score on one leaderboard and when it was made.
struct ServiceScore {
    long long score = 0;
    std::string date; // UTC, ISO 8601
};

// A player's standing on one achievement.
struct ServiceAchievement {
    double percentCompleted = 0.0;
    bool isCompleted = false;
    std::string unlockedDate; // UTC, ISO 8601; empty while locked
};

// What the games service keeps of one player: one JSON file per player in
// the cloud folder's players/ folder, written only by that player's machine,
// so machines sharing the folder never write the same file.
struct ServicePlayerFile {
    std::string id;
    std::string name;
    // By the service's leaderboard and achievement ids.
    std::map<std::string, ServiceScore> scores;
    std::map<std::string, ServiceAchievement> achievements;

    std::string ToText() const;
    // None when the file is missing, too large or not such a record.
    static std::optional<ServicePlayerFile> Read(const std::filesystem::path& file);
};

} // namespace platform
