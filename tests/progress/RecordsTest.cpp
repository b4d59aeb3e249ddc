/*
 * Pins down how the player's local and cloud records are written to JSON, read back and updated in
 * memory. Reading turns parsed JSON into a record, filling gaps with defaults and throwing on a
 * wrong type; Init then makes the level and achievement entries available to lookups, with
 * duplicates folded. The later tests leave JSON aside and cover how a finished game is added to
 * the lifetime totals and when a setter raises its event.
 */
#include "ProgressFixture.h"
#include "data/GameplayData.h"
#include "progress/CloudData.h"
#include "progress/LocalData.h"
#include "progress/RecordJson.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace drovenne {
namespace {

using nlohmann::json;

// Compares the dumped text rather than parsed values, so a renamed, added or reordered member
// fails here. Saves already on a device depend on these names.
TEST(PlayerRecords, StoredMembersKeepTheirNamesAndOrder)
{
    LocalData local;
    EXPECT_EQ(local.ToJson().dump(),
        "{\"music\":true,\"effects\":true,\"vibrations\":true,\"weather\":false,\"nightView\":false,"
        "\"gdprAccepted\":false,\"lastRatingPopupGame\":0,\"isRatingComplete\":false,\"mapSaveData\":null}");

    CloudData cloud;
    // Setting just the middle objective shows that each flag lands under its own name.
    cloud.GetPlayerLevelDataBucket().AddNewLevelContainer(LevelId::Paris).SetOBJECTIVE_ONE(true);
    cloud.GetPlayerAchievementDataBucket().AddNewAchievementContainer("THE_OFFICE");
    EXPECT_EQ(cloud.ToJson().dump(),
        "{\"playerLevelDataBucket\":{\"playerLevelData\":[{\"levelId\":1,\"highScore\":0,\"objectiveZero\":false,"
        "\"objectiveOne\":true,\"objectiveTwo\":false}]},\"playerAchievementDataBucket\":{\"playerAchievementData\":"
        "[{\"achievementId\":\"THE_OFFICE\",\"percentage\":0.0,\"isCompleted\":false}]},\"playerOverall\":{"
        "\"totalGames\":0,\"totalPackagesDelivered\":0,\"totalDays\":0,\"totalCoinsEarned\":0,"
        "\"totalTrainCoinsEarned\":0,\"totalCoinGeneratorCoinsEarned\":0,\"totalStationsAdded\":0,"
        "\"totalHubsAdded\":0,\"totalBridges\":0},\"isTutorialCompleted\":false}");

    // Goes through text, as a real save does. Init must leave entries without duplicates
    // unchanged.
    CloudData back = CloudData::FromJson(json::parse(cloud.ToJson().dump()));
    back.Init();
    EXPECT_EQ(back.ToJson(), cloud.ToJson());
}

TEST(PlayerRecords, AbsentMembersTakeTheDefaultsAndUnknownOnesAreIgnored)
{
    // Music is given the opposite of its default, which proves that it was read; the other members
    // show what a missing one becomes.
    const auto local = LocalData::FromJson(json::parse(R"({"music":false,"fromANewerGame":7})"));
    EXPECT_FALSE(local->MUSIC());
    EXPECT_TRUE(local->EFFECTS());
    EXPECT_TRUE(local->VIBRATIONS());
    EXPECT_FALSE(local->WEATHER());
    EXPECT_FALSE(local->NIGHT_VIEW());
    EXPECT_EQ(local->LAST_RATING_POPUP_GAME(), 0);
    EXPECT_FALSE(local->MAPSAVE_DATA().has_value());

    const CloudData cloud = CloudData::FromJson(json::parse(R"({"playerOverall":{"totalGames":4}})"));
    EXPECT_EQ(cloud.PlayerOverall().TOTAL_GAMES(), 4);
    EXPECT_EQ(cloud.PlayerOverall().TOTAL_DAYS(), 0);
}

TEST(PlayerRecords, AMemberOfTheWrongTypeMakesTheRecordUnreadable)
{
    // Nothing is coerced: 2.5 is not cut to 2, and 99999999999, beyond the 32-bit limit of
    // 2147483647, is not wrapped. The last text shows that one bad value deep in a saved game
    // makes the whole local record fail.
    for (const char* text : {R"({"music":"yes"})", R"({"lastRatingPopupGame":2.5})", R"([true])",
             R"({"lastRatingPopupGame":99999999999})", R"({"mapSaveData":{"gameplayData":{"day":"one"}}})"}) {
        EXPECT_THROW(LocalData::FromJson(json::parse(text)), RecordError) << text;
    }
    EXPECT_THROW(CloudData::FromJson(json::parse(R"({"playerLevelDataBucket":{"playerLevelData":{}}})")), RecordError);
}

TEST(PlayerRecords, AReadRecordAnswersLookupsOnlyAfterInit)
{
    // The entry is parsed but can't be found until Init has run, so code that reads a record must
    // call Init before any lookup.
    CloudData cloud = CloudData::FromJson(json::parse(
        R"({"playerLevelDataBucket":{"playerLevelData":[{"levelId":3,"highScore":12}]},
            "playerAchievementDataBucket":{"playerAchievementData":[{"achievementId":"OLD_SMOKE"}]}})"));
    EXPECT_EQ(cloud.GetPlayerLevelDataBucket().GetPlayerLevelData(LevelId::London), nullptr);
    cloud.Init();
    ASSERT_NE(cloud.GetPlayerLevelDataBucket().GetPlayerLevelData(LevelId::London), nullptr);
    EXPECT_EQ(cloud.GetPlayerLevelDataBucket().GetPlayerLevelData(LevelId::London)->HIGHSCORE(), 12);
    // Same address, not an equal copy: a change made through the lookup is a change to the listed
    // entry.
    EXPECT_EQ(cloud.GetPlayerLevelDataBucket().GetPlayerLevelData(LevelId::London),
        cloud.GetPlayerLevelDataBucket().Entries().front().get());
    EXPECT_NE(cloud.GetPlayerAchievementDataBucket().GetPlayerAchievementData("OLD_SMOKE"), nullptr);
}

// Fields are merged one by one, not by picking the better entry. Scores 300 and 900 give 900,
// while objective zero comes from the first entry and objective two from the second. Likewise 80
// percent is kept from one achievement entry and the completed flag from the other.
TEST(PlayerRecords, ARepeatedLevelOrAchievementFoldsIntoOneEntryKeepingTheBest)
{
    CloudData cloud = CloudData::FromJson(json::parse(R"({
        "playerLevelDataBucket":{"playerLevelData":[
            {"levelId":1,"highScore":300,"objectiveZero":true},
            {"levelId":2,"highScore":5},
            {"levelId":1,"highScore":900,"objectiveTwo":true}]},
        "playerAchievementDataBucket":{"playerAchievementData":[
            {"achievementId":"BIG_APPLE","percentage":80.0},
            {"achievementId":"BIG_APPLE","percentage":20.0,"isCompleted":true}]}})"));
    cloud.Init();
    ASSERT_EQ(cloud.GetPlayerLevelDataBucket().Entries().size(), 2U);
    const PlayerLevelData& paris = *cloud.GetPlayerLevelDataBucket().GetPlayerLevelData(LevelId::Paris);
    EXPECT_EQ(paris.HIGHSCORE(), 900);
    EXPECT_TRUE(paris.OBJECTIVE_ZERO());
    EXPECT_FALSE(paris.OBJECTIVE_ONE());
    EXPECT_TRUE(paris.OBJECTIVE_TWO());
    ASSERT_EQ(cloud.GetPlayerAchievementDataBucket().Entries().size(), 1U);
    EXPECT_EQ(cloud.GetPlayerAchievementDataBucket().Entries().front()->PERCENTAGE(), 80.0);
    EXPECT_TRUE(cloud.GetPlayerAchievementDataBucket().Entries().front()->IS_COMPLETED());
}

TEST(PlayerRecords, AFinishedGameAddsToTheLifetimeTotals)
{
    // Must come before the level lookup, which reads the shared runtime data.
    testing::LoadShippedRecords();
    // Melbourne places one hub by itself.
    const LevelConfig& level = RuntimeData::LevelData().GetLevelConfig(LevelId::Melbourne);
    // Guards the hub sum below: 3 hubs at the end minus the 1 the level placed gives 2 added by
    // the player.
    ASSERT_EQ(level.DcLevelData().size(), 1U);
    GameplayData game(level);
    game.SetDAY(3);
    game.SetPACKAGES_DELIVERED(120);
    game.SetCURRENT_BRIDGES(2);
    game.SetCURRENT_DC(3);
    game.SetCOINS_EARNED(700);
    PlayerOverallData totals;
    totals.AddGameStats(game);
    EXPECT_EQ(totals.TOTAL_GAMES(), 1);
    EXPECT_EQ(totals.TOTAL_PACKAGES_DELIVERED(), 120);
    // Day 3 adds 2 days, as the day the game ended on is not counted. Adding the same game again
    // gives 2 + 2 = 4.
    EXPECT_EQ(totals.TOTAL_DAYS(), 2);
    EXPECT_EQ(totals.TOTAL_BRIDGES(), 2);
    EXPECT_EQ(totals.TOTAL_HUBS_ADDED(), 2);
    EXPECT_EQ(totals.TOTAL_COINS_EARNED(), 700);
    totals.AddGameStats(game);
    EXPECT_EQ(totals.TOTAL_GAMES(), 2);
    EXPECT_EQ(totals.TOTAL_DAYS(), 4);
}

TEST(PlayerRecords, SettersRaiseTheirEventEvenForTheSameValue)
{
    LocalData local;
    int raised = 0;
    // Music starts out true, so neither call below changes the value, yet both notify. Listeners
    // can't take the event as proof of a change.
    local.MusicValueChangeEvent.Subscribe([&] { ++raised; });
    local.SetMUSIC(true);
    local.SetMUSIC(true);
    EXPECT_EQ(raised, 2);
}

} // namespace
} // namespace drovenne
