/*
 * Builds small folders of JSON game data on disk, loads them with LoadGameData and compares the
 * result with the values or the error text expected. A fixture writes one complete valid folder
 * before each test; a test then replaces, removes or adds files, so that a failure can be traced
 * to that one change. The good path is checked by reading fields back from the GameData, including
 * fields left out of the JSON. The bad path compares whole messages, so file path, JSON path and
 * wording are all part of the contract. The last test loads the assets of the game itself instead
 * of the fixture folder.
 */
#include "data/GameDataLoader.h"
#include "data/DataError.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

// A small valid asset folder in a temporary directory; cases overwrite one file.
class LoaderFolder : public ::testing::Test {
protected:
    // Runs before each test through gtest, and is also called by hand inside tests to put the
    // valid files back. That works because create_directories accepts folders that already exist
    // and Write replaces old contents. It does not delete extra files, so a file added by a test
    // stays until the temporary folder goes.
    void SetUp() override
    {
        // Needed before the writes, because an ofstream does not create parent folders. It also
        // brings back "levels" after a test has removed it.
        fs::create_directories(dir_ / "data" / "levels");
        for (const auto& [file, text] : ValidFiles()) {
            Write(file, text);
        }
    }

    // Maps a path relative to "data" to the file's text. The entries depend on each other: a
    // level's destination kinds must have an entry in MapData.json, and the level files' ids must
    // fit their sorted position. Some records hold just their identifying member, such as Cafe and
    // DrovenneHQ, so that the tests can check defaults. Note that the key is objetiveType in
    // ObjectivesData.json but objectiveType in the level files.
    static std::map<std::string, std::string> ValidFiles()
    {
        return {
            {"GameParameters.json", R"({"secondsPerDay": 45, "dcBasePrice": 900})"},
            {"MapData.json", R"({
                "warehouseSize": 8,
                "warehouseHaloParticlesColor": [1, 0.9, 0.6, 1],
                "destinationPackageConfigs": [
                  {"refName": "House", "destinationPackageType": "House1", "destinationUIName": "HOUSE",
                   "destinationPriceMultiplier": 1.5, "baseColor": [0.95, 0.75, 0.2, 1], "capacityUIYPosOffset": 1.2},
                  {"destinationPackageType": "Cafe"}
                ],
                "coinGeneratorConfigs": [{"coinGeneratorType": "PineTree", "uIName": "PINE_TREE_CG"}],
                "landmarkData": {"landmarks": [{"landmarkType": "EiffelTower"}]},
                "decorationData": {"decorations": [{"decorationType": "Airport", "size": [6, 4]}]}
            })"},
            {"ObjectivesData.json",
                R"({"objectives": [{"objetiveType": "DELIVERED_PACKAGES_OBJ", "linglyKey": "DELIVERED_PACKAGES_OBJ"}]})"},
            {"levels/00_DrovenneHQ.json", R"({"levelId": "DrovenneHQ"})"},
            {"levels/01_Paris.json", R"({
                "levelId": "Paris", "levelUIName": "PARIS", "starsToUnlock": 2, "bgMat": [0.8, 0.85, 0.7, 1],
                "warehousePos": [2, -2],
                "dcLevelData": [{"positionIndex": [14, -6], "storageCapacity": 10}],
                "destinationPackageTypeData": [{"destinationPackageType": "Cafe", "timeToSpawn": 30}],
                "objectivesData": [{"objectiveType": "NUMBER_OF_DAYS_OBJ", "value": 5}],
                "landmarkLevelData": [{"landmarkType": "EiffelTower", "positionIndex": [-20, 10]}],
                "decorationLevelData": [{"decorationType": "Airport", "positionIndex": [20, 20], "rotationIndex": 1}],
                "riverData": [{"positionIndexes": [[-64, 10], [0, 10], [10, 20]]}],
                "railwayData": [{"positionIndexes": [[-40, -24], [40, -24]], "height": 0.1}],
                "costMultiplierData": [{"positionIndex": [8, 8]}]
            })"},
        };
    }

    // Opening the stream truncates the file, so the new text replaces the old one entirely. The
    // stream is a temporary that closes at the end of the statement, which puts the text on disk
    // before the loader opens the file.
    void Write(const std::string& file, const std::string& text) { std::ofstream(Path(file)) << text; }
    // Used both to write files and to build expected messages, so the loader has to report a path
    // in exactly this form, with the "data" folder included.
    std::string Path(const std::string& file) const { return (dir_ / "data" / file).string(); }

    // Loads the folder and turns the outcome into a string that one EXPECT_EQ can compare. Only
    // DataError is caught; another exception type escapes and fails the test, which keeps the
    // loader to that one type for bad data.
    std::string LoadError() const
    {
        try {
            drovenne::LoadGameData(dir_);
        } catch (const drovenne::DataError& error) {
            return error.what();
        }
        // A load that wrongly succeeds shows up as this readable text in the failed comparison.
        return "no error";
    }

    // Must stay above dir_: members are initialised in declaration order, and the initialiser of
    // dir_ calls temp_.Path(). Since gtest makes a new fixture object for each test, no two tests
    // share a folder.
    testsupport::TempDir temp_;
    const fs::path& dir_ = temp_.Path();
};

// Reads back at least one field from each kind of record in the valid files, mixing values that
// were written with values left to their defaults.
TEST_F(LoaderFolder, ReadsEveryRecord)
{
    const drovenne::GameData game = drovenne::LoadGameData(dir_);
    // The JSON holds the integer 45, so this also shows that a float field accepts a number
    // without a decimal point.
    EXPECT_EQ(game.gameParameters.SecondsPerDay(), 45.0F);
    EXPECT_EQ(game.gameParameters.DcBasePrice(), 900);
    EXPECT_EQ(game.gameParameters.DcPriceIncrement(), 1000); // left out: the default

    const auto* house = game.mapData.GetDestinationPackageConfig(drovenne::DestinationPackageType::House1);
    // ASSERT rather than EXPECT, because the next checks dereference the pointer and the test must
    // stop here if it is null.
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->destinationUIName, pebblekit::LinglyKeys::HOUSE);
    EXPECT_EQ(house->destinationPriceMultiplier, 1.5F);
    EXPECT_EQ(house->baseColor, glm::vec4(0.95F, 0.75F, 0.2F, 1.0F));
    // The Cafe entry has no destinationPriceMultiplier, so 1 is the default, in contrast to the
    // 1.5 written for House1.
    EXPECT_EQ(
        game.mapData.GetDestinationPackageConfig(drovenne::DestinationPackageType::Cafe)->destinationPriceMultiplier,
        1.0F);
    EXPECT_EQ(game.mapData.GetDecoration(drovenne::DecorationType::Airport)->size, glm::ivec2(6, 4));
    EXPECT_NE(game.mapData.GetLandmark(drovenne::LandmarkType::EiffelTower), nullptr);
    EXPECT_NE(game.mapData.GetCoinGeneratorConfig(drovenne::CoinGeneratorType::PineTree), nullptr);
    EXPECT_EQ(game.objectivesData.GetLinglyKeys(drovenne::ObjetiveType::DELIVERED_PACKAGES_OBJ),
        pebblekit::LinglyKeys::DELIVERED_PACKAGES_OBJ);

    // One config per level file. A different count stops the test before the levels are looked up
    // by id.
    ASSERT_EQ(game.levelData.LevelConfigs().size(), 2u);
    const auto& paris = game.levelData.GetLevelConfig(drovenne::LevelId::Paris);
    EXPECT_EQ(paris.LevelUIName(), pebblekit::LinglyKeys::PARIS);
    EXPECT_EQ(paris.StarsToUnlock(), 2);
    EXPECT_EQ(paris.BgMat(), glm::vec4(0.8F, 0.85F, 0.7F, 1.0F));
    // The extra parentheses are required: without them the macro would split its arguments at the
    // comma inside the braces.
    EXPECT_EQ(paris.WarehousePos(), (drovenne::GridIndex{2, -2}));
    EXPECT_EQ(paris.DcLevelData()[0].storageCapacity, 10);
    EXPECT_EQ(paris.DestinationPackageTypeData()[0].timeToSpawn, 30.0F);
    EXPECT_EQ(paris.ObjectivesData()[0].objectiveType, drovenne::ObjetiveType::NUMBER_OF_DAYS_OBJ);
    EXPECT_EQ(paris.DecorationLevelData()[0].rotationIndex, 1);
    // The river is one path of three points, so the nested arrays must become three grid positions
    // in a single record.
    EXPECT_EQ(paris.RiverData()[0].positionIndexes.size(), 3u);
    EXPECT_EQ(paris.RailwayData()[0].height, 0.1F);
    // The file gives just a position for this record, so 2 is the default multiplier.
    EXPECT_EQ(paris.CostMultiplierData()[0].multiplier, 2);
    // The DrovenneHQ file holds nothing but its levelId, so 10 is the default for a whole level
    // without settings.
    EXPECT_EQ(game.levelData.GetLevelConfig(drovenne::LevelId::DrovenneHQ).PackagesToLoseForGameover(), 10);
}

// Each row swaps one valid file for a broken one and expects a message of the form "file:
// /json/path: problem". Array positions in the path count from 0, so the third config is
// /destinationPackageConfigs/2, and the document root is "/". The rows also cover rules between
// files: a level's destination kind needs an entry in MapData.json, and the levelId must match the
// file's place in the list.
TEST_F(LoaderFolder, BadFileGivesOneLineNamingFilePathAndProblem)
{
    const struct {
        const char* file;
        const char* text;
        const char* where; // json path: problem
    } cases[] = {
        {"GameParameters.json", R"({"secondsPerDay": "30"})", "/secondsPerDay: expected a number"},
        {"GameParameters.json", R"({"secondsPerDya": 30})", "/secondsPerDya: unknown member"},
        {"GameParameters.json", R"({"boundarySize": 72.5})", "/boundarySize: expected an integer"},
        {"GameParameters.json", R"({"boundarySize": 4000000000})", "/boundarySize: expected an integer"},
        {"GameParameters.json", R"({"isAllowDiagonalConnections": 1})",
            "/isAllowDiagonalConnections: expected true or false"},
        {"GameParameters.json", "[1]", "/: expected an object"},
        {"GameParameters.json", "{\n  \"secondsPerDay\": 30,\n}",
            "/: invalid JSON at line 3, column 1: syntax error while parsing object key - unexpected '}'; expected "
            "string literal"},
        {"MapData.json", R"({"destinationPackageConfigs": [{"refName": "House"}]})",
            "/destinationPackageConfigs/0/destinationPackageType: missing required member"},
        {"MapData.json", R"({"destinationPackageConfigs": [{"destinationPackageType": "Castle"}]})",
            "/destinationPackageConfigs/0/destinationPackageType: unknown DestinationPackageType \"Castle\""},
        {"MapData.json",
            R"({"destinationPackageConfigs": [{"destinationPackageType": "House1"}, {"destinationPackageType": "Cafe"},
                {"destinationPackageType": "House1"}]})",
            "/destinationPackageConfigs/2/destinationPackageType: duplicate destinationPackageType House1 (also at "
            "/destinationPackageConfigs/0)"},
        {"MapData.json", R"({"destinationPackageConfigs": [{"destinationPackageType": 3}]})",
            "/destinationPackageConfigs/0/destinationPackageType: expected the name of a DestinationPackageType"},
        {"MapData.json",
            R"({"destinationPackageConfigs": [{"destinationPackageType": "House1", "baseColor": [1, 1, 1]}]})",
            "/destinationPackageConfigs/0/baseColor: expected an array of 4 numbers"},
        {"MapData.json", R"({"decorationData": {"decorations": [{"decorationType": "Airport"}]}})",
            "/decorationData/decorations/0/size: missing required member"},
        {"MapData.json", R"({"decorationData": {"decorations": [{"decorationType": "Airport", "size": [0, 4]}]}})",
            "/decorationData/decorations/0/size: expected a footprint of at least 1 by 1"},
        {"MapData.json", R"({"landmarkData": {"landmarks": [{"landmarkType": "BigBen"}, {"landmarkType": "BigBen"}]}})",
            "/landmarkData/landmarks/1/landmarkType: duplicate landmarkType BigBen (also at "
            "/landmarkData/landmarks/0)"},
        {"MapData.json", R"({"coinGeneratorConfigs": [{"coinGeneratorType": "PineTree", "uIName": "PINE"}]})",
            "/coinGeneratorConfigs/0/uIName: unknown LinglyKeys \"PINE\""},
        {"ObjectivesData.json", R"({"objectives": [{"objetiveType": "NUMBER_OF_DAYS_OBJ", "linglyKey": "DAYS"}]})",
            "/objectives/0/linglyKey: unknown LinglyKeys \"DAYS\""},
        {"ObjectivesData.json",
            R"({"objectives": [{"objetiveType": "NUMBER_OF_DAYS_OBJ", "linglyKey": "DAY"},
                {"objetiveType": "NUMBER_OF_DAYS_OBJ", "linglyKey": "DAY"}]})",
            "/objectives/1/objetiveType: duplicate objetiveType NUMBER_OF_DAYS_OBJ (also at /objectives/0)"},
        {"levels/01_Paris.json", R"({"levelId": "Paris", "dcLevelData": [{"positionIndex": [14]}]})",
            "/dcLevelData/0/positionIndex: expected an array of 2 integers"},
        {"levels/01_Paris.json", R"({"levelId": "Paris", "riverData": [{"positionIndexes": [[0, 0], [1, "2"]]}]})",
            "/riverData/0/positionIndexes/1: expected an array of 2 integers"},
        {"levels/01_Paris.json",
            R"({"levelId": "Paris", "railwayData": [{"positionIndexes": [[0, 0], [8, 0]], "hieght": 1}]})",
            "/railwayData/0/hieght: unknown member"},
        {"levels/01_Paris.json", R"({"levelUIName": "PARIS"})", "/levelId: missing required member"},
        {"levels/01_Paris.json", R"({"levelId": "paris"})", "/levelId: unknown LevelId \"paris\""},
        {"levels/01_Paris.json", R"({"levelId": "London"})",
            "/levelId: levelId London at list position 1; the level at position 1 must be Paris"},
        {"levels/01_Paris.json", R"({"levelId": "DrovenneHQ"})",
            "/levelId: duplicate levelId DrovenneHQ (also in 00_DrovenneHQ.json)"},
        {"levels/01_Paris.json", R"({"levelId": "Paris", "objectivesData": [{"objectiveType": "NUMBER_OF_DAYS_OBJ"}]})",
            "/objectivesData/0/value: missing required member"},
        {"levels/01_Paris.json",
            R"({"levelId": "Paris", "destinationPackageTypeData": [{"destinationPackageType": "Cafe"},
                {"destinationPackageType": "Hospital"}]})",
            "/destinationPackageTypeData/1/destinationPackageType: no destinationPackageConfigs entry for Hospital in "
            "MapData.json"},
    };
    for (const auto& c : cases) {
        // Restores the valid folder, since the previous row left a broken file behind. Without
        // this, a bad GameParameters.json could still be there when a MapData.json row runs, and
        // its error could be reported instead.
        SetUp();
        Write(c.file, c.text);
        // EXPECT lets the remaining rows run after a mismatch, and the streamed file and text tell
        // which row failed.
        EXPECT_EQ(LoadError(), Path(c.file) + ": " + c.where) << c.file << " " << c.text;
    }
}

// Here the fault lies in the file system rather than in a JSON value, so the message uses the root
// path "/" after the file or folder name.
TEST_F(LoaderFolder, MissingFileOrFolderIsNamed)
{
    fs::remove(Path("ObjectivesData.json"));
    EXPECT_EQ(LoadError(), Path("ObjectivesData.json") + ": /: cannot open the file");
    // Writes ObjectivesData.json again, so that the absent levels folder is the one fault left for
    // the second check.
    SetUp();
    fs::remove_all(Path("levels"));
    EXPECT_EQ(LoadError(), Path("levels") + ": /: expected a folder of level files");
}

// The prefixes 00, 01 and 02 put NewYork at index 2, which is also the position its id needs. If
// the text file were read as a level, its content would fail to parse and the load would throw.
TEST_F(LoaderFolder, LevelsFollowFileNameOrderAndIgnoreOtherFiles)
{
    Write("levels/02_NewYork.json", R"({"levelId": "NewYork"})");
    Write("levels/README.txt", "not a level");
    const auto game = drovenne::LoadGameData(dir_);
    ASSERT_EQ(game.levelData.LevelConfigs().size(), 3u);
    EXPECT_EQ(game.levelData.LevelConfigs()[2]->LevelId(), drovenne::LevelId::NewYork);
}

// Uses plain TEST because it needs no temporary folder: it reads the real asset directory. An
// error in a shipped file fails this test through the DataError that the loader throws.
TEST(ShippedData, LoadsAndPassesTheAuthoringCheck)
{
    const drovenne::GameData game = drovenne::LoadGameData(platform::AssetDir());
    const auto levels = game.levelData.LevelConfigs();
    // Adding or removing a shipped level means changing this number. The check stops the test
    // before the loop if the count is off.
    ASSERT_EQ(levels.size(), 11u);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // List entries are optionals, so each one is tested before it is dereferenced.
        ASSERT_TRUE(levels[i].has_value());
        // The numeric value of a LevelId is its index in the list, so the enum order and the file
        // name order have to change together.
        EXPECT_EQ(static_cast<std::size_t>(levels[i]->LevelId()), i);
    }
    // Created right before the check so that it is in place when IsDataValid logs. An empty log is
    // required as well as a true result, so a logged remark fails the test even when the data
    // counts as valid.
    platform::LogCapture log;
    EXPECT_TRUE(game.levelData.IsDataValid());
    // Every shipped level has its own hubs and four destination kinds.
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
