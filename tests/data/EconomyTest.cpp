/*
 * Checks the rules of the game's economy and the data around them: price series, rounding, map
 * coordinates, service keys, stars, high scores and objective texts. Calculations are static calls
 * on RuntimeData, largely held against tables of expected values. Tests that need other tuning,
 * map data or objectives hand them to RuntimeData::Init first, and since that state is shared by
 * the whole process, the fixture resets it around each test. What belongs to one player or game
 * goes through the fixture's GameContext, with FakeLevelRecords in place of stored scores.
 */
#include "data/GameContext.h"
#include "data/ILevelRecords.h"
#include "data/RuntimeData.h"
#include "kit/text/Lingly.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

using drovenne::ConnectedStationType;
using drovenne::DestinationPackageType;
using drovenne::LevelId;
using drovenne::RuntimeData;

namespace {

class Economy : public ::testing::Test {
protected:
    // Reset before as well as after, so a test neither inherits tuning from whatever ran earlier
    // in the process nor leaves its own behind.
    void SetUp() override { RuntimeData::Reset(); }
    void TearDown() override { RuntimeData::Reset(); }

    drovenne::GameContext context;
};

TEST_F(Economy, PriceSeriesAddsTermByTerm)
{
    // The price is the sum of base + i * increment for i from 0 to level. For level 2 with 1000
    // and 1000 that is 1000 + 2000 + 3000 = 6000. Levels below 0 cost the same as level 0.
    const struct {
        int level, base, increment, price;
    } cases[] = {
        {-3, 1000, 1000, 1000}, {0, 1000, 1000, 1000}, {1, 1000, 1000, 3000}, {2, 1000, 1000, 6000},
        {3, 1000, 1000, 10000}, {3, 100, 100, 1000}, {2, 1500, 1000, 7500},
        {4, 7, 3, 65}, // (4 + 1) * 7 + 3 * 4 * 5 / 2
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RuntimeData::GetValueByLevel(c.level, c.base, c.increment), c.price) << c.level << " " << c.base;
    }
}

TEST_F(Economy, HubAndCoinGeneratorPricesFollowTheTuning)
{
    // No Init has run yet, so these prices come from the built-in defaults that Reset leaves in
    // place.
    const int dc[] = {1000, 3000, 6000, 10000};
    const int coinGenerators[] = {100, 300, 600, 1000};
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(RuntimeData::GetDCPrice(n), dc[n]);
        EXPECT_EQ(RuntimeData::GetCoinGeneratorsPrice(n), coinGenerators[n]);
    }

    drovenne::GameParameters tuning;
    tuning.dcBasePrice = 200;
    tuning.dcPriceIncrement = 50;
    RuntimeData::Init(tuning, {}, {}, {});
    // The terms are 200, 200 + 50 and 200 + 2 * 50, so the new tuning gives 750.
    EXPECT_EQ(RuntimeData::GetDCPrice(2), 200 + 250 + 300);
}

TEST_F(Economy, UpgradePricesByLevelAndStationType)
{
    // Levels 0 and 1 cost the same, and from there on each step is 100 dearer than the one before:
    // a warehouse goes 500, then + 600 = 1100, + 700 = 1800, + 800 = 2600. A type outside the enum
    // is charged like a destination.
    const std::map<ConnectedStationType, std::vector<int>> prices{
        {ConnectedStationType::Warehouse, {500, 500, 1100, 1800, 2600}},
        {ConnectedStationType::DC, {400, 400, 900, 1500, 2200}},
        {ConnectedStationType::Destination, {300, 300, 700, 1200, 1800}},
        {static_cast<ConnectedStationType>(7), {300, 300, 700, 1200, 1800}},
    };
    for (const auto& [type, byLevel] : prices) {
        for (int level = 0; level <= 4; ++level) {
            EXPECT_EQ(RuntimeData::GetUpgradeValue(level, type), byLevel[static_cast<std::size_t>(level)])
                << static_cast<int>(type) << " level " << level;
        }
    }
}

drovenne::LevelConfig TwoKindLevel()
{
    // Two kinds are enough to show that buying one leaves the price of the other alone.
    drovenne::LevelConfig level;
    level.destinationPackageTypeData = {{0.0F, DestinationPackageType::House1}, {0.0F, DestinationPackageType::Cafe}};
    return level;
}

TEST_F(Economy, DestinationPriceGrowsPerKind)
{
    drovenne::MapData map;
    // The factors 1.5 and 0.8 scale the base price of 1000 but not the increment. House1 therefore
    // costs 1500, then 1500 + 2500 = 4000, then 4000 + 3500 = 7500.
    map.destinationPackageConfigs = {{"House", DestinationPackageType::House1, {}, 1.5F, {}, 0.0F},
        {"Cafe", DestinationPackageType::Cafe, {}, 0.8F, {}, 0.0F}};
    RuntimeData::Init({}, map, {}, {});
    context.SetGameplayData(TwoKindLevel());
    auto& game = context.CurrentGameplayData();

    EXPECT_EQ(context.GetDestinationPrice(DestinationPackageType::House1), 1500);
    EXPECT_EQ(context.GetDestinationPrice(DestinationPackageType::Cafe), 800);
    game.AddDestination(DestinationPackageType::House1);
    EXPECT_EQ(context.GetDestinationPrice(DestinationPackageType::House1), 4000);
    EXPECT_EQ(context.GetDestinationPrice(DestinationPackageType::Cafe), 800);
    game.AddDestination(DestinationPackageType::House1);
    EXPECT_EQ(context.GetDestinationPrice(DestinationPackageType::House1), 7500);

    // A kind of the level without a configuration is an authoring fault.
    map.destinationPackageConfigs.pop_back();
    // pop_back removed Cafe, the last entry. Init has to run again to put the shortened map in
    // place of the first one.
    RuntimeData::Init({}, map, {}, {});
    EXPECT_THROW(RuntimeData::GetDestinationPrice(DestinationPackageType::Cafe, 0), std::out_of_range);
}

TEST_F(Economy, DestinationBasePriceRoundsHalvesToEven)
{
    drovenne::MapData map;
    map.destinationPackageConfigs = {{"", DestinationPackageType::House1, {}, 1.25F, {}, 0.0F}};
    drovenne::GameParameters tuning;
    // 10 * 1.25 lies exactly between 12 and 13. Rounding halves up would give 13, so this case
    // tells the two rules apart.
    tuning.destinationBasePrice = 10; // 12.5 -> 12
    RuntimeData::Init(tuning, map, {}, {});
    context.SetGameplayData(TwoKindLevel());
    EXPECT_EQ(context.GetDestinationPrice(DestinationPackageType::House1), 12);
}

TEST_F(Economy, RoundToNearestFiveTakesHalvesToTheEvenMultiple)
{
    // The value is rounded in units of five, with halves going to the even count: 12.5 is 2.5
    // fives and becomes 2, so 10, while 17.5 is 3.5 fives and becomes 4, so 20. Negative values
    // follow the same rule, so -12.5 gives -10.
    const struct {
        float in;
        int out;
    } cases[] = {{12.0F, 10}, {13.0F, 15}, {12.5F, 10}, {17.5F, 20}, {0.0F, 0}, {2.5F, 0}, {7.5F, 10}, {20.0F, 20},
        {-12.5F, -10}};
    for (const auto& c : cases) {
        EXPECT_EQ(RuntimeData::RoundToNearestFive(c.in), c.out) << c.in;
    }
}

TEST_F(Economy, SmootherStep)
{
    EXPECT_FLOAT_EQ(RuntimeData::GetSmootherTime(0.0F), 0.0F);
    EXPECT_FLOAT_EQ(RuntimeData::GetSmootherTime(0.5F), 0.5F);
    EXPECT_FLOAT_EQ(RuntimeData::GetSmootherTime(1.0F), 1.0F);
    // Follows from 6t^5 - 15t^4 + 10t^3. At t = 0.25 the terms are 0.005859375 - 0.05859375 +
    // 0.15625 = 0.103515625.
    EXPECT_NEAR(RuntimeData::GetSmootherTime(0.25F), 0.103515625F, 1e-6F);
    float previous = 0.0F;
    for (int i = 1; i <= 100; ++i) {
        const float value = RuntimeData::GetSmootherTime(static_cast<float>(i) / 100.0F);
        // The curve has to rise strictly, even near 0 and 1 where it is almost flat, so equal
        // neighbours fail too.
        EXPECT_GT(value, previous);
        previous = value;
    }
}

TEST_F(Economy, IsometricNormalisationMapsAxesAndCorners)
{
    // In these cases the first coordinate follows z - x and the second -(x + z), both times about
    // 0.0623 for a size of 16. For (4, 0, 0) that gives -0.249 twice; for (8, 0, 8) the first
    // cancels to 0 and the second is -16 * 0.0623 = -0.997.
    const struct {
        glm::vec3 world;
        glm::vec2 normalised;
    } cases[] = {
        {{4, 0, 0}, {-0.24925F, -0.24925F}}, {{16, 0, 0}, {-0.99702F, -0.99702F}}, {{0, 0, 16}, {0.99702F, -0.99702F}},
        {{-16, 0, 0}, {0.99702F, 0.99702F}}, {{0, 0, -16}, {-0.99702F, 0.99702F}},
        {{8, 0, 8}, {0.0F, -0.99702F}}, // the middle of an edge of the diamond
    };
    for (const auto& c : cases) {
        const glm::vec2 n = RuntimeData::GetIsometricNormalisedPos(c.world, 16.0F);
        EXPECT_NEAR(n.x, c.normalised.x, 1e-4F) << c.world.x << "," << c.world.z;
        EXPECT_NEAR(n.y, c.normalised.y, 1e-4F) << c.world.x << "," << c.world.z;
    }
}

TEST_F(Economy, IsometricNormalisationRoundTrips)
{
    // The grid covers the whole square, including points outside the diamond. At (-16, -16) the
    // second coordinate is close to 2, so the round trip only works if neither function clamps to
    // the range -1 to 1.
    for (float x = -16.0F; x <= 16.0F; x += 1.75F) {
        for (float z = -16.0F; z <= 16.0F; z += 2.25F) {
            const glm::vec3 back = RuntimeData::GetPosFromIsometricNormalised(
                RuntimeData::GetIsometricNormalisedPos({x, 0.0F, z}, 16.0F), 16.0F);
            EXPECT_NEAR(back.x, x, 1e-4F);
            // The height is compared exactly because it is expected to be set to zero, while x and
            // z pass through float arithmetic and need a tolerance.
            EXPECT_EQ(back.y, 0.0F);
            EXPECT_NEAR(back.z, z, 1e-4F);
        }
    }
    const glm::vec3 origin = RuntimeData::GetPosFromIsometricNormalised({0.0F, 0.0F}, 16.0F);
    EXPECT_EQ(origin, glm::vec3(0.0F));
}

TEST_F(Economy, ServiceKeysByLevel)
{
    // These keys are matched as literal text and can't be derived from the enum:
    // LevelId::Instanbul goes with "ISTANBUL".
    const struct {
        LevelId id;
        const char* leaderboard;
        const char* achievement;
    } cases[] = {
        {LevelId::DrovenneHQ, "DROVENNE_HQ", "THE_OFFICE"},
        {LevelId::Paris, "PARIS", "CITY_OF_LIGHT"},
        {LevelId::NewYork, "NEW_YORK", "BIG_APPLE"},
        {LevelId::London, "LONDON", "OLD_SMOKE"},
        {LevelId::Tokyo, "TOKYO", "RISING_SUN"},
        {LevelId::Berlin, "BERLIN", "PAPER_CITY"},
        {LevelId::Instanbul, "ISTANBUL", "CONSTANTINOPLE"},
        {LevelId::Melbourne, "MELBOURNE", "THE_GARDEN_STATE"},
        {LevelId::Cairo, "CAIRO", "MOTHER_OF_THE_WORLD"},
        {LevelId::LosAngeles, "LOS_ANGELES", "CITY_OF_ANGELS"},
        {LevelId::Bangkok, "BANGKOK", "LAND_OF_SMILES"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RuntimeData::GetLeaderboardIdFromLevelId(c.id), c.leaderboard);
        EXPECT_EQ(RuntimeData::GetAchievementIdFromLevelId(c.id), c.achievement);
        // Leaderboard keys also have to lead back to their level, which needs each one to be
        // unique.
        EXPECT_EQ(RuntimeData::GetLevelIdFromLeaderboardId(c.leaderboard), c.id);
    }
}

// Returns the message so that type and text are checked together. A call that doesn't throw yields
// "no error" and shows up as a mismatch; an exception of another type passes through and fails the
// test.
template <typename F> std::string OutOfRangeMessage(F call)
{
    try {
        call();
    } catch (const std::out_of_range& error) {
        return error.what();
    }
    return "no error";
}

TEST_F(Economy, ServiceKeyMissesRaiseOutOfRange)
{
    // The cast makes an id that has no key. The message gives such an id as its number, here 11
    // and below -1.
    EXPECT_EQ(OutOfRangeMessage([] { RuntimeData::GetLeaderboardIdFromLevelId(static_cast<LevelId>(11)); }),
        "RuntimeData - LevelId Not present!!! - 11");
    EXPECT_EQ(OutOfRangeMessage([] { RuntimeData::GetAchievementIdFromLevelId(static_cast<LevelId>(-1)); }),
        "RuntimeData - LevelId Not present!!! - -1");
    // Lookup is case-sensitive, so "paris" doesn't find "PARIS". An achievement key such as
    // "THE_OFFICE" is no leaderboard key either.
    EXPECT_EQ(OutOfRangeMessage([] { RuntimeData::GetLevelIdFromLeaderboardId("paris"); }),
        "RuntimeData - LeaderboardId Not present!!! - paris");
    EXPECT_EQ(OutOfRangeMessage([] { RuntimeData::GetLevelIdFromLeaderboardId("THE_OFFICE"); }),
        "RuntimeData - LeaderboardId Not present!!! - THE_OFFICE");
}

TEST_F(Economy, StarsOnlyGrowAndRaiseWhenTheyDo)
{
    platform::ScopedSubscriptions subscriptions;
    std::vector<int> seen;
    // The handler reads the total instead of receiving it, so the list also shows that the total
    // is updated before the event is raised.
    subscriptions.Add(context.StarsEarnedChangeEvent, [&] { seen.push_back(context.StarsEarned()); });
    // Zero and negative amounts change nothing and raise no event, so the total can't shrink.
    context.AddToStarsEarned(0);
    context.AddToStarsEarned(-2);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(context.StarsEarned(), 0);
    context.AddToStarsEarned(2);
    context.AddToStarsEarned(1);
    EXPECT_EQ(seen, (std::vector<int>{2, 3}));
}

TEST_F(Economy, GameRecordAndFlags)
{
    EXPECT_FALSE(context.HasCurrentGameplayData());
    // Asking for the current game before one is set throws, so callers test HasCurrentGameplayData
    // first.
    EXPECT_THROW(context.CurrentGameplayData(), std::logic_error);
    EXPECT_FALSE(context.IsGameOn());
    EXPECT_FALSE(context.IsTutorial());

    drovenne::LevelConfig paris = TwoKindLevel();
    paris.levelId = LevelId::Paris;
    context.SetGameplayData(paris);
    EXPECT_EQ(context.CurrentGameplayData().CURRENT_LEVEL_ID(), LevelId::Paris);
    // The other overload takes an existing record, as for a saved game. The 77 coins must survive,
    // so the record isn't started afresh from its level.
    drovenne::GameplayData saved(paris);
    saved.SetCOINS_EARNED(77);
    context.SetGameplayData(saved);
    EXPECT_EQ(context.CurrentGameplayData().COINS_EARNED(), 77);

    context.SetIsGameOn(true);
    context.SetIsTutorial(true);
    EXPECT_TRUE(context.IsGameOn());
    EXPECT_TRUE(context.IsTutorial());
    EXPECT_EQ(RuntimeData::Red(), glm::vec4(0.99F, 0.36F, 0.47F, 1.0F));
    EXPECT_EQ(RuntimeData::Turquoise(), glm::vec4(0.42F, 0.88F, 0.84F, 1.0F));
}

// Keeps scores in a map and counts the saves, so a test can see what GameContext wrote and whether
// it saved. A level missing from the map stands for one without a record.
class FakeLevelRecords : public drovenne::ILevelRecords {
public:
    std::map<LevelId, int> highScores;
    int saves = 0;

    std::optional<int> GetHighScore(LevelId level) const override
    {
        const auto it = highScores.find(level);
        return it == highScores.end() ? std::nullopt : std::optional<int>(it->second);
    }
    bool SetHighScore(LevelId level, int value) override
    {
        const auto it = highScores.find(level);
        // Refuses a level it doesn't hold and never adds one. The returned false is how the caller
        // learns that nothing was written.
        if (it == highScores.end()) {
            return false;
        }
        it->second = value;
        return true;
    }
    void SaveProgress() override { ++saves; }
};

TEST_F(Economy, HighScoresGoThroughTheLevelRecords)
{
    platform::LogCapture log;
    EXPECT_EQ(context.GetPlayerScoreFromLeaderboardId("PARIS"), -1); // no records attached

    FakeLevelRecords records;
    records.highScores = {{LevelId::Paris, 120}};
    context.SetLevelRecords(&records);
    EXPECT_EQ(context.GetPlayerScoreFromLeaderboardId("PARIS"), 120);
    EXPECT_EQ(context.GetPlayerScoreFromLeaderboardId("TOKYO"), -1);

    // The lower score replaces 120 all the same, so a caller that wants to keep the best score has
    // to compare first.
    context.SetPlayerScoreValue("PARIS", 40); // no comparison with the old score
    EXPECT_EQ(records.highScores[LevelId::Paris], 40);
    EXPECT_EQ(records.saves, 1);
    context.SetPlayerScoreValue("TOKYO", 40);
    // Uses contains because operator[] would insert the missing level and spoil the check.
    EXPECT_FALSE(records.highScores.contains(LevelId::Tokyo));
    EXPECT_EQ(records.saves, 1);
    // A known key without a record gives -1 or is ignored silently; only an unknown key is logged,
    // as the next calls show.
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_EQ(context.GetPlayerScoreFromLeaderboardId("paris"), -1);
    context.SetPlayerScoreValue("paris", 5);
    // One line comes from the read and one from the write. GameContext turns the exception that
    // RuntimeData throws into a log line, so a wrong key doesn't stop the game.
    EXPECT_EQ(log.Count("Runtime data - level id not present for leaderboardid - "
                        "RuntimeData - LeaderboardId Not present!!! - paris"),
        2u);
    EXPECT_EQ(records.highScores[LevelId::Paris], 40);
}

TEST_F(Economy, ObjectiveTextFillsEveryPlaceholder)
{
    const auto table = testsupport::ProcessTempDir() / "objectives.json";
    // The json delimiter is needed because the text itself contains )" after "in a row", which
    // would end a plain raw string early.
    std::ofstream(table) << R"json({"key": "en", "PLAY": "zero key {n}",
        "NUMBER_OF_DAYS_OBJ": "Survive {n} days ({n} in a row)"})json";
    ASSERT_TRUE(pebblekit::Lingly::LoadTable(table));
    // The table is in memory once loaded, so the file can go before the texts are looked up.
    std::filesystem::remove(table);

    drovenne::ObjectivesData objectives;
    objectives.objectives = {{drovenne::ObjetiveType::NUMBER_OF_DAYS_OBJ, pebblekit::LinglyKeys::NUMBER_OF_DAYS_OBJ}};
    RuntimeData::Init({}, {}, {}, objectives);
    // Both {n} in the text are filled, not just the first.
    EXPECT_EQ(RuntimeData::GetObjectivesString(drovenne::ObjetiveType::NUMBER_OF_DAYS_OBJ, 12),
        "Survive 12 days (12 in a row)");
    // A type without an entry falls back to the key of value 0.
    EXPECT_EQ(RuntimeData::GetObjectivesString(drovenne::ObjetiveType::NUMBER_OF_HUBS_OBJ, 3), "zero key 3");
}

} // namespace
