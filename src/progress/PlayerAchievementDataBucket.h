#pragma once

#include "progress/PlayerAchievementData.h"

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace drovenne {

// The achievement records, in the order they were added, and their lookup by
// key.
class PlayerAchievementDataBucket {
public:
    // The entry, or nullptr before ProcessPlayerAchievementData or for a key
    // without one.
    PlayerAchievementData* GetPlayerAchievementData(const std::string& key) const;
    // A new entry (0 percent, not completed) appended and looked up.
    PlayerAchievementData& AddNewAchievementContainer(const std::string& key);
    std::vector<std::string> GetPlayerAchievementDataDictKeys() const;
    // Fills the lookup from the list.
    void ProcessPlayerAchievementData();

    const std::vector<std::unique_ptr<PlayerAchievementData>>& Entries() const { return playerAchievementData; }

    nlohmann::ordered_json ToJson() const;
    // The list only; the lookup waits for ProcessPlayerAchievementData. A key
    // that repeats is folded into its first entry, keeping the best of both.
    static PlayerAchievementDataBucket FromJson(const nlohmann::json& json);

private:
    std::vector<std::unique_ptr<PlayerAchievementData>> playerAchievementData;
    std::map<std::string, PlayerAchievementData*> playerAchievementDataDict;
};

} // namespace drovenne
