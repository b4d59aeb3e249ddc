// A game saved by one drovenne-sim resumes in the next, as the window's
// game resumes at its next start.

#include "app/CommandOutput.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

// Keeps the two streams apart, because the dumps are parsed from out and a log line among them
// would break the parse.
struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Plays the script in drovenne-sim over the data folder.
Result PlayIn(const std::filesystem::path& dataDir, const std::string& script)
{
    const std::filesystem::path scriptFile = dataDir / "script.jsonl";
    const std::filesystem::path errFile = dataDir / "stderr.txt";
    std::ofstream(scriptFile) << script;
    const std::string command = std::string(DROVENNE_TEST_BIN_DIR) + "/drovenne-sim script " + scriptFile.string() +
        " --data-dir " + dataDir.string() + " 2>" + errFile.string();
    const CommandOutput output = RunCommandOutput(command);
    // RunCommandOutput captures standard output only, so standard error takes the way round
    // through errFile.
    Result result{output.exitCode, output.out, {}};
    std::ostringstream err;
    // When the file is empty, this inserts nothing and sets the failbit of err, and str() still
    // gives the empty string that is wanted.
    err << std::ifstream(errFile).rdbuf();
    result.err = err.str();
    return result;
}

// The last dump, without the tallies of what that process saw happen.
nlohmann::json LastGame(const std::string& out)
{
    std::istringstream lines(out);
    std::string line;
    std::string last;
    // Each dump is one line, so the last line is the last dump. With no output at all, last stays
    // empty and the parse below throws, which fails the test.
    while (std::getline(lines, line)) {
        last = line;
    }
    nlohmann::json dump = nlohmann::json::parse(last);
    for (const char* tally : {"created", "delivered", "lost", "vanished"}) {
        dump["parcels"].erase(tally);
    }
    return dump;
}

TEST(ResumeProcess, AGameSavedMidPlayResumesInTheNextProcessAsItWas)
{
    const testsupport::TempDir folder;
    const std::filesystem::path& dataDir = folder.Path();

    // Saves first and dumps straight after, with no time passing in between, so the dump shows the
    // game exactly as it was stored.
    const Result played = PlayIn(dataDir,
        "{\"cmd\":\"start\",\"level\":\"Paris\",\"seed\":3}\n"
        "{\"cmd\":\"place\",\"kind\":\"Destination\",\"type\":\"House2\",\"at\":[19,14]}\n{\"cmd\":\"confirm\"}\n"
        "{\"cmd\":\"place\",\"kind\":\"Destination\",\"type\":\"Cafe\",\"at\":[12,21]}\n{\"cmd\":\"confirm\"}\n"
        "{\"cmd\":\"place\",\"kind\":\"CoinGenerator\",\"at\":[28,12]}\n{\"cmd\":\"confirm\"}\n"
        "{\"cmd\":\"advance\",\"seconds\":130.3}\n{\"cmd\":\"save\"}\n{\"cmd\":\"dump\"}\n");
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const nlohmann::json atSave = LastGame(played.out);
    // The comparison is only worth something if parcels were both in storage and on their way at
    // the save, so the test stops here if either kind is absent.
    ASSERT_GT(atSave["parcels"]["stored"].get<int>(), 0);
    ASSERT_GT(atSave["parcels"]["riding"].get<int>(), 0);

    // Resumed, dumped and saved again, twice over: the save it leaves
    // resumes to the same game.
    for (int start = 1; start <= 2; ++start) {
        const Result resumed =
            PlayIn(dataDir, "{\"cmd\":\"start\",\"resume\":true}\n{\"cmd\":\"dump\"}\n{\"cmd\":\"save\"}\n");
        ASSERT_EQ(resumed.exitCode, 0) << resumed.err;
        EXPECT_EQ(LastGame(resumed.out), atSave)
            << "start " << start << "\nsaved:   " << atSave.dump() << "\nresumed: " << LastGame(resumed.out).dump();
    }
    std::filesystem::remove_all(dataDir);
}

TEST(ResumeProcess, ResumingWithNothingStoredSaysSo)
{
    const testsupport::TempDir folder;
    // The folder is new, so it holds no game. The refusal counts as a script error, with exit 2.
    const Result resumed = PlayIn(folder.Path(), "{\"cmd\":\"start\",\"resume\":true}\n");
    EXPECT_EQ(resumed.exitCode, 2);
    EXPECT_NE(resumed.err.find("no game in progress is stored"), std::string::npos) << resumed.err;
}

} // namespace
