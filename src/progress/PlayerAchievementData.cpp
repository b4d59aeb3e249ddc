/*
 * Converts one achievement's progress to and from JSON; reading leaves the id alone, because the
 * constructor has already fixed it.
 */
#include "progress/PlayerAchievementData.h"

#include "progress/RecordJson.h"

namespace drovenne {

nlohmann::ordered_json PlayerAchievementData::ToJson() const
{
    return {{"achievementId", achievementId_}, {"percentage", percentage_}, {"isCompleted", isCompleted_}};
}

void PlayerAchievementData::ReadJson(const nlohmann::json& json)
{
    record_json::Read(json, "percentage", percentage_);
    record_json::Read(json, "isCompleted", isCompleted_);
}

} // namespace drovenne
