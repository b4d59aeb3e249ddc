/*
 * Keeps achievement records in a list that owns them, with a map of raw pointers into that list
 * for lookup by key. Adding an entry updates both, but FromJson fills only the list. The entries
 * live on the heap, so the map's pointers stay valid while the list grows.
 */
#include "progress/PlayerAchievementDataBucket.h"

#include "progress/RecordJson.h"

#include <algorithm>

namespace drovenne {

PlayerAchievementData* PlayerAchievementDataBucket::GetPlayerAchievementData(const std::string& key) const
{
    const auto it = playerAchievementDataDict.find(key);
    return it != playerAchievementDataDict.end() ? it->second : nullptr;
}

// Look the key up first: this doesn't check for an existing entry, and a repeated key would be
// appended again and take over the lookup.
PlayerAchievementData& PlayerAchievementDataBucket::AddNewAchievementContainer(const std::string& key)
{
    PlayerAchievementData& entry = *playerAchievementData.emplace_back(std::make_unique<PlayerAchievementData>(key));
    playerAchievementDataDict[key] = &entry;
    return entry;
}

// The keys come in the map's sorted order, not in the order the entries were added.
std::vector<std::string> PlayerAchievementDataBucket::GetPlayerAchievementDataDictKeys() const
{
    std::vector<std::string> keys;
    for (const auto& [key, entry] : playerAchievementDataDict) {
        keys.push_back(key);
    }
    return keys;
}

void PlayerAchievementDataBucket::ProcessPlayerAchievementData()
{
    // Cleared first, so no pointer from an earlier fill stays behind.
    playerAchievementDataDict.clear();
    for (const auto& entry : playerAchievementData) {
        playerAchievementDataDict.emplace(entry->AchievementId(), entry.get());
    }
}

nlohmann::ordered_json PlayerAchievementDataBucket::ToJson() const
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& entry : playerAchievementData) {
        list.push_back(entry->ToJson());
    }
    return {{"playerAchievementData", std::move(list)}};
}

PlayerAchievementDataBucket PlayerAchievementDataBucket::FromJson(const nlohmann::json& json)
{
    record_json::RequireObject(json, "playerAchievementDataBucket");
    PlayerAchievementDataBucket bucket;
    const auto list = json.find("playerAchievementData");
    if (list == json.end()) {
        return bucket;
    }
    if (!list->is_array()) {
        throw RecordError("member \"playerAchievementData\" is not a list");
    }
    for (const auto& item : *list) {
        record_json::RequireObject(item, "an achievement record");
        std::string key;
        record_json::Read(item, "achievementId", key);
        // Read into a fresh record, so a member absent from this item counts as 0 or false and
        // can't lower what an earlier item with the same key gave.
        PlayerAchievementData read(key);
        read.ReadJson(item);
        const auto same = std::find_if(bucket.playerAchievementData.begin(), bucket.playerAchievementData.end(),
            [&](const auto& entry) { return entry->AchievementId() == key; });
        PlayerAchievementData& entry = same != bucket.playerAchievementData.end()
            ? **same
            : *bucket.playerAchievementData.emplace_back(std::make_unique<PlayerAchievementData>(key));
        // Two items of 40 and 75 percent for one key leave 75, whichever comes first.
        entry.SetPERCENTAGE(std::max(entry.PERCENTAGE(), read.PERCENTAGE()));
        entry.SetIS_COMPLETED(entry.IS_COMPLETED() || read.IS_COMPLETED());
    }
    return bucket;
}

} // namespace drovenne
