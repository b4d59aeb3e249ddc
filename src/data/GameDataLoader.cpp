#include "data/GameDataLoader.h"

#include "data/DataError.h"
#include "data/JsonRead.h"

#include <algorithm>
#include <map>
#include <system_error>

namespace drovenne {
namespace json_read {

// Records inside the files. Declared together so that the list reader finds
// every one of them.
void Read(const nlohmann::json& value, const Location& at, DcLevelData& out);
void Read(const nlohmann::json& value, const Location& at, DestinationPackageTypeData& out);
void Read(const nlohmann::json& value, const Location& at, LandmarksLevelData& out);
void Read(const nlohmann::json& value, const Location& at, DecorationLevelData& out);
void Read(const nlohmann::json& value, const Location& at, LevelPathData& out);
void Read(const nlohmann::json& value, const Location& at, RailwayData& out);
void Read(const nlohmann::json& value, const Location& at, CostMultiplierLevelData& out);
void Read(const nlohmann::json& value, const Location& at, LevelObjectivesData& out);
void Read(const nlohmann::json& value, const Location& at, DestinationPackageConfig& out);
void Read(const nlohmann::json& value, const Location& at, CoinGeneratorConfig& out);
void Read(const nlohmann::json& value, const Location& at, LandmarkTemplate& out);
void Read(const nlohmann::json& value, const Location& at, DecorationTemplate& out);
void Read(const nlohmann::json& value, const Location& at, LandmarkData& out);
void Read(const nlohmann::json& value, const Location& at, DecorationData& out);
void Read(const nlohmann::json& value, const Location& at, Objective& out);

void Read(const nlohmann::json& value, const Location& at, DcLevelData& out)
{
    ObjectReader r(value, at);
    r.Required("positionIndex", out.positionIndex);
    r.Optional("storageCapacity", out.storageCapacity);
    r.RejectUnknownMembers();
}

void Read(const nlohmann::json& value, const Location& at, DestinationPackageTypeData& out)
{
    ObjectReader r(value, at);
    r.Optional("timeToSpawn", out.timeToSpawn);
    r.Required("destinationPackageType", out.destinationPackageType);
    r.RejectUnknownMembers();
}

void Read(const nlohmann::json& value, const Location& at, LandmarksLevelData& out)
{
    ObjectReader r(value, at);
    r.Required("landmarkType", out.landmarkType);
    r.Required("positionIndex", out.positionIndex);
    r.RejectUnknownMembers();
}

void Read(const nlohmann::json& value, const Location& at, DecorationLevelData& out)
{
    ObjectReader r(value, at);
    r.Required("decorationType", out.decorationType);
    r.Required("positionIndex", out.positionIndex);
    r.Optional("rotationIndex", out.rotationIndex);
    r.RejectUnknownMembers();
}

void Read(const nlohmann::json& value, const Location& at, LevelPathData& out)
{
    ObjectReader r(value, at);
    r.Required("positionIndexes", out.positionIndexes);
    r.RejectUnknownMembers();
}

void Read(const nlohmann::json& value, const Location& at, RailwayData& out)
{
    ObjectReader r(value, at);
    r.Required("positionIndexes", out.positionIndexes);
    r.Optional("height", out.height);
    r.RejectUnknownMembers();
}

void Read(const nlohmann::json& value, const Location& at, CostMultiplierLevelData& out)
{
    ObjectReader r(value, at);
    r.Required("positionIndex", out.positionIndex);
    r.Optional("multiplier", out.multiplier);
    r.RejectUnknownMembers();
}

void Read(const nlohmann::json& value, const Location& at, LevelObjectivesData& out)
{
    ObjectReader r(value, at);
    r.Required("objectiveType", out.objectiveType);
    r.Required("value", out.value);
    r.RejectUnknownMembers();
}

void Read(const nlohmann::json& value, const Location& at, DestinationPackageConfig& out)
{
    ObjectReader r(value, at);
    r.Optional("refName", out.refName);
    r.Required("destinationPackageType", out.destinationPackageType);
    r.Optional("destinationUIName", out.destinationUIName);
    r.Optional("destinationPriceMultiplier", out.destinationPriceMultiplier);
    r.Optional("baseColor", out.baseColor);
    r.Optional("capacityUIYPosOffset", out.capacityUIYPosOffset);
    r.RejectUnknownMembers();
}

void Read(const nlohmann::json& value, const Location& at, CoinGeneratorConfig& out)
{
    ObjectReader r(value, at);
    r.Optional("refName", out.refName);
    r.Required("coinGeneratorType", out.coinGeneratorType);
    r.Optional("uIName", out.uIName);
    r.Optional("uiYPosOffset", out.uiYPosOffset);
    r.RejectUnknownMembers();
}

void Read(const nlohmann::json& value, const Location& at, LandmarkTemplate& out)
{
    ObjectReader r(value, at);
    r.Required("landmarkType", out.landmarkType);
    r.RejectUnknownMembers();
}

void Read(const nlohmann::json& value, const Location& at, DecorationTemplate& out)
{
    ObjectReader r(value, at);
    r.Required("decorationType", out.decorationType);
    r.Required("size", out.size);
    if (out.size.x < 1 || out.size.y < 1) {
        at.Member("size").Fail("expected a footprint of at least 1 by 1");
    }
    r.RejectUnknownMembers();
}

void Read(const nlohmann::json& value, const Location& at, LandmarkData& out)
{
    ObjectReader r(value, at);
    r.Optional("landmarks", out.landmarks);
    r.RejectUnknownMembers();
}

void Read(const nlohmann::json& value, const Location& at, DecorationData& out)
{
    ObjectReader r(value, at);
    r.Optional("decorations", out.decorations);
    r.RejectUnknownMembers();
}

void Read(const nlohmann::json& value, const Location& at, Objective& out)
{
    ObjectReader r(value, at);
    r.Required("objetiveType", out.objetiveType);
    r.Required("linglyKey", out.linglyKey);
    r.RejectUnknownMembers();
}

} // namespace json_read

namespace {

using json_read::Location;
using json_read::ObjectReader;

// A kind given twice in a list is refused at the second entry, naming the first.
template <typename Entry, typename KindOf>
void RejectDuplicateKinds(
    const std::vector<Entry>& entries, const Location& list, std::string_view member, KindOf kindOf)
{
    std::map<decltype(kindOf(entries.front())), std::size_t> seen;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto kind = kindOf(entries[i]);
        const auto [it, added] = seen.emplace(kind, i);
        if (!added) {
            list.Element(i).Member(member).Fail("duplicate " + std::string(member) + " " + EnumNameString(kind) +
                " (also at " + list.Element(it->second).path + ")");
        }
    }
}

struct LevelFile {
    std::filesystem::path file;
    LevelConfig config;
};

// A level may only offer destination kinds that MapData configures: the
// price of a destination needs the kind's configuration.
void RejectKindsWithoutConfig(const std::vector<LevelFile>& levels, const MapData& map)
{
    for (const auto& level : levels) {
        const auto& kinds = level.config.destinationPackageTypeData;
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            if (map.GetDestinationPackageConfig(kinds[i].destinationPackageType) == nullptr) {
                Location{level.file.string(), ""}
                    .Member("destinationPackageTypeData")
                    .Element(i)
                    .Member("destinationPackageType")
                    .Fail("no destinationPackageConfigs entry for " + EnumNameString(kinds[i].destinationPackageType) +
                        " in MapData.json");
            }
        }
    }
}

} // namespace

GameParameters LoadGameParameters(const std::filesystem::path& file)
{
    const auto json = json_read::ParseFile(file);
    GameParameters p;
    ObjectReader r(json, {file.string(), ""});
    r.Optional("isAllowDiagonalConnections", p.isAllowDiagonalConnections);
    r.Optional("isAllowDestinationDestinationConnection", p.isAllowDestinationDestinationConnection);
    r.Optional("boundarySize", p.boundarySize);
    r.Optional("secondsPerDay", p.secondsPerDay);
    r.Optional("packageAcceptDelay", p.packageAcceptDelay);
    r.Optional("warehouseConnectionsSpeed", p.warehouseConnectionsSpeed);
    r.Optional("dcConnectionsSpeed", p.dcConnectionsSpeed);
    r.Optional("destinationConnectionsSpeed", p.destinationConnectionsSpeed);
    r.Optional("warehouseConnectionRange", p.warehouseConnectionRange);
    r.Optional("dcConnectionRange", p.dcConnectionRange);
    r.Optional("destinationConnectionRange", p.destinationConnectionRange);
    r.Optional("warehouseMaxConnections", p.warehouseMaxConnections);
    r.Optional("dcMaxConnections", p.dcMaxConnections);
    r.Optional("destinationMaxConnections", p.destinationMaxConnections);
    r.Optional("packageReceivedPricePerUnitConnection", p.packageReceivedPricePerUnitConnection);
    r.Optional("dcBasePrice", p.dcBasePrice);
    r.Optional("dcPriceIncrement", p.dcPriceIncrement);
    r.Optional("destinationBasePrice", p.destinationBasePrice);
    r.Optional("destinationPriceIncrement", p.destinationPriceIncrement);
    r.Optional("coinGeneratorBasePrice", p.coinGeneratorBasePrice);
    r.Optional("coinGeneratorPriceIncrement", p.coinGeneratorPriceIncrement);
    r.RejectUnknownMembers();
    return p;
}

MapData LoadMapData(const std::filesystem::path& file)
{
    const auto json = json_read::ParseFile(file);
    MapData m;
    ObjectReader r(json, {file.string(), ""});
    r.Optional("warehouseSize", m.warehouseSize);
    r.Optional("dcDestinationSize", m.dcDestinationSize);
    r.Optional("coinGeneratorSize", m.coinGeneratorSize);
    r.Optional("warehouseHaloParticlesColor", m.warehouseHaloParticlesColor);
    r.Optional("destinationPackageConfigs", m.destinationPackageConfigs);
    r.Optional("landmarkData", m.landmarkData);
    r.Optional("decorationData", m.decorationData);
    r.Optional("coinGeneratorConfigs", m.coinGeneratorConfigs);
    r.RejectUnknownMembers();

    const Location root = r.At();
    RejectDuplicateKinds(m.landmarkData.landmarks, root.Member("landmarkData").Member("landmarks"), "landmarkType",
        [](const LandmarkTemplate& t) { return t.landmarkType; });
    RejectDuplicateKinds(m.decorationData.decorations, root.Member("decorationData").Member("decorations"),
        "decorationType", [](const DecorationTemplate& t) { return t.decorationType; });
    RejectDuplicateKinds(m.destinationPackageConfigs, root.Member("destinationPackageConfigs"),
        "destinationPackageType", [](const DestinationPackageConfig& c) { return c.destinationPackageType; });
    RejectDuplicateKinds(m.coinGeneratorConfigs, root.Member("coinGeneratorConfigs"), "coinGeneratorType",
        [](const CoinGeneratorConfig& c) { return c.coinGeneratorType; });
    return m;
}

ObjectivesData LoadObjectivesData(const std::filesystem::path& file)
{
    const auto json = json_read::ParseFile(file);
    ObjectivesData o;
    ObjectReader r(json, {file.string(), ""});
    r.Optional("objectives", o.objectives);
    r.RejectUnknownMembers();
    RejectDuplicateKinds(o.objectives, r.At().Member("objectives"), "objetiveType",
        [](const Objective& objective) { return objective.objetiveType; });
    return o;
}

LevelConfig LoadLevelConfig(const std::filesystem::path& file)
{
    const auto json = json_read::ParseFile(file);
    LevelConfig c;
    ObjectReader r(json, {file.string(), ""});
    r.Required("levelId", c.levelId);
    r.Optional("levelUIName", c.levelUIName);
    r.Optional("starsToUnlock", c.starsToUnlock);
    r.Optional("secondsToMaxDifficulty", c.secondsToMaxDifficulty);
    r.Optional("bgMat", c.bgMat);
    r.Optional("packagesToLoseForGameover", c.packagesToLoseForGameover);
    r.Optional("warehousePos", c.warehousePos);
    r.Optional("warehouseStorageCapacity", c.warehouseStorageCapacity);
    r.Optional("dcLevelData", c.dcLevelData);
    r.Optional("landmarkLevelData", c.landmarkLevelData);
    r.Optional("decorationLevelData", c.decorationLevelData);
    r.Optional("riverData", c.riverData);
    r.Optional("railwayData", c.railwayData);
    r.Optional("costMultiplierData", c.costMultiplierData);
    r.Optional("coinGeneratorType", c.coinGeneratorType);
    r.Optional("destinationPackageTypeData", c.destinationPackageTypeData);
    r.Optional("objectivesData", c.objectivesData);
    r.RejectUnknownMembers();
    return c;
}

namespace {

// The level files of the folder in file-name order; entry i must hold level i.
std::vector<LevelFile> LoadLevelFiles(const std::filesystem::path& levelsDir)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(levelsDir, ec)) {
        Location{levelsDir.string(), ""}.Fail("expected a folder of level files");
    }
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(levelsDir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) {
            files.push_back(it->path());
        }
    }
    if (ec) {
        Location{levelsDir.string(), ""}.Fail("cannot list the folder: " + ec.message());
    }
    std::sort(files.begin(), files.end(),
        [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });

    std::vector<LevelFile> levels;
    std::map<LevelId, std::filesystem::path> seen;
    for (std::size_t i = 0; i < files.size(); ++i) {
        LevelConfig config = LoadLevelConfig(files[i]);
        const Location levelId{files[i].string(), "/levelId"};
        if (const auto it = seen.find(config.levelId); it != seen.end()) {
            levelId.Fail("duplicate levelId " + EnumNameString(config.levelId) + " (also in " +
                it->second.filename().string() + ")");
        }
        if (static_cast<std::size_t>(config.levelId) != i) {
            levelId.Fail("levelId " + EnumNameString(config.levelId) + " at list position " + std::to_string(i) +
                "; the level at position " + std::to_string(i) + " must be " + EnumNameString(static_cast<LevelId>(i)));
        }
        seen.emplace(config.levelId, files[i]);
        levels.push_back({files[i], std::move(config)});
    }
    return levels;
}

LevelData ToLevelData(std::vector<LevelFile> levels)
{
    LevelData data;
    for (auto& level : levels) {
        data.levelConfigs.emplace_back(std::move(level.config));
    }
    return data;
}

} // namespace

LevelData LoadLevelData(const std::filesystem::path& levelsDir) { return ToLevelData(LoadLevelFiles(levelsDir)); }

GameData LoadGameData(const std::filesystem::path& assetDir)
{
    const auto dataDir = assetDir / "data";
    GameData game;
    game.gameParameters = LoadGameParameters(dataDir / "GameParameters.json");
    game.mapData = LoadMapData(dataDir / "MapData.json");
    game.objectivesData = LoadObjectivesData(dataDir / "ObjectivesData.json");
    auto levels = LoadLevelFiles(dataDir / "levels");
    // Duplicate kinds were refused above, so these cannot throw; MapData's
    // lookups are needed for the cross-check.
    game.mapData.Init();
    game.objectivesData.Init();
    RejectKindsWithoutConfig(levels, game.mapData);
    game.levelData = ToLevelData(std::move(levels));
    game.levelData.Init();
    return game;
}

} // namespace drovenne
