/*
 * Checks which achievement progress reaches the social service after a game, and what the player's
 * own achievement entry then holds. A test builds in-memory records, sets up stars and lifetime
 * totals, passes one finished game to the checker, and compares the calls a recording service
 * received with the stored entry. Level records have to be loaded into the shared runtime data
 * first, because both the star helper and the game helper read level configurations from there.
 * Two kinds of achievement show up: single feats, which report nothing until passed, and running
 * totals, which report partial percentages.
 */
#include "progress/AchievementsChecker.h"

#include "ProgressFixture.h"
#include "data/GameplayData.h"
#include "kit/social/ISocial.h"
#include "kit/social/Linkly.h"
#include "kit/social/LinklyIds.h"
#include "platform/services/DesktopGamesService.h"
#include "platform/store/DeviceStore.h"
#include "progress/PlayerProgress.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace drovenne::testing {
namespace {

// Stands in for the social service and keeps progress reports in call order, so a test can check
// how often a key was sent as well as the value. Scores are dropped.
class RecordingSocial : public pebblekit::ISocial {
public:
    void ReportScore(const std::string&, int) override { }
    void ReportProgress(double progress, const std::string& achievementId) override
    {
        reports.emplace_back(achievementId, progress);
    }
    // Returns an empty list for a key that was not reported, which is how a test sees that nothing
    // was sent, not even zero progress.
    std::vector<double> ReportsOf(const std::string& key) const
    {
        std::vector<double> found;
        for (const auto& [id, progress] : reports) {
            if (id == key) {
                found.push_back(progress);
            }
        }
        return found;
    }
    std::vector<std::pair<std::string, double>> reports;
};

// The player's records in memory, signed out, with every achievement's entry.
struct Records {
    // Start comes first and FinishPending then completes the work it left waiting, so the
    // achievement entries that Entry dereferences exist before a test body runs.
    Records()
    {
        progress.Start();
        stowly.FinishPending();
    }
    // Fills the levels in configuration order, three objectives apiece: 16 stars complete five
    // levels and set one objective on the sixth. The by-value counter has to end at 0; 33 stars
    // use up eleven levels. A failed assertion leaves this helper but not the calling test.
    void EarnStars(int stars)
    {
        for (const auto& level : RuntimeData::LevelData().LevelConfigs()) {
            for (int i = 0; i < 3 && stars > 0; ++i, --stars) {
                progress.GetPlayerLevelData(level->LevelId())->SetObjective(i, true);
            }
        }
        ASSERT_EQ(stars, 0) << "more stars than the levels hold";
    }
    // The key must have an entry, since the looked-up pointer is dereferenced without a check.
    const PlayerAchievementData& Entry(const std::string& key)
    {
        return *stowly.StowlyCloud().GetPlayerAchievementDataBucket().GetPlayerAchievementData(key);
    }

    // Members are built in declaration order and later ones take earlier ones as arguments, so
    // moving a line would hand an unbuilt object to a constructor.
    platform::DeviceStore store{platform::DeviceStore::InMemory};
    platform::DesktopGamesService service;
    pebblekit::Linkly linkly{service, {}};
    Stowly stowly{store, service, linkly};
    PlayerProgress progress{stowly, linkly,
        std::vector<std::string>(pebblekit::LinklyIds::Achievements.begin(), pebblekit::LinklyIds::Achievements.end())};
    RecordingSocial social;
    AchievementsChecker checker{progress, social};
};

GameplayData Game(LevelId level, int delivered)
{
    GameplayData game(RuntimeData::LevelData().GetLevelConfig(level));
    game.SetPACKAGES_DELIVERED(delivered);
    return game;
}

class AchievementsCheckerTest : public ::testing::Test {
protected:
    void SetUp() override { LoadShippedRecords(); }
};

TEST_F(AchievementsCheckerTest, EachThresholdIsPassedOnlyWhereItShouldBe)
{
    // One finished game and the state around it. An empty reported value means that no call for
    // the key is expected.
    struct Case {
        const char* what;
        LevelId level = LevelId::DrovenneHQ;
        int delivered = 0;
        int storage = 0;
        int beforeUpgrade = 0;
        int stars = 0;
        nlohmann::json totals = nlohmann::json::object();
        const char* key = "";
        std::optional<double> reported;
    };
    // Single feats need more than their limit: 10000 parcels on Paris or storage 50 send nothing,
    // 10001 or 51 send 100. Totals count as reached on the target itself, so 31 days give 100 for
    // one key while the same 31 days give about 17.03 for the key that wants 182.
    const Case cases[] = {
        {"10000 parcels on Paris", LevelId::Paris, 10000, 0, 0, 0, {}, "CITY_OF_LIGHT", std::nullopt},
        {"10001 parcels on Paris", LevelId::Paris, 10001, 0, 0, 0, {}, "CITY_OF_LIGHT", 100.0},
        {"11000 parcels on Tokyo", LevelId::Tokyo, 11000, 0, 0, 0, {}, "RISING_SUN", std::nullopt},
        {"15001 parcels on Istanbul", LevelId::Instanbul, 15001, 0, 0, 0, {}, "CONSTANTINOPLE", 100.0},
        {"storage 50", LevelId::DrovenneHQ, 0, 50, 0, 0, {}, "HOARDER", std::nullopt},
        {"storage 51", LevelId::DrovenneHQ, 0, 51, 0, 0, {}, "HOARDER", 100.0},
        {"1000 parcels before an upgrade", LevelId::DrovenneHQ, 0, 0, 1000, 0, {}, "GREEDY", std::nullopt},
        {"16 stars", LevelId::DrovenneHQ, 0, 0, 0, 16, {}, "HIGHWAY_STAR", 16.0 / 33.0 * 100.0},
        {"33 stars", LevelId::DrovenneHQ, 0, 0, 0, 33, {}, "HIGHWAY_STAR", 100.0},
        {"30 days", LevelId::DrovenneHQ, 0, 0, 0, 0, {{"totalDays", 30}}, "LUNAR_CYCLE", 30.0 / 31.0 * 100.0},
        {"31 days", LevelId::DrovenneHQ, 0, 0, 0, 0, {{"totalDays", 31}}, "LUNAR_CYCLE", 100.0},
        {"31 days, the longer ones", LevelId::DrovenneHQ, 0, 0, 0, 0, {{"totalDays", 31}}, "SOLSTICE",
            31.0 / 182.0 * 100.0},
        {"no coins", LevelId::DrovenneHQ, 0, 0, 0, 0, {}, "RICHIE_RICH", std::nullopt},
        {"249 bridges in all", LevelId::DrovenneHQ, 0, 0, 0, 0, {{"totalBridges", 249}}, "COSMOPOLIS",
            249.0 / 250.0 * 100.0},
        {"a million coins in all", LevelId::DrovenneHQ, 0, 0, 0, 0, {{"totalCoinsEarned", 1000000}}, "MILLIONAIRE",
            100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh records for every case keep a completed entry from silencing a later one.
        Records records;
        records.EarnStars(c.stars);
        // An empty brace in the table makes a null JSON value, not the empty object of the member
        // default, so it is turned into an object before being read.
        records.stowly.StowlyCloud().SetPlayerOverall(
            PlayerOverallData::FromJson(c.totals.is_null() ? nlohmann::json::object() : c.totals));

        records.checker.CheckAchievements(Game(c.level, c.delivered), c.storage, c.beforeUpgrade);

        const std::vector<double> reports = records.social.ReportsOf(c.key);
        const PlayerAchievementData& entry = records.Entry(c.key);
        if (c.reported) {
            ASSERT_EQ(reports.size(), 1U);
            EXPECT_NEAR(reports[0], *c.reported, 1e-9);
            EXPECT_NEAR(entry.PERCENTAGE(), *c.reported, 1e-9) << "the entry keeps what was reported";
            // Exact comparison works because reached cases are written as the literal 100.0, and
            // the nearest unreached one is 99.6.
            EXPECT_EQ(entry.IS_COMPLETED(), *c.reported == 100.0);
        } else {
            EXPECT_TRUE(reports.empty()) << "not even progress";
            EXPECT_FALSE(entry.IS_COMPLETED());
            EXPECT_EQ(entry.PERCENTAGE(), 0.0);
        }
    }
}

TEST_F(AchievementsCheckerTest, AReachedTotalIsSentAfterEveryGameAndAReachedSingleOnlyOnce)
{
    Records records;
    records.EarnStars(33);
    records.checker.CheckAchievements(Game(LevelId::Paris, 10001), 51, 0);
    records.checker.CheckAchievements(Game(LevelId::Paris, 10001), 51, 0);
    EXPECT_EQ(records.social.ReportsOf("HIGHWAY_STAR"), (std::vector<double>{100.0, 100.0}));
    EXPECT_EQ(records.social.ReportsOf("HOARDER"), std::vector<double>{100.0});
    EXPECT_EQ(records.social.ReportsOf("CITY_OF_LIGHT"), std::vector<double>{100.0});
    // Every running total is checked after each game, reached or not.
    EXPECT_EQ(records.social.reports.size(), 2U + 2U * 18U);
}

} // namespace
} // namespace drovenne::testing
