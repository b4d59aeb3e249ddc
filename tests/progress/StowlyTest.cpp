/*
 * Exercises the saving layer against a real device database and a folder that plays the cloud. A
 * machine loads its local record, then its cloud record from the device, and, when it has a cloud
 * folder, fetches the copy there and merges it in. Restarts are played by building another machine
 * on the same directory, and a second device by writing into the cloud folder directly. Stored
 * texts go through a Caesar shift, so tests that plant or inspect one apply the same shift or its
 * negative. Listeners have to be subscribed before Start, because the events under test are raised
 * while it runs.
 */
#include "progress/Stowly.h"
#include "ProgressFixture.h"
#include "kit/save/CaesarCipher.h"
#include "kit/social/Linkly.h"
#include "platform/core/Log.h"
#include "platform/services/DesktopGamesService.h"
#include "platform/store/DeviceStore.h"
#include "progress/PlayerProgress.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>

namespace drovenne {
namespace {

using nlohmann::json;

// One machine: its device store, and the cloud folder it shares, if any.
struct Machine {
    // The comma expression creates the directory before the database in it is opened; the
    // constructor body would be too late, as members are initialised before it runs. Leaving out
    // the cloud folder gives a signed-out machine.
    explicit Machine(const std::filesystem::path& dataDir, std::optional<std::filesystem::path> cloudDir = {})
        : store((std::filesystem::create_directories(dataDir), dataDir / "device.sqlite")), service(std::move(cloudDir))
    {
    }

    // Starts the game's records and lets the games service answer.
    PlayerProgress& Start()
    {
        // Both steps are needed: Start sets the loading going, and FinishPending carries out what
        // still waits for the games service, including a cloud merge.
        progress.Start();
        stowly.FinishPending();
        return progress;
    }
    // Reads what is really in the database, not the record in memory. Shifting by the negated
    // value undoes the scrambling; a text that isn't JSON after that throws and fails the test.
    json Stored(const char* key) const
    {
        return json::parse(pebblekit::CaesarCipher(store.GetString(key), -Stowly::cipherShiftValue));
    }

    // Declaration order matters here, since the later members are constructed from the earlier
    // ones.
    platform::DeviceStore store;
    platform::DesktopGamesService service;
    pebblekit::Linkly linkly{service, {}};
    Stowly stowly{store, service, linkly};
    // Two achievement keys are enough, and they explain the 2 entries expected after a first
    // start.
    PlayerProgress progress{stowly, linkly, {"THE_OFFICE", "CITY_OF_LIGHT"}};
};

// The leading colons are required: inside this namespace a plain testing would find
// drovenne::testing, where the fixture helper lives.
class StowlyTest : public ::testing::Test {
protected:
    void SetUp() override { testing::LoadShippedRecords(); }

    // GoogleTest builds a new fixture object for each test, so tests don't share a directory,
    // while machines within one test can.
    testsupport::TempDir dir;
};

TEST_F(StowlyTest, AFirstStartWritesDefaultsThenAnEntryPerLevelAndAchievement)
{
    Machine machine(dir.Path());
    int localReady = 0;
    // Checks the order from inside the event: when the local record is announced it is already
    // stored, and the cloud record is not yet written.
    machine.stowly.StowlyLocalInitialisedEvent.Subscribe([&] {
        ++localReady;
        EXPECT_TRUE(machine.store.HasKey("LOCAL_DATA")) << "written as soon as it is made";
        EXPECT_FALSE(machine.store.HasKey("CLOUD_DATA"));
    });
    machine.Start();
    EXPECT_EQ(localReady, 1);
    const json local = machine.Stored("LOCAL_DATA").at("localData");
    EXPECT_TRUE(local.at("music"));
    EXPECT_TRUE(local.at("effects"));
    EXPECT_TRUE(local.at("vibrations"));
    const json cloud = machine.Stored("CLOUD_DATA").at("cloudData");
    // Eleven shipped levels and the two keys given to the machine each get an entry, though
    // nothing has been played.
    EXPECT_EQ(cloud.at("playerLevelDataBucket").at("playerLevelData").size(), 11U);
    EXPECT_EQ(cloud.at("playerAchievementDataBucket").at("playerAchievementData").size(), 2U);
    EXPECT_EQ(machine.progress.StarsEarned(), 0);
}

TEST_F(StowlyTest, RecordsSurviveARestartAndPlainJsonReadsLikeScrambled)
{
    {
        // The inner scope closes this machine and its database before the next one opens the same
        // file, so the later values can come only from disk.
        Machine machine(dir.Path());
        machine.Start();
        machine.stowly.StowlyLocal().SetNIGHT_VIEW(true);
        machine.stowly.SaveLocal();
        // One objective on each of two levels makes 2 stars, which meets the 2 that Paris needs
        // but not the 4 for New York.
        machine.progress.GetPlayerLevelData(LevelId::DrovenneHQ)->SetOBJECTIVE_TWO(true);
        machine.progress.GetPlayerLevelData(LevelId::Paris)->SetOBJECTIVE_ZERO(true);
        machine.progress.SaveCloud();
        // Stored text is scrambled, not plain JSON.
        EXPECT_EQ(machine.store.GetString("CLOUD_DATA").find("\"cloudData\""), std::string::npos);
    }
    {
        Machine machine(dir.Path());
        machine.Start();
        EXPECT_TRUE(machine.progress.NightView());
        EXPECT_EQ(machine.progress.StarsEarned(), 2);
        EXPECT_TRUE(machine.progress.IsUnlocked(LevelId::Paris)) << "Paris needs 2 stars";
        EXPECT_FALSE(machine.progress.IsUnlocked(LevelId::NewYork)) << "New York needs 4";
        // Replaces the stored text with unscrambled JSON behind the running machine's back. The
        // next start has to accept it and take the default for the missing effects member.
        machine.store.SetString("LOCAL_DATA", R"({"localData":{"music":false}})");
    }
    Machine machine(dir.Path());
    machine.Start();
    EXPECT_FALSE(machine.stowly.StowlyLocal().MUSIC());
    EXPECT_TRUE(machine.stowly.StowlyLocal().EFFECTS());
}

TEST_F(StowlyTest, UnreadableTextsAreKeptAsideBeforeDefaultsReplaceThem)
{
    // Two kinds of damage: the local text unscrambles properly but its JSON breaks off, while the
    // cloud text was never JSON and holds bytes outside ASCII. Both must be preserved byte for
    // byte.
    const std::string damagedLocal = pebblekit::CaesarCipher(R"({"localData":{"music":)", Stowly::cipherShiftValue);
    const std::string damagedCloud = "\x01\x02 not json at all \xff";
    {
        // Plants the texts and closes the database before the machine opens it.
        platform::DeviceStore store(dir / "device.sqlite");
        store.SetString("LOCAL_DATA", damagedLocal);
        store.SetString("CLOUD_DATA", damagedCloud);
    }
    // Capturing starts before the machine does, since the warnings are logged during loading.
    platform::LogCapture log;
    Machine machine(dir.Path());
    machine.Start();
    EXPECT_TRUE(machine.stowly.StowlyLocal().MUSIC()) << "defaults are used";
    EXPECT_EQ(machine.stowly.StowlyCloud().GetPlayerLevelDataBucket().Entries().size(), 11U);

    // Each damaged key must give exactly one warning, and that warning must name the key under
    // which the old text can be found again.
    for (const auto& [key, damaged] : {std::pair{"LOCAL_DATA", damagedLocal}, std::pair{"CLOUD_DATA", damagedCloud}}) {
        std::vector<std::string> warnings;
        for (const auto& line : log.Lines()) {
            if (line.level == platform::LogLevel::Warning &&
                line.message.find(std::string("Saved data \"") + key + "\"") != std::string::npos) {
                warnings.push_back(line.message);
            }
        }
        ASSERT_EQ(warnings.size(), 1U) << key;
        const std::string marker = "kept under \"";
        const auto at = warnings[0].find(marker);
        ASSERT_NE(at, std::string::npos) << warnings[0];
        // Cuts out the name between the marker and the next quote. With the 12-character marker at
        // 40 and the closing quote at 75, the name starts at 52 and is 75 - 40 - 12 = 23
        // characters long.
        const std::string aside =
            warnings[0].substr(at + marker.size(), warnings[0].find('"', at + marker.size()) - at - marker.size());
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The rest of the name is left open.
        EXPECT_EQ(aside.rfind(std::string(key) + ".unreadable.", 0), 0U) << aside;
        EXPECT_EQ(machine.store.GetString(aside), damaged) << "the copy holds the damaged bytes";
    }
}

// A game in progress saved on another machine, holding what this one could
// not play: refused, and its text kept aside like any unreadable save.
TEST_F(StowlyTest, ASavedGameWithNumbersOutOfBoundsIsKeptAsideNotPlayed)
{
    // A station that is acceptable by itself, so the cases using it are refused for the other
    // value they contain.
    const std::string station = R"({"stationType":0,"positionIndex":[0,10]})";
    // Most of these are valid JSON with a value out of range. 2147483647 fits an int but not the
    // allowed upgrades or hubs, and 1e39 fits a double but not a float. 1e400 is too large even
    // for a double, and the last case nests 50000 arrays, which must be refused without exhausting
    // the stack.
    const std::string cases[] = {
        R"({"mapSaveConnectedStationData":[{"stationType":0,"positionIndex":[-2147483648,10]}]})",
        R"({"mapSaveConnectedStationData":[{"stationType":0,"positionIndex":[0,10],"storageUpgrades":2147483647}]})",
        R"({"mapSaveConnectedStationData":[{"stationType":0,"positionIndex":[0,10],"packageWait":1e39}]})",
        R"({"mapSaveConnectedStationData":[{"stationType":0,"positionIndex":[0,10],"averageDelay":0}]})",
        R"({"gameplayData":{"currentDC":2147483647},"mapSaveConnectedStationData":[)" + station + "]}",
        R"({"gameplayData":{"GAME_TIME":-5},"mapSaveConnectedStationData":[)" + station + "]}",
        R"({"mapSaveConnectedStationData":[)" + station + R"(],"x":1e400})",
        R"({"mapSaveConnectedStationData":[)" + station + R"(],"x":)" + std::string(50'000, '[') +
            std::string(50'000, ']') + "}",
    };
    for (const std::string& game : cases) {
        // A directory per case, so that a text put aside earlier can't satisfy the next check.
        testsupport::TempDir machineDir;
        const std::string text =
            pebblekit::CaesarCipher(R"({"localData":{"mapSaveData":)" + game + "}}", Stowly::cipherShiftValue);
        {
            platform::DeviceStore store(machineDir / "device.sqlite");
            store.SetString("LOCAL_DATA", text);
        }
        platform::LogCapture log;
        Machine machine(machineDir.Path());
        machine.Start();
        // No saved game is left to resume. The message is cut to 120 characters because the deeply
        // nested case is over 100000 long.
        EXPECT_FALSE(machine.stowly.StowlyLocal().MAPSAVE_DATA().has_value()) << game.substr(0, 120);
        bool isKeptAside = false;
        for (const auto& line : log.Lines()) {
            // Comparing with 0 asks that the message begin with these words, not merely contain
            // them.
            isKeptAside = isKeptAside || line.message.find("Saved data \"LOCAL_DATA\" can't be read") == 0;
        }
        EXPECT_TRUE(isKeptAside) << game.substr(0, 120);
    }
}

// A cloud folder written by another machine with this progress record.
void WriteCloudCopy(const std::filesystem::path& cloudDir, const std::string& cloudJson)
{
    platform::DesktopGamesService service(cloudDir);
    const std::string text = pebblekit::CaesarCipher(cloudJson, Stowly::cipherShiftValue);
    service.CommitUpdate(platform::SavedGameMetadata{"CLOUD_DATA", "", {}, {}},
        std::vector<std::uint8_t>(text.begin(), text.end()), [](auto, const auto&) {});
    // Completes the commit before the service goes out of scope; the caller reads the written
    // file's time straight afterwards.
    service.Update();
}

TEST_F(StowlyTest, TheCloudCopyRaisesScoresSetsFlagsAndIsSavedBackOnlyWhenItChangedSomething)
{
    const auto cloudDir = dir / "cloud";
    {
        // Saves a baseline of 1200 on two levels, with no cloud folder attached. Every case starts
        // from a copy of this database, so no merge affects another.
        Machine machine(dir / "device");
        machine.Start();
        machine.progress.GetPlayerLevelData(LevelId::DrovenneHQ)->SetHIGHSCORE(1200);
        machine.progress.GetPlayerLevelData(LevelId::Paris)->SetHIGHSCORE(1200);
        machine.stowly.SaveCloudLocal();
    }
    // The merge rules, case by case: the higher score wins, so 900 against 1200 changes nothing
    // and 1500 is taken; a completed objective is added and, with no score given, leaves 1200
    // alone; totals are replaced when the cloud has more games, 3 against 0; a level id unknown
    // here, 42, is skipped. The last field tells whether the merged record is written back to the
    // cloud.
    const struct {
        const char* what;
        std::string cloud;
        int hqScore;
        int parisScore;
        int stars;
        int totalGames;
        bool isSaved;
    } cases[] = {
        {"lower scores change nothing",
            R"({"cloudData":{"playerLevelDataBucket":{"playerLevelData":[{"levelId":0,"highScore":900}]}}})", 1200,
            1200, 0, 0, false},
        {"a higher score is taken",
            R"({"cloudData":{"playerLevelDataBucket":{"playerLevelData":[{"levelId":1,"highScore":1500}]}}})", 1200,
            1500, 0, 0, true},
        {"an objective done elsewhere adds its star",
            R"({"cloudData":{"playerLevelDataBucket":{"playerLevelData":[{"levelId":1,"objectiveOne":true}]}}})", 1200,
            1200, 1, 0, true},
        {"more games played replace the totals, alone no save",
            R"({"cloudData":{"playerOverall":{"totalGames":3,"totalDays":1}}})", 1200, 1200, 0, 3, false},
        {"levels only in the cloud are ignored",
            R"({"cloudData":{"playerLevelDataBucket":{"playerLevelData":[{"levelId":42,"highScore":5}]}}})", 1200, 1200,
            0, 0, false},
    };
    for (const auto& c : cases) {
        testsupport::TempDir copy;
        std::filesystem::copy_file(dir / "device" / "device.sqlite", copy / "device.sqlite");
        std::filesystem::remove_all(cloudDir);
        WriteCloudCopy(cloudDir, c.cloud);
        // Taken after the copy is planted and before the machine starts, so a later time means
        // that the machine itself wrote the file.
        const auto before = std::filesystem::last_write_time(cloudDir / "CLOUD_DATA.save");

        platform::LogCapture log;
        Machine machine(copy.Path(), cloudDir);
        int parisEvents = 0;
        bool isMerged = false;
        // Level entries exist once the device's cloud record is ready, and the merge comes after
        // that. Subscribing at this moment counts changes made by the merge and not those from
        // loading.
        machine.stowly.StowlyLocalCloudDataInitialisedEvent.Subscribe([&] {
            machine.progress.GetPlayerLevelData(LevelId::Paris)->HighScoreChangeEvent.Subscribe([&] { ++parisEvents; });
        });
        // The pointer is null when the fetch found no copy, so its truth value tells whether there
        // was one to merge.
        machine.stowly.StowlyCloudDataInitialisedEvent.Subscribe([&](const CloudData* cloud) { isMerged = cloud; });
        machine.Start();
        EXPECT_TRUE(isMerged) << c.what;
        EXPECT_EQ(machine.progress.GetPlayerLevelData(LevelId::DrovenneHQ)->HIGHSCORE(), c.hqScore) << c.what;
        EXPECT_EQ(machine.progress.GetPlayerLevelData(LevelId::Paris)->HIGHSCORE(), c.parisScore) << c.what;
        // Merging raises the event once for a raised score and not at all when the score stays at
        // 1200, even if an objective changed.
        EXPECT_EQ(parisEvents, c.parisScore != 1200 ? 1 : 0) << c.what;
        EXPECT_EQ(machine.progress.StarsEarned(), c.stars) << c.what;
        EXPECT_EQ(machine.stowly.StowlyCloud().PlayerOverall().TOTAL_GAMES(), c.totalGames) << c.what;
        EXPECT_EQ(log.Count("Saving Completed Successfully!"), c.isSaved ? 1U : 0U) << c.what;
        EXPECT_EQ(std::filesystem::last_write_time(cloudDir / "CLOUD_DATA.save") != before, c.isSaved) << c.what;
    }
}

TEST_F(StowlyTest, WithNoSavedGameYetOrSignedOutThereIsNoMerge)
{
    const auto cloudDir = dir / "cloud";
    Machine signedIn(dir / "a", cloudDir);
    // Collects a flag for every event, so comparing with a single false also proves that the event
    // came exactly once.
    std::vector<bool> fetched;
    signedIn.stowly.StowlyCloudDataInitialisedEvent.Subscribe(
        [&](const CloudData* cloud) { fetched.push_back(cloud != nullptr); });
    signedIn.Start();
    EXPECT_EQ(fetched, std::vector<bool>{false}) << "the fetch finished with no cloud copy";
    // Loaded means that the fetch has finished, not that a copy was found.
    EXPECT_TRUE(signedIn.stowly.IsCloudDataLoaded());

    Machine signedOut(dir / "b");
    signedOut.Start();
    EXPECT_FALSE(signedOut.stowly.IsCloudDataLoaded());
    // Saving while signed out still has to write the device's own store. The final check also
    // shows that the signed-in machine made no cloud file merely by starting.
    signedOut.progress.SaveCloud();
    signedOut.stowly.FinishPending();
    EXPECT_TRUE(signedOut.store.HasKey("CLOUD_DATA"));
    EXPECT_FALSE(std::filesystem::exists(cloudDir / "CLOUD_DATA.save"));
}

} // namespace
} // namespace drovenne
