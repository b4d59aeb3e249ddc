/*
 * Converts one level's record to and from JSON. Reading writes the fields directly instead of
 * using the setters, so it raises neither change event.
 */
#include "progress/PlayerLevelData.h"

#include "progress/RecordJson.h"

namespace drovenne {

nlohmann::ordered_json PlayerLevelData::ToJson() const
{
    // The level id is stored as a number, which is the form the bucket reads back.
    return {{"levelId", static_cast<int>(levelId_)}, {"highScore", highScore_}, {"objectiveZero", objectiveZero_},
        {"objectiveOne", objectiveOne_}, {"objectiveTwo", objectiveTwo_}};
}

void PlayerLevelData::ReadJson(const nlohmann::json& json)
{
    record_json::Read(json, "highScore", highScore_);
    record_json::Read(json, "objectiveZero", objectiveZero_);
    record_json::Read(json, "objectiveOne", objectiveOne_);
    record_json::Read(json, "objectiveTwo", objectiveTwo_);
}

} // namespace drovenne
