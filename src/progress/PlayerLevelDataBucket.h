#pragma once

#include "data/Enums.h"
#include "progress/PlayerLevelData.h"

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace drovenne {

// The per-level records, in the order they were added, and their lookup by
// level.
class PlayerLevelDataBucket {
public:
    // The entry, or nullptr before ProcessPlayerLevelData or for a level
    // without one.
    PlayerLevelData* GetPlayerLevelData(LevelId levelId) const;
    // A new entry (high score 0, no objectives) appended and looked up.
    PlayerLevelData& AddNewLevelContainer(LevelId levelId);
    std::vector<LevelId> GetPlayerLevelDataKeys() const;
    // Fills the lookup from the list.
    void ProcessPlayerLevelData();

    const std::vector<std::unique_ptr<PlayerLevelData>>& Entries() const { return playerLevelData; }

    nlohmann::ordered_json ToJson() const;
    // The list only; the lookup waits for ProcessPlayerLevelData. A level that
    // repeats is folded into its first entry, keeping the best of both.
    static PlayerLevelDataBucket FromJson(const nlohmann::json& json);

private:
    std::vector<std::unique_ptr<PlayerLevelData>> playerLevelData;
    std::map<LevelId, PlayerLevelData*> playerLevelDataDict;
};

} // namespace drovenne
