// Games played through drovenne-sim keep the player's records in a data
// folder, and in a cloud folder shared with other machines.

#include "app/CommandOutput.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using nlohmann::json;

struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

Result RunSim(const std::string& arguments)
{
    const auto errFile = testsupport::ProcessTempDir() / "stderr.txt";
    const std::string command =
        std::string(DROVENNE_TEST_BIN_DIR) + "/drovenne-sim " + arguments + " 2>'" + errFile.string() + "'";
    const CommandOutput output = RunCommandOutput(command);
    Result result{output.exitCode, output.out, {}};
    std::ifstream err(errFile);
    result.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return result;
}

class SimRecords : public ::testing::Test {
protected:
    std::string Dir(const std::string& name) const { return "'" + (root / name).string() + "'"; }

    json Progress(const std::string& options)
    {
        const Result result = RunSim("progress " + options);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return json::parse(result.out);
    }

    testsupport::TempDir temp;
    const std::filesystem::path& root = temp.Path();
};

// One whole game on the first level that meets its three objectives (25
// parcels, 6 destinations, day 15): the autoplayer's game ends on day 21.
constexpr const char* kWinningGame = "autoplay --level DrovenneHQ --days 40";

TEST_F(SimRecords, StarsEarnedInAGameLastAndUnlockLevelsByTheShippedThresholds)
{
    const json fresh = Progress("--data-dir " + Dir("data"));
    EXPECT_EQ(fresh.at("starsEarned"), 0);
    EXPECT_EQ(fresh.at("levels").at(0).at("isUnlocked"), true) << "the first level needs no stars";
    EXPECT_EQ(fresh.at("levels").at(1).at("isUnlocked"), false);
    EXPECT_EQ(fresh.at("mapSaveData"), nullptr);
    EXPECT_EQ(fresh.at("localData").at("music"), true);

    const Result game = RunSim(std::string(kWinningGame) + " --data-dir " + Dir("data"));
    ASSERT_EQ(game.exitCode, 0) << game.err;
    const json after = Progress("--data-dir " + Dir("data"));
    const json& hq = after.at("levels").at(0);
    EXPECT_EQ(hq.at("highScore"), json::parse(game.out).at("packagesDelivered"));
    EXPECT_EQ(hq.at("objectiveZero"), true);
    EXPECT_EQ(hq.at("objectiveOne"), true);
    EXPECT_EQ(hq.at("objectiveTwo"), true);
    EXPECT_EQ(after.at("starsEarned"), 3);
    EXPECT_EQ(after.at("playerOverall").at("totalGames"), 1);
    // Over the shipped thresholds: 3 stars open every level that needs 3 or fewer.
    for (const json& level : after.at("levels")) {
        EXPECT_EQ(level.at("isUnlocked"), level.at("starsToUnlock").get<int>() <= 3) << level.at("name");
    }
    EXPECT_EQ(after.at("levels").at(1).at("isUnlocked"), true) << "Paris needs 2";
}

TEST_F(SimRecords, TheDataFolderGoesBeforeOrAfterTheScriptFile)
{
    const auto script = root / "game.jsonl";
    std::ofstream(script)
        << "{\"cmd\":\"start\",\"level\":\"Paris\",\"seed\":1}\n{\"cmd\":\"advance\",\"seconds\":1}\n";
    const std::string file = "'" + script.string() + "'";
    EXPECT_EQ(RunSim("script --data-dir " + Dir("before") + " " + file).exitCode, 0);
    EXPECT_EQ(RunSim("script " + file + " --data-dir " + Dir("after")).exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(root / "before" / "device.sqlite"));
    EXPECT_TRUE(std::filesystem::exists(root / "after" / "device.sqlite"));
    const Result alone = RunSim("script " + file + " --cloud-dir " + Dir("cloud"));
    EXPECT_EQ(alone.exitCode, 2);
    EXPECT_NE(alone.err.find("--cloud-dir goes with --data-dir"), std::string::npos) << alone.err;
}

TEST_F(SimRecords, ASecondMachineMergesTheProgressOfTheSharedCloudFolder)
{
    const std::string cloud = " --cloud-dir " + Dir("cloud");
    // The second machine has played too, worse, and knows the level list.
    ASSERT_EQ(RunSim("run --level DrovenneHQ --seconds 1 --data-dir " + Dir("b")).exitCode, 0);
    ASSERT_EQ(Progress("--data-dir " + Dir("b")).at("starsEarned"), 0);

    const Result first = RunSim(std::string(kWinningGame) + " --data-dir " + Dir("a") + cloud);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_TRUE(std::filesystem::exists(root / "cloud" / "CLOUD_DATA.save"));

    // The merge raises the high score and sets the three flags, one star each,
    // and saves to the cloud once.
    const Result second = RunSim("progress --data-dir " + Dir("b") + cloud);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const json merged = json::parse(second.out);
    EXPECT_EQ(merged.at("levels").at(0).at("highScore"), json::parse(first.out).at("packagesDelivered"));
    EXPECT_EQ(merged.at("starsEarned"), 3);
    EXPECT_EQ(merged.at("playerOverall").at("totalGames"), 1);
    // The first machine's game reached the games service; the second has none.
    const json board = merged.at("leaderboards").at(0);
    EXPECT_EQ(board.at("key"), "DROVENNE_HQ");
    ASSERT_EQ(board.at("scores").size(), 1U) << board;
    EXPECT_EQ(board.at("scores").at(0).at("score"), json::parse(first.out).at("packagesDelivered"));
    EXPECT_EQ(Progress("--data-dir " + Dir("a")).at("leaderboards").at(0).at("scores"), nullptr)
        << "signed out, the service can't be asked";
    std::size_t saves = 0;
    for (std::size_t at = second.err.find("Saving Completed Successfully!"); at != std::string::npos;
         at = second.err.find("Saving Completed Successfully!", at + 1)) {
        ++saves;
    }
    EXPECT_EQ(saves, 1U) << second.err;

    // Kept on the second machine's device, and nothing more to merge.
    const Result again = RunSim("progress --data-dir " + Dir("b") + cloud);
    EXPECT_EQ(json::parse(again.out).at("starsEarned"), 3);
    EXPECT_EQ(again.err.find("Saving Completed Successfully!"), std::string::npos) << again.err;
}

} // namespace
