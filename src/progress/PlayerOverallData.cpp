/*
 * Keeps running sums over the games played: AddGameStats adds one game's counters, and ToJson and
 * FromJson carry the sums through storage. Nothing remembers which games were counted, so a
 * finished game must be added exactly once; a second call would count it again.
 */
#include "progress/PlayerOverallData.h"

#include "data/GameplayData.h"
#include "data/RuntimeData.h"
#include "progress/RecordJson.h"

namespace drovenne {

void PlayerOverallData::AddGameStats(const GameplayData& gameplayData)
{
    // The level's record tells how many hubs the map began with: a game ending with 5 hubs on a
    // level that has 2 of its own adds 3.
    const LevelConfig& level = RuntimeData::LevelData().GetLevelConfig(gameplayData.CURRENT_LEVEL_ID());
    // PlayerProgress compares this count to choose between the device's totals and the cloud's, so
    // it has to rise with each game added.
    totalGames += 1;
    totalPackagesDelivered += gameplayData.PACKAGES_DELIVERED();
    // Days completed: a game starts on day 1.
    totalDays += gameplayData.DAY() - 1;
    totalCoinsEarned += gameplayData.COINS_EARNED();
    totalStationsAdded += gameplayData.CURRENT_DESTINATIONS();
    // Hubs the player bought, not the level's own.
    totalHubsAdded += gameplayData.CURRENT_DC() - static_cast<int>(level.DcLevelData().size());
    totalTrainCoinsEarned += gameplayData.TRAIN_COINS_EARNED();
    totalCoinGeneratorCoinsEarned += gameplayData.COIN_GENERATOR_COINS_EARNED();
    totalBridges += gameplayData.CURRENT_BRIDGES();
}

nlohmann::ordered_json PlayerOverallData::ToJson() const
{
    return {{"totalGames", totalGames}, {"totalPackagesDelivered", totalPackagesDelivered}, {"totalDays", totalDays},
        {"totalCoinsEarned", totalCoinsEarned}, {"totalTrainCoinsEarned", totalTrainCoinsEarned},
        {"totalCoinGeneratorCoinsEarned", totalCoinGeneratorCoinsEarned}, {"totalStationsAdded", totalStationsAdded},
        {"totalHubsAdded", totalHubsAdded}, {"totalBridges", totalBridges}};
}

PlayerOverallData PlayerOverallData::FromJson(const nlohmann::json& json)
{
    record_json::RequireObject(json, "playerOverall");
    PlayerOverallData data;
    // A fraction or a number outside the range of int throws too, and then the caller gets no
    // half-filled totals.
    record_json::Read(json, "totalGames", data.totalGames);
    record_json::Read(json, "totalPackagesDelivered", data.totalPackagesDelivered);
    record_json::Read(json, "totalDays", data.totalDays);
    record_json::Read(json, "totalCoinsEarned", data.totalCoinsEarned);
    record_json::Read(json, "totalTrainCoinsEarned", data.totalTrainCoinsEarned);
    record_json::Read(json, "totalCoinGeneratorCoinsEarned", data.totalCoinGeneratorCoinsEarned);
    record_json::Read(json, "totalStationsAdded", data.totalStationsAdded);
    record_json::Read(json, "totalHubsAdded", data.totalHubsAdded);
    record_json::Read(json, "totalBridges", data.totalBridges);
    return data;
}

} // namespace drovenne
