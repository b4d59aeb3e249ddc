/*
 * Converts the progress record to and from JSON by handing each part to its own class. Loading
 * takes two steps: FromJson fills the parts, then Init builds the lookups.
 */
#include "progress/CloudData.h"

#include "progress/RecordJson.h"

namespace drovenne {

void CloudData::Init()
{
    playerLevelDataBucket.ProcessPlayerLevelData();
    playerAchievementDataBucket.ProcessPlayerAchievementData();
}

nlohmann::ordered_json CloudData::ToJson() const
{
    // FromJson looks up these same names; renaming one only here would make its part load as
    // defaults.
    return {{"playerLevelDataBucket", playerLevelDataBucket.ToJson()},
        {"playerAchievementDataBucket", playerAchievementDataBucket.ToJson()},
        {"playerOverall", playerOverall.ToJson()}, {"isTutorialCompleted", isTutorialCompleted}};
}

CloudData CloudData::FromJson(const nlohmann::json& json)
{
    record_json::RequireObject(json, "cloudData");
    CloudData data;
    // An absent part is skipped, so it keeps its default-constructed state.
    if (const auto it = json.find("playerLevelDataBucket"); it != json.end()) {
        data.playerLevelDataBucket = PlayerLevelDataBucket::FromJson(*it);
    }
    if (const auto it = json.find("playerAchievementDataBucket"); it != json.end()) {
        data.playerAchievementDataBucket = PlayerAchievementDataBucket::FromJson(*it);
    }
    if (const auto it = json.find("playerOverall"); it != json.end()) {
        data.playerOverall = PlayerOverallData::FromJson(*it);
    }
    record_json::Read(json, "isTutorialCompleted", data.isTutorialCompleted);
    return data;
}

} // namespace drovenne
