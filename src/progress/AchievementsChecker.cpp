/*
 * Compares one finished game and the lifetime totals with fixed thresholds. CheckAchievements runs
 * the level check, then four single-game checks, then the totals type by type, and everything
 * reached or advanced ends in ReportProgress, which updates the stored entry and then tells the
 * service. Single-game values must exceed their threshold and are reported once, while totals need
 * only equal theirs, are sent again when complete and also report partial progress.
 */
#include "progress/AchievementsChecker.h"

#include "data/GameplayData.h"
#include "data/RuntimeData.h"
#include "kit/social/ISocial.h"
#include "kit/social/LinklyIds.h"
#include "platform/core/Log.h"
#include "progress/PlayerProgress.h"

#include <array>
#include <stdexcept>

namespace drovenne {
namespace {

namespace ids = pebblekit::LinklyIds;

// By LevelId value.
constexpr std::array<int, 11> kLevelThresholds{
    10000, 10000, 10000, 12000, 12000, 12000, 15000, 15000, 10000, 10000, 10000};

// Several rows may share a type, so one total can move several achievements: 60000 packages
// complete the 10000 and 50000 rows and put the 100000 row at 60 percent.
struct TotalAchievement {
    const char* key;
    AchievementCheckType type;
    long long threshold;
};

// Checked in this order: by type, then as listed.
constexpr std::array<TotalAchievement, 18> kTotalAchievements{{
    {ids::ACH_HIGHWAY_STAR, AchievementCheckType::Stars, 33},
    {ids::ACH_EBAY, AchievementCheckType::PackagesDelivered, 10000},
    {ids::ACH_ALIBABA, AchievementCheckType::PackagesDelivered, 50000},
    {ids::ACH_AMAZON, AchievementCheckType::PackagesDelivered, 100000},
    {ids::ACH_LUNAR_CYCLE, AchievementCheckType::Days, 31},
    {ids::ACH_SOLSTICE, AchievementCheckType::Days, 182},
    {ids::ACH_HAPPY_BIRTHDAY, AchievementCheckType::Days, 365},
    {ids::ACH_UNICORN, AchievementCheckType::CoinsEarned, 100000},
    {ids::ACH_MAGNATE, AchievementCheckType::CoinsEarned, 500000},
    {ids::ACH_MILLIONAIRE, AchievementCheckType::CoinsEarned, 1000000},
    {ids::ACH_TESSELWICK, AchievementCheckType::StationsAdded, 50},
    {ids::ACH_NESTLE, AchievementCheckType::StationsAdded, 100},
    {ids::ACH_WALMART, AchievementCheckType::StationsAdded, 500},
    {ids::ACH_TRAIN_DIGGER, AchievementCheckType::TrainCoins, 25000},
    {ids::ACH_COSMOPOLIS, AchievementCheckType::Bridges, 250},
    {ids::ACH_E_ZONE, AchievementCheckType::CoinGeneratorCoins, 5000},
    {ids::ACH_GREEN_PLANET, AchievementCheckType::CoinGeneratorCoins, 25000},
    {ids::ACH_ECOTOPIA, AchievementCheckType::CoinGeneratorCoins, 50000},
}};

// These four limits must be beaten, not matched: 100000 coins are not enough, 100001 are.
// Threshold reads the same constants, so the figures it gives stay in step with the checks.
constexpr int kRichieRichCoins = 100000;
constexpr int kHoarderStorage = 50;
constexpr int kGreedyParcels = 1000;
constexpr int kBuilderBridges = 10;

// Callers log and carry on, so one absent entry does not stop the remaining checks.
void LogMissing(const std::string& achievementId)
{
    platform::Log::Error("Achievement Checker - achievement id not present - " + achievementId);
}

} // namespace

AchievementsChecker::AchievementsChecker(PlayerProgress& records, pebblekit::ISocial& social)
    : records_(records), social_(social)
{
}

// Fetched on every call instead of being cached. It can hand out a mutable bucket from a const
// method because records_ is a reference.
PlayerAchievementDataBucket& AchievementsChecker::Bucket() const
{
    return records_.Store().StowlyCloud().GetPlayerAchievementDataBucket();
}

// The level's value is the index into the table, so a new level needs its own row; a value outside
// the table throws std::out_of_range.
int AchievementsChecker::LevelThreshold(LevelId levelId)
{
    return kLevelThresholds.at(static_cast<std::size_t>(levelId));
}

// Searches the level, single-game and total tables in turn and returns the first match.
long long AchievementsChecker::Threshold(const std::string& achievementId)
{
    for (std::size_t level = 0; level < kLevelThresholds.size(); ++level) {
        // Relies on ids::Achievements listing the level keys first, in LevelId order, so that key
        // and threshold share an index.
        if (achievementId == ids::Achievements.at(level)) {
            return kLevelThresholds.at(level);
        }
    }
    const std::array<std::pair<const char*, int>, 4> singles{{{ids::ACH_RICHIE_RICH, kRichieRichCoins},
        {ids::ACH_HOARDER, kHoarderStorage}, {ids::ACH_GREEDY, kGreedyParcels}, {ids::ACH_BUILDER, kBuilderBridges}}};
    for (const auto& [key, threshold] : singles) {
        if (achievementId == key) {
            return threshold;
        }
    }
    for (const TotalAchievement& achievement : kTotalAchievements) {
        if (achievementId == achievement.key) {
            return achievement.threshold;
        }
    }
    return 0;
}

void AchievementsChecker::CheckAchievements(
    const GameplayData& gameplayData, int warehouseStorageCapacity, int packagesDeliveredBeforeUpgrade)
{
    CheckLevelBasedAchievements(gameplayData.PACKAGES_DELIVERED(), gameplayData.CURRENT_LEVEL_ID());
    CheckSingleAchievements(gameplayData.COINS_EARNED(), kRichieRichCoins, ids::ACH_RICHIE_RICH);
    CheckSingleAchievements(warehouseStorageCapacity, kHoarderStorage, ids::ACH_HOARDER);
    CheckSingleAchievements(packagesDeliveredBeforeUpgrade, kGreedyParcels, ids::ACH_GREEDY);
    CheckSingleAchievements(gameplayData.CURRENT_BRIDGES(), kBuilderBridges, ids::ACH_BUILDER);
    // Needs the enum to be contiguous from 0 with CoinGeneratorCoins last; a type added after it
    // is not checked until this bound moves.
    for (int type = 0; type <= static_cast<int>(AchievementCheckType::CoinGeneratorCoins); ++type) {
        CheckTotalAchievements(static_cast<AchievementCheckType>(type));
    }
}

void AchievementsChecker::CheckLevelBasedAchievements(int packagesDelivered, LevelId levelId)
{
    std::string key;
    // A level without an achievement key is logged and skipped, which lets CheckAchievements go on
    // to the other checks.
    try {
        key = RuntimeData::GetAchievementIdFromLevelId(levelId);
    } catch (const std::out_of_range&) {
        platform::Log::Error(
            "Achievement Checker - Achievement id not present for level id - " + std::string(EnumName(levelId)));
        return;
    }
    const PlayerAchievementData* entry = Bucket().GetPlayerAchievementData(key);
    if (entry == nullptr) {
        LogMissing(key);
        return;
    }
    if (!entry->IS_COMPLETED()) {
        // For the level with value 3 the threshold is 12000: 12000 parcels do nothing, 12001
        // complete it.
        CheckSingleAchievements(packagesDelivered, LevelThreshold(levelId), key);
    }
}

void AchievementsChecker::CheckSingleAchievements(int playerValue, int completeValue, const std::string& achievementId)
{
    const PlayerAchievementData* entry = Bucket().GetPlayerAchievementData(achievementId);
    if (entry == nullptr) {
        LogMissing(achievementId);
        return;
    }
    // Below or at the threshold nothing is stored or sent, and a completed entry is not reported
    // again.
    if (playerValue > completeValue && !entry->IS_COMPLETED()) {
        ReportProgress(achievementId, 100.0, true);
    }
}

long long AchievementsChecker::Total(AchievementCheckType type) const
{
    const PlayerOverallData& overall = records_.Store().StowlyCloud().PlayerOverall();
    switch (type) {
    case AchievementCheckType::Stars:
        // Stars come from the progress object itself; the other totals are fields of the overall
        // record.
        return records_.StarsEarned();
    case AchievementCheckType::PackagesDelivered:
        return overall.TOTAL_PACKAGES_DELIVERED();
    case AchievementCheckType::Days:
        return overall.TOTAL_DAYS();
    case AchievementCheckType::CoinsEarned:
        return overall.TOTAL_COINS_EARNED();
    case AchievementCheckType::StationsAdded:
        return overall.TOTAL_STATIONS_ADDED();
    case AchievementCheckType::TrainCoins:
        return overall.TOTAL_TRAIN_COINS_EARNED();
    case AchievementCheckType::Bridges:
        return overall.TOTAL_BRIDGES();
    case AchievementCheckType::CoinGeneratorCoins:
        return overall.TOTAL_COIN_GENERATOR_COINS_EARNED();
    }
    // Reached only for a value outside the enum. The switch has no default, so compilers can warn
    // when a new type is left out.
    return 0;
}

void AchievementsChecker::CheckTotalAchievements(AchievementCheckType type)
{
    // Read once and compared with every row of this type.
    const long long total = Total(type);
    for (const TotalAchievement& achievement : kTotalAchievements) {
        if (achievement.type != type) {
            continue;
        }
        const PlayerAchievementData* entry = Bucket().GetPlayerAchievementData(achievement.key);
        if (entry == nullptr) {
            LogMissing(achievement.key);
            continue;
        }
        // Equality is enough here, so 33 stars complete a threshold of 33.
        if (total >= achievement.threshold) {
            // Sent again after every game: the service keeps it complete.
            ReportProgress(achievement.key, 100.0, true);
        } else if (!entry->IS_COMPLETED()) {
            // Converted to double first, since integer division would give 0 until completion;
            // 8000 of 10000 gives 80. A completed entry is left out of this branch because
            // ReportProgress would set it back to incomplete.
            ReportProgress(achievement.key,
                100.0 * static_cast<double>(total) / static_cast<double>(achievement.threshold), false);
        }
    }
}

// Overwrites the entry's flag in both directions, so callers must not pass false for a completed
// one. A key without an entry is neither stored nor reported, and nothing is saved here.
void AchievementsChecker::ReportProgress(const std::string& achievementId, double progress, bool isComplete)
{
    PlayerAchievementData* entry = Bucket().GetPlayerAchievementData(achievementId);
    if (entry == nullptr) {
        LogMissing(achievementId);
        return;
    }
    entry->SetIS_COMPLETED(isComplete);
    entry->SetPERCENTAGE(isComplete ? 100.0 : progress);
    social_.ReportProgress(isComplete ? 100.0 : progress, achievementId);
}

} // namespace drovenne
