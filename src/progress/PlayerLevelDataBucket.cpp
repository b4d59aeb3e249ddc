/*
 * Keeps level records in a list that owns them, with a map of raw pointers into that list for
 * lookup by level. AddNewLevelContainer updates both, but FromJson fills only the list.
 * PlayerLevelData can't be copied or moved, so the list holds pointers, and the records keep their
 * addresses while it grows.
 */
#include "progress/PlayerLevelDataBucket.h"

#include "progress/RecordJson.h"

#include <algorithm>

namespace drovenne {

PlayerLevelData* PlayerLevelDataBucket::GetPlayerLevelData(LevelId levelId) const
{
    const auto it = playerLevelDataDict.find(levelId);
    return it != playerLevelDataDict.end() ? it->second : nullptr;
}

// Doesn't check for an existing entry; callers look the level up first, or the list would hold the
// level twice.
PlayerLevelData& PlayerLevelDataBucket::AddNewLevelContainer(LevelId levelId)
{
    PlayerLevelData& entry = *playerLevelData.emplace_back(std::make_unique<PlayerLevelData>(levelId));
    playerLevelDataDict[levelId] = &entry;
    return entry;
}

std::vector<LevelId> PlayerLevelDataBucket::GetPlayerLevelDataKeys() const
{
    std::vector<LevelId> keys;
    for (const auto& [levelId, entry] : playerLevelDataDict) {
        keys.push_back(levelId);
    }
    return keys;
}

void PlayerLevelDataBucket::ProcessPlayerLevelData()
{
    // The map is rebuilt from nothing, so it points only to entries now in the list.
    playerLevelDataDict.clear();
    for (const auto& entry : playerLevelData) {
        playerLevelDataDict.emplace(entry->LEVEL_ID(), entry.get());
    }
}

nlohmann::ordered_json PlayerLevelDataBucket::ToJson() const
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& entry : playerLevelData) {
        list.push_back(entry->ToJson());
    }
    return {{"playerLevelData", std::move(list)}};
}

PlayerLevelDataBucket PlayerLevelDataBucket::FromJson(const nlohmann::json& json)
{
    record_json::RequireObject(json, "playerLevelDataBucket");
    PlayerLevelDataBucket bucket;
    const auto list = json.find("playerLevelData");
    if (list == json.end()) {
        return bucket;
    }
    if (!list->is_array()) {
        throw RecordError("member \"playerLevelData\" is not a list");
    }
    for (const auto& item : *list) {
        record_json::RequireObject(item, "a level record");
        int id = 0;
        record_json::Read(item, "levelId", id);
        // A temporary record, folded into the level's entry below; its absent members stay at 0
        // and false.
        PlayerLevelData read(static_cast<LevelId>(id));
        read.ReadJson(item);
        const auto same = std::find_if(bucket.playerLevelData.begin(), bucket.playerLevelData.end(),
            [&](const auto& entry) { return entry->LEVEL_ID() == read.LEVEL_ID(); });
        PlayerLevelData& entry = same != bucket.playerLevelData.end()
            ? **same
            : *bucket.playerLevelData.emplace_back(std::make_unique<PlayerLevelData>(read.LEVEL_ID()));
        entry.SetHIGHSCORE(std::max(entry.HIGHSCORE(), read.HIGHSCORE()));
        for (int i = 0; i < 3; ++i) {
            // A flag met in either record stays met: objective 0 from one and objective 2 from the
            // other give the level two stars.
            entry.SetObjective(i, entry.Objective(i) || read.Objective(i));
        }
    }
    return bucket;
}

} // namespace drovenne
