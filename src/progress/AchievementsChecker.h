#pragma once

#include "data/Enums.h"
#include "progress/IAchievementsChecker.h"

#include <string>

namespace pebblekit {
class ISocial;
} // namespace pebblekit

namespace drovenne {

class PlayerAchievementDataBucket;
class PlayerProgress;

// The running totals an achievement can count, in the order they are checked.
enum class AchievementCheckType {
    Stars = 0,
    PackagesDelivered = 1,
    Days = 2,
    CoinsEarned = 3,
    StationsAdded = 4,
    TrainCoins = 5,
    Bridges = 6,
    CoinGeneratorCoins = 7,
};

// Decides after a game over which achievements are reached or advanced,
// keeps that in the progress record's achievement entries and reports it to
// the games service. The lifetime totals and stars must already count the
// game; the save that ends the game over keeps the entries. The records and
// the service must outlive it.
class AchievementsChecker : public IAchievementsChecker {
public:
    AchievementsChecker(PlayerProgress& records, pebblekit::ISocial& social);

    void CheckAchievements(
        const GameplayData& gameplayData, int warehouseStorageCapacity, int packagesDeliveredBeforeUpgrade) override;

    // The level's achievement: more parcels than its threshold in one game.
    void CheckLevelBasedAchievements(int packagesDelivered, LevelId levelId);
    // Reached when the game's value is above the threshold; no partial progress.
    void CheckSingleAchievements(int playerValue, int completeValue, const std::string& achievementId);
    // Reached when the total is at least the threshold; progress below it.
    void CheckTotalAchievements(AchievementCheckType type);
    // Stores the entry's state and reports it (100 when complete).
    void ReportProgress(const std::string& achievementId, double progress, bool isComplete);

    // Parcels one game on the level must beat for its achievement.
    static int LevelThreshold(LevelId levelId);
    // The figure the achievement's value must beat (one game) or reach (a
    // running total); 0 for a key that is no achievement.
    static long long Threshold(const std::string& achievementId);

private:
    long long Total(AchievementCheckType type) const;
    PlayerAchievementDataBucket& Bucket() const;

    PlayerProgress& records_;
    pebblekit::ISocial& social_;
};

} // namespace drovenne
