// Files players share and modders edit, made hostile: every reader refuses
// them with one line naming the file (and the line, for a script), the JSON
// path and the problem, and nothing crashes, hangs or wraps around.

#include "app/CommandOutput.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Bin(const char* name) { return std::string(DROVENNE_TEST_BIN_DIR) + "/" + name; }

// Counts newline characters, so a message only counts as one line when it ends with its newline.
int LineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

bool HasControlCharacter(const std::string& text)
{
    // The newline is let through because it ends the message. The cast matters where char is
    // signed: a UTF-8 byte such as 0xC3 would be negative there, and so below 0x20.
    return std::any_of(
        text.begin(), text.end(), [](char c) { return c != '\n' && static_cast<unsigned char>(c) < 0x20; });
}

// Deep(2) is "[[]]". The brackets balance, so the text is valid JSON and depth is the only ground
// for refusing it.
std::string Deep(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// ManyMembers(2) is {"cmd":"dump","m0":0,"m1":0}: a known command with distinct names, so the
// number of members is what gets refused.
std::string ManyMembers(int count)
{
    std::string line = "{\"cmd\":\"dump\"";
    for (int i = 0; i < count; ++i) {
        line += ",\"m" + std::to_string(i) + "\":0";
    }
    return line + "}";
}

// A script of one start and one hostile line: drovenne-sim stops with exit 2.
TEST(HostileInput, EveryBadScriptLineIsOneLineAndExitTwo)
{
    const std::string start = "{\"cmd\":\"start\",\"level\":\"Paris\",\"seed\":1}\n";
    const struct {
        std::string line;
        std::string message;
    } cases[] = {
        {Deep(50'000),
            "line 2: /0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0: nested deeper than 32"},
        {R"({"cmd":"place","kind":"DC","at":[18446744073709551606,4]})",
            "line 2: at [18446744073709551606,4] is off the map"},
        {R"({"cmd":"select","at":[9223372036854775808,0]})", "line 2: at [9223372036854775808,0] is off the map"},
        {R"({"cmd":"select","at":[-9223372036854775808,0]})", "line 2: at [-9223372036854775808,0] is off the map"},
        {R"({"cmd":"select","at":[40,-40]})", "line 2: at [40,-40] is off the map"},
        {R"({"cmd":"advance","seconds":1e400})", "line 2: /seconds: number out of range at line 1, column 32: 1e400"},
        {R"({"cmd":"act","action":"PressMap","point":[1e300,0,0]})", "line 2: point must be a map point"},
        {R"({"cmd":"press","at":[1e300,5]})", "line 2: at is a screen point"},
        {ManyMembers(100'000), "line 2: an object with more than 256 members"},
        {"{\"cmd\":\"\\u001b[2J" + std::string(1'000'000, 'x') + "\"}", "line 2: unknown command \"\\u001B[2Jxxxx"},
        {std::string(5 << 20, ' '), "line 2: longer than 4 MB"},
    };
    testsupport::TempDir dir;
    for (const auto& c : cases) {
        const fs::path script = dir / "hostile.jsonl";
        // The unnamed stream closes at the end of this statement, so the whole script is on disk
        // before the tool opens it.
        std::ofstream(script) << start << c.line << "\n{\"cmd\":\"dump\"}\n";
        // Redirections apply from left to right: standard error takes over the pipe first, then
        // standard output goes to /dev/null. The other way round, both would be thrown away.
        const CommandOutput result =
            RunCommandOutput(Bin("drovenne-sim") + " script '" + script.string() + "' 2>&1 >/dev/null");
        const std::string expected = "drovenne-sim: script " + script.string() + " " + c.message;
        EXPECT_EQ(result.exitCode, 2) << c.message;
        // rfind from position 0 can only match at the very start, so nothing may be printed before
        // the message. The substr keeps a failure report readable.
        EXPECT_EQ(result.out.rfind(expected, 0), 0u) << result.out.substr(0, 400);
        EXPECT_EQ(LineCount(result.out), 1) << c.message;
        // Some of these lines are megabytes long. The limit holds only if the message cuts what it
        // quotes, such as the command name with a million x's.
        EXPECT_LT(result.out.size(), 600u) << c.message;
        EXPECT_FALSE(HasControlCharacter(result.out)) << c.message;
    }
}

// One replacement: the first occurrence of from in file, a path relative to the asset folder,
// becomes to.
struct Edit {
    std::string file, from, to;
};

// A copy of the shipped assets with texts replaced, for one run.
class EditedAssets {
public:
    explicit EditedAssets(const std::vector<Edit>& edits)
    {
        fs::copy(DROVENNE_TEST_ASSET_DIR, dir_.Path(), fs::copy_options::recursive);
        // Each edit reads the file afresh, so a second edit of the same file builds on the first.
        for (const Edit& edit : edits) {
            std::string text = testsupport::ReadBytes(dir_ / edit.file);
            const auto at = text.find(edit.from);
            // A shipped text that has changed fails here instead of leaving the test to run on
            // unedited data. It is EXPECT because ASSERT returns from the function, which a
            // constructor doesn't allow, so the check below must keep npos away from replace,
            // which would throw.
            EXPECT_NE(at, std::string::npos) << edit.file << " holds no " << edit.from;
            if (at != std::string::npos) {
                text.replace(at, edit.from.size(), edit.to);
            }
            std::ofstream(dir_ / edit.file, std::ios::binary | std::ios::trunc) << text;
        }
    }
    // Standard error of the command run over these assets.
    CommandOutput Run(const std::string& command) const
    {
        // The assignment before the command sets the variable for that one process only. The
        // command is passed to the shell as it stands, so callers quote their own paths.
        return RunCommandOutput("DROVENNE_ASSET_DIR='" + dir_.Path().string() + "' " + command + " 2>&1 >/dev/null");
    }
    std::string File(const std::string& file) const { return (dir_ / file).string(); }

private:
    testsupport::TempDir dir_;
};

// Tuning, map data, objectives and levels stop start-up (drovenne-sim);
// models stop the window before it opens.
TEST(HostileInput, EveryBadDataOrModelFileIsOneLineNamingFileAndPath)
{
    const std::string tuning = "data/GameParameters.json";
    const std::string paris = "data/levels/01_Paris.json";
    // Has to match the shipped text character for character. The last case drops its closing
    // brace, adds a repeat and closes it again. Together with the repeat in coinGenerators.json
    // that makes 64 * 64 = 4096, over the limit of 1024, though neither count exceeds it alone.
    const std::string pine = "\"segments\": 7, \"position\": [0, 0.04, 0], \"colour\": \"pine\"}";
    const struct {
        std::vector<Edit> edits;
        std::string file; // the one the message names
        std::string message;
    } cases[] = {
        {{{tuning, "\"dcConnectionsSpeed\": 1.25", "\"dcConnectionsSpeed\": 0"}}, tuning,
            "/dcConnectionsSpeed: must be from 0.001 to 1000"},
        {{{tuning, "\"packageAcceptDelay\": 2.5", "\"packageAcceptDelay\": -1"}}, tuning,
            "/packageAcceptDelay: must be from 0.001 to 1000000"},
        {{{tuning, "\"dcPriceIncrement\": 600", "\"dcPriceIncrement\": 2147483647"}}, tuning,
            "/dcPriceIncrement: must be from 0 to 1000000"},
        {{{tuning, "\"boundarySize\": 72", "\"boundarySize\": -2147483648"}}, tuning,
            "/boundarySize: must be from 8 to 1024"},
        {{{tuning, "\"secondsPerDay\": 30", "\"secondsPerDay\": 1e400"}}, tuning,
            "/secondsPerDay: number out of range at line 5, column 24: 1e400"},
        {{{tuning, "\"boundarySize\"", "\"\\u001b[2J\""}}, tuning, "/\\u001B[2J: unknown member"},
        {{{"data/MapData.json", "\"warehouseSize\": 8", "\"warehouseSize\": 1e400"}}, "data/MapData.json",
            "/warehouseSize: number out of range at line 2, column 24: 1e400"},
        {{{"data/MapData.json", "{\"landmarkType\": \"EiffelTower\"},", ""}}, paris,
            "/landmarkLevelData/0/landmarkType: no landmarkData template for EiffelTower in MapData.json"},
        {{{"data/ObjectivesData.json", "{\"objetiveType\"", "{\"x\": -1e400, \"objetiveType\""}},
            "data/ObjectivesData.json", "/objectives/0/x: number out of range at line 3, column 16: -1e400"},
        {{{paris, "\"positionIndex\": [12, 14]", "\"positionIndex\": [-2147483648, 14]"}}, paris,
            "/dcLevelData/0/positionIndex: off the map (|x| + |y| must be at most 64)"},
        {{{paris, "\"multiplier\": 2", "\"multiplier\": 2147483647"}}, paris,
            "/costMultiplierData/0/multiplier: must be from 1 to 100"},
        {{{paris, "\"starsToUnlock\": 2", "\"starsToUnlock\": 1e400"}}, paris, "/starsToUnlock: number out of range"},
        {{{"models/components.json", "\"radius\": 0.085", "\"radius\": 1e39"}}, "models/components.json",
            "/components/pine/1/radius: number out of range: 1e+39"},
        {{{"models/components.json", "\"radius\": 0.085", "\"radius\": 1e400"}}, "models/components.json",
            "/components/pine/1/radius: number out of range at line 5"},
        {{{"models/components.json", pine, pine.substr(0, pine.size() - 1) + ", \"repeat\": {\"count\": 64}}"},
             {"models/coinGenerators.json", "\"scale\": 1.5}", "\"scale\": 1.5, \"repeat\": {\"count\": 64}}"}},
            "models/coinGenerators.json", "/models/PineTree/1: more than 1024 primitives in one model"},
    };
    // The two oversized radii fail at different stages. 1e400 is too large for a double, so the
    // message can give its place in the text; 1e39 is a valid double but more than a float holds
    // (about 3.4e38), so the message gives the value alone.
    for (const auto& c : cases) {
        const EditedAssets assets(c.edits);
        const bool isModel = c.file.starts_with("models/");
        const CommandOutput result =
            assets.Run(isModel ? Bin("drovenne") + " --screenshot '" + assets.File("shot.png") + "'"
                               : Bin("drovenne-sim") + " levels");
        // The file named is the one where the problem shows, which need not be the edited one:
        // taking the EiffelTower template out of MapData.json is reported against 01_Paris.json.
        const std::string expected =
            (isModel ? "drovenne: " : "drovenne-sim: bad game data: ") + assets.File(c.file) + ": " + c.message;
        // Bad game data exits with 1, while a bad script line exits with 2.
        EXPECT_EQ(result.exitCode, 1) << c.message;
        EXPECT_EQ(result.out.rfind(expected, 0), 0u) << result.out.substr(0, 400);
        EXPECT_EQ(LineCount(result.out), 1) << result.out.substr(0, 400);
        EXPECT_FALSE(HasControlCharacter(result.out)) << c.message;
    }
}

// A bad text table is named on one line and the game goes on without it.
TEST(HostileInput, ABadTextTableIsLoggedAndTheGameGoesOn)
{
    const EditedAssets assets({{"lang/en.json", "\"PLAY\": \"Play\"", "\"PLAY\": 1e400"}});
    const CommandOutput result = assets.Run(Bin("drovenne-sim") + " levels");
    EXPECT_EQ(result.exitCode, 0);
    // Searched for anywhere in the output, since this is a log line of a run that carries on and
    // not the final word of one that stopped.
    EXPECT_NE(result.out.find("Lingly Json not valid - " + assets.File("lang/en.json") +
                  ": /PLAY: number out of range at line 3, column 15: 1e400"),
        std::string::npos)
        << result.out;
}

} // namespace
