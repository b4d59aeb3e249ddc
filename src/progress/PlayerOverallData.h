#pragma once

#include <nlohmann/json_fwd.hpp>

namespace drovenne {

class GameplayData;

// The player's lifetime totals over every finished game.
class PlayerOverallData {
public:
    int TOTAL_GAMES() const { return totalGames; }
    int TOTAL_PACKAGES_DELIVERED() const { return totalPackagesDelivered; }
    int TOTAL_DAYS() const { return totalDays; }
    int TOTAL_COINS_EARNED() const { return totalCoinsEarned; }
    int TOTAL_TRAIN_COINS_EARNED() const { return totalTrainCoinsEarned; }
    int TOTAL_COIN_GENERATOR_COINS_EARNED() const { return totalCoinGeneratorCoinsEarned; }
    int TOTAL_STATIONS_ADDED() const { return totalStationsAdded; }
    int TOTAL_HUBS_ADDED() const { return totalHubsAdded; }
    int TOTAL_BRIDGES() const { return totalBridges; }

    // Adds one finished game; its level's record must be loaded.
    void AddGameStats(const GameplayData& gameplayData);

    nlohmann::ordered_json ToJson() const;
    // Absent members stay 0; a wrong type throws RecordError.
    static PlayerOverallData FromJson(const nlohmann::json& json);

    friend bool operator==(const PlayerOverallData&, const PlayerOverallData&) = default;

private:
    int totalGames = 0;
    int totalPackagesDelivered = 0;
    int totalDays = 0;
    int totalCoinsEarned = 0;
    int totalTrainCoinsEarned = 0;
    int totalCoinGeneratorCoinsEarned = 0;
    int totalStationsAdded = 0;
    int totalHubsAdded = 0;
    int totalBridges = 0;
};

} // namespace drovenne
