// The same script played by the headless tool and by the game in its window
// (offscreen) ends in the same game: presentation changes nothing.

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

const std::filesystem::path BinDir = DROVENNE_TEST_BIN_DIR;
// Taken relative to the asset folder, so the recorded games are found whatever folder the test is
// started from.
const std::filesystem::path Screens = std::filesystem::path(DROVENNE_TEST_ASSET_DIR) / ".." / "tools" / "screens";

// A file that is missing or empty reads as the empty string; no error is raised.
std::string Read(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs both programs on scripts in one temporary folder per test and hands back their dumps as
// text, so a test can compare them directly.
class WindowMatchesSim : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The two programs may not have been built along with the tests. Skipping in SetUp also
        // keeps the test body from running.
        if (!std::filesystem::exists(BinDir / "drovenne") || !std::filesystem::exists(BinDir / "drovenne-sim")) {
            GTEST_SKIP() << "build drovenne and drovenne-sim to run this test";
        }
    }

    std::filesystem::path Temp(const std::string& name) const { return folder / name; }

    // Runs the command; its standard output lands in `out`, standard error in `err`.
    int RunCommand(const std::string& command, std::string& out, std::string& err) const
    {
        // Every run reuses these two files, so they are read back before the next command
        // overwrites them.
        const auto outFile = Temp("out.txt");
        const auto errFile = Temp("err.txt");
        const int status = std::system((command + " >'" + outFile.string() + "' 2>'" + errFile.string() + "'").c_str());
        out = Read(outFile);
        err = Read(errFile);
        // A process ended by a signal has no exit code and yields -1, which the callers' check
        // against 0 reports as a failure.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The window plays the script offscreen, writes its dumps to a file and
    // quits after one frame; returns what it dumped.
    std::string PlayInWindow(const std::filesystem::path& script, const std::string& options = "")
    {
        const auto dump = Temp("window.dump");
        // A test can play several scripts in the same folder. Without this, a run that wrote no
        // dump would pass off the previous run's dump as its own.
        std::filesystem::remove(dump);
        std::string out;
        std::string err;
        // The data folder lies in the temporary folder, so the run leaves the player's own records
        // alone. It is kept between runs of the same test.
        const std::string command = "SDL_VIDEODRIVER=offscreen '" + (BinDir / "drovenne").string() + "' --script '" +
            script.string() + "' --dump '" + dump.string() + "' --screenshot '" + Temp("window.png").string() +
            "' --data-dir '" + Temp("data").string() + "' " + options;
        EXPECT_EQ(RunCommand(command, out, err), 0) << err;
        return Read(dump);
    }

    // The headless tool prints its dumps on standard output, so that is already the text to
    // compare with the window's dump file.
    std::string PlayHeadless(const std::filesystem::path& script)
    {
        std::string out;
        std::string err;
        EXPECT_EQ(
            RunCommand("'" + (BinDir / "drovenne-sim").string() + "' script '" + script.string() + "'", out, err), 0)
            << err;
        return out;
    }

    testsupport::TempDir folder;
};

TEST_F(WindowMatchesSim, RecordedGamesDumpTheSameByteForByte)
{
    // Two recorded games one after the other, the first also fast-forwarded
    // and paused, with dumps along the way.
    const auto script = Temp("script.jsonl");
    {
        // The enclosing block closes the stream, so the script is complete before either program
        // reads it.
        std::ofstream out(script);
        out << Read(Screens / "busy-rain.jsonl") << "{\"cmd\":\"dump\"}\n"
            << "{\"cmd\":\"timescale\",\"state\":\"FastForward\"}\n{\"cmd\":\"advance\",\"seconds\":20}\n"
            << "{\"cmd\":\"timescale\",\"state\":\"Pause\"}\n{\"cmd\":\"advance\",\"seconds\":2}\n"
            << "{\"cmd\":\"timescale\",\"state\":\"Play\"}\n{\"cmd\":\"advance\",\"seconds\":5}\n{\"cmd\":\"dump\"}\n"
            << Read(Screens / "late-game.jsonl") << "{\"cmd\":\"dump\"}\n";
    }
    const std::string headless = PlayHeadless(script);
    const std::string window = PlayInWindow(script);
    // Makes sure there is a real dump to compare, since two runs that both printed nothing would
    // match.
    ASSERT_NE(headless.find("\"stations\""), std::string::npos) << headless;
    // The three dumps written above make three lines, so the recorded games must not print any
    // themselves.
    EXPECT_EQ(std::count(headless.begin(), headless.end(), '\n'), 3);
    // Compares by hand instead of with EXPECT_EQ, which would print both long dumps on a failure.
    EXPECT_TRUE(window == headless) << "the window's dumps differ from the headless ones";
}

TEST_F(WindowMatchesSim, TheWindowsEnvironmentStartsItsGames)
{
    const auto script = Temp("script.jsonl");
    std::ofstream(script) << "{\"cmd\":\"start\",\"level\":\"Paris\",\"seed\":1}\n{\"cmd\":\"dump\"}\n";
    // The script names no environment, so the types in the dump come from --env. "night,rain" and
    // "rain,night" give the same list: the order of the option isn't kept.
    const struct {
        const char* env;
        const char* types;
    } cases[] = {{"day", "[\"Day\"]"}, {"rain", "[\"Rain\"]"}, {"night", "[\"Night\"]"},
        {"night,rain", "[\"Night\",\"Rain\"]"}, {"rain,night", "[\"Night\",\"Rain\"]"}};
    for (const auto& c : cases) {
        const std::string dump = PlayInWindow(script, std::string("--env ") + c.env);
        EXPECT_NE(dump.find(std::string("\"CURRENT_ENV_TYPES\":") + c.types), std::string::npos)
            << c.env << ": " << dump;
    }
}

} // namespace
