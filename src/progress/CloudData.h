#pragma once

#include "progress/PlayerAchievementDataBucket.h"
#include "progress/PlayerLevelDataBucket.h"
#include "progress/PlayerOverallData.h"

#include <nlohmann/json_fwd.hpp>

namespace drovenne {

// The player's progress, kept on the device and mirrored to the cloud: the
// per-level records, the achievements, the lifetime totals and the tutorial.
class CloudData {
public:
    PlayerLevelDataBucket& GetPlayerLevelDataBucket() { return playerLevelDataBucket; }
    const PlayerLevelDataBucket& GetPlayerLevelDataBucket() const { return playerLevelDataBucket; }
    PlayerAchievementDataBucket& GetPlayerAchievementDataBucket() { return playerAchievementDataBucket; }
    const PlayerAchievementDataBucket& GetPlayerAchievementDataBucket() const { return playerAchievementDataBucket; }
    PlayerOverallData& PlayerOverall() { return playerOverall; }
    const PlayerOverallData& PlayerOverall() const { return playerOverall; }
    void SetPlayerOverall(const PlayerOverallData& value) { playerOverall = value; }
    bool IsTutorialCompleted() const { return isTutorialCompleted; }
    void SetIsTutorialCompleted(bool value) { isTutorialCompleted = value; }

    // Builds the lookups; every record read from text needs it before use.
    void Init();

    nlohmann::ordered_json ToJson() const;
    // The lists only (call Init); absent members keep the defaults, a wrong
    // type throws RecordError.
    static CloudData FromJson(const nlohmann::json& json);

private:
    PlayerLevelDataBucket playerLevelDataBucket;
    PlayerAchievementDataBucket playerAchievementDataBucket;
    PlayerOverallData playerOverall;
    bool isTutorialCompleted = false;
};

} // namespace drovenne
