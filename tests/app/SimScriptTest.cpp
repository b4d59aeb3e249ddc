// drovenne-sim script and autoplay, run as a player or a tool would run them.

#include "app/CommandOutput.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Result = CommandOutput;

// Runs drovenne-sim with the arguments; standard error joins standard output.
Result RunSim(const std::string& arguments)
{
    // With the streams joined, a test can look for errors and dumps in one text. A test that
    // parses the output as JSON therefore also relies on nothing being logged.
    const std::string command = std::string(DROVENNE_TEST_BIN_DIR) + "/drovenne-sim " + arguments + " 2>&1";
    return RunCommandOutput(command);
}

std::filesystem::path WriteScript(const std::string& name, const std::string& text)
{
    // The folder is shared by the tests of this process, so each script needs a name of its own; a
    // repeated name overwrites the earlier file.
    const std::filesystem::path path = testsupport::ProcessTempDir() / name;
    std::ofstream(path) << text;
    return path;
}

TEST(SimScript, ABadLineStopsTheScriptWithExitTwoNamingTheLine)
{
    const auto path = WriteScript("drovenne-bad-script.jsonl",
        "{\"cmd\":\"start\",\"level\":\"Paris\",\"seed\":1}\n\n{\"cmd\":\"advance\",\"seconds\":\"soon\"}\n"
        "{\"cmd\":\"dump\"}\n");
    const Result result = RunSim("script " + path.string());
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.out.find("line 3: seconds must be a number"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("\"stations\""), std::string::npos) << "nothing after the bad line runs";
}

TEST(SimScript, ATutorialGameDumpsItsLessonAndPopup)
{
    const auto path = WriteScript("drovenne-tutorial-script.jsonl",
        "{\"cmd\":\"start\",\"level\":\"DrovenneHQ\",\"seed\":1,\"tutorial\":true}\n"
        "{\"cmd\":\"advance\",\"seconds\":3}\n{\"cmd\":\"dump\"}\n");
    const Result result = RunSim("script " + path.string());
    ASSERT_EQ(result.exitCode, 0) << result.out;
    // parse accepts one JSON value and nothing after it, so the script has a single dump. The exit
    // code is asserted first so that an error message isn't parsed as JSON.
    const nlohmann::json tutorial = nlohmann::json::parse(result.out)["tutorial"];
    EXPECT_EQ(tutorial["state"], "Warehouse");
    EXPECT_EQ(tutorial["popup"], "TUT_WAREHOUSE");
}

// The game clock is a float: past 262144 game seconds (8738 days) a frame
// moves it by nearly two frames' worth, and soon not at all.
TEST(SimScript, LengthsBeyondWhatTheGameClockKeepsAreUsageErrors)
{
    struct Case {
        const char* arguments;
        const char* named;
    };
    // From 262144 (2^18) on, neighbouring floats are 1/32 s apart, so a frame of 1/60 s would be
    // rounded up to almost twice its length. At 30 seconds a day that gives 262144 / 30 = 8738
    // whole days. A timescale of 2 uses the clock up twice as fast, leaving 131072 seconds, and
    // the last two cases show that the order of the options doesn't matter.
    const Case cases[] = {
        {"autoplay --level Paris --days 8739", "8738"},
        {"autoplay --level Paris --days 17000", "8738"},
        {"run --level Paris --seconds 262145", "262144"},
        {"run --level Paris --timescale 2 --seconds 131073", "131072"},
        {"run --level Paris --seconds 131073 --timescale 2", "131072"},
    };
    for (const Case& c : cases) {
        const Result result = RunSim(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.arguments << ": " << result.out;
        EXPECT_NE(result.out.find(c.named), std::string::npos) << c.arguments << ": " << result.out;
    }
}

TEST(SimScript, ARefusalIsOneLineAndTheScriptGoesOnUnlessStrict)
{
    const std::string rest = "{\"cmd\":\"upgrade\",\"type\":\"Storage\"}\n{\"cmd\":\"dump\"}\n";
    const auto lenient =
        WriteScript("drovenne-refused.jsonl", "{\"cmd\":\"start\",\"level\":\"Paris\",\"seed\":1}\n" + rest);
    const Result goesOn = RunSim("script " + lenient.string());
    EXPECT_EQ(goesOn.exitCode, 0) << goesOn.out;
    EXPECT_NE(goesOn.out.find("script line 2: upgrade refused: nothing selected\n"), std::string::npos) << goesOn.out;
    EXPECT_NE(goesOn.out.find("\"stations\""), std::string::npos) << "the dump after it runs";

    const auto strict = WriteScript(
        "drovenne-refused-strict.jsonl", "{\"cmd\":\"start\",\"level\":\"Paris\",\"seed\":1,\"strict\":true}\n" + rest);
    const Result stops = RunSim("script " + strict.string());
    // Under strict the same refusal ends the script like a malformed line does, with exit 2.
    EXPECT_EQ(stops.exitCode, 2);
    EXPECT_NE(stops.out.find("line 2: upgrade refused: nothing selected"), std::string::npos) << stops.out;
    EXPECT_EQ(stops.out.find("\"stations\""), std::string::npos) << "nothing after the refusal runs";
}

TEST(SimScript, AutoplayRecordReplaysByteForByte)
{
    const auto record = testsupport::ProcessTempDir() / "autoplay-record.jsonl";
    const Result played = RunSim("autoplay --level Tokyo --seed 4 --days 2 --record " + record.string());
    ASSERT_EQ(played.exitCode, 0) << played.out;
    EXPECT_NE(played.out.find("\"parcelsCreated\""), std::string::npos);

    // Appending keeps the recorded commands, and the dump gives the replays a game state to print.
    std::ofstream(record, std::ios::app) << "{\"cmd\":\"dump\"}\n";
    const Result first = RunSim("script " + record.string());
    // The dash makes the tool read the script from standard input, so both ways of passing a
    // script are compared.
    const Result second = RunSim("script - < " + record.string());
    ASSERT_EQ(first.exitCode, 0) << first.out;
    // Two empty outputs would also be equal, so this has to hold before the comparison means
    // anything.
    EXPECT_FALSE(first.out.empty());
    EXPECT_EQ(first.out, second.out);
}

} // namespace
