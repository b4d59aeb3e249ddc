/*
 * Reads the game's JSON files into typed structures and refuses bad content, naming the file and
 * the place inside it. The Read overloads handle the records nested in the files, and the Load
 * functions handle whole files. They read members through an ObjectReader, check the fields that
 * have limits, and last reject members that were not asked for. LoadGameData runs the whole
 * sequence, then builds the lookups of the map data and uses them to check the levels against it.
 */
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

namespace {

// Every number that meets arithmetic is bounded (docs/data-format.md lists
// the bounds), so no file can overflow a price, a grid step or a timer.
constexpr int MaxPrice = 1'000'000;
constexpr int MaxPricePerStep = 10'000;
constexpr int MaxCostMultiplier = 100;
constexpr double MaxPriceMultiplier = 1000.0;
// Above zero, so a duration held to it can never be 0.
constexpr double MinSeconds = 0.001;
constexpr double MaxSeconds = 1'000'000.0;
constexpr double MinSpeed = 0.001;
constexpr double MaxSpeed = 1000.0;
constexpr int MinBoundarySize = 8;
constexpr int MaxBoundarySize = 1024;
constexpr int MaxConnections = 64;
constexpr int MaxStorageCapacity = 10'000;
constexpr int MaxCount = 1'000'000;
constexpr int MaxFootprint = 64;
constexpr double MaxHeight = 100.0;

// Goes through the JSON writer for short text: 0.001 stays 0.001, where std::to_string would give
// 0.001000.
std::string NumberText(double value) { return nlohmann::json(value).dump(); }

// Looks at the field after it was read, so a default left in place is held to the limits as well.
// Both ends are allowed: for 0 to 3, 3 passes and 4 is refused under the member's own path.
void RequireRange(const ObjectReader& r, std::string_view name, int value, int low, int high)
{
    if (value < low || value > high) {
        r.At().Member(name).Fail("must be from " + std::to_string(low) + " to " + std::to_string(high));
    }
}

void RequireRange(const ObjectReader& r, std::string_view name, float value, double low, double high)
{
    // Written as a negated test so that NaN, for which both comparisons are false, is refused too.
    // 0.001 read as a float is slightly above the double 0.001, so the lower limit itself passes.
    if (!(static_cast<double>(value) >= low && static_cast<double>(value) <= high)) {
        r.At().Member(name).Fail("must be from " + NumberText(low) + " to " + NumberText(high));
    }
}

// The map is a diamond, not a square: with a limit of L, (L, 0) is on it and (L, 1) is off.
void RequireOnMap(const Location& at, GridIndex index)
{
    if (!IsOnMap(index)) {
        at.Fail("off the map (|x| + |y| must be at most " + std::to_string(MapLimit) + ")");
    }
}

// Rivers and railways may run on past the map's edge, within reach.
void RequireNearMap(const Location& at, const std::vector<GridIndex>& corners)
{
    // A square of twice the map's limit, tested on x and y apart: (reach, reach) passes, though it
    // lies well outside the diamond that RequireOnMap uses.
    constexpr int reach = 2 * MapLimit;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (corners[i].x < -reach || corners[i].x > reach || corners[i].y < -reach || corners[i].y > reach) {
            at.Element(i).Fail("too far off the map (x and y must be from " + std::to_string(-reach) + " to " +
                std::to_string(reach) + ")");
        }
    }
}

} // namespace

// The position must be given and lie on the map. The storage capacity may be left out, and 0 is a
// valid value for it.
void Read(const nlohmann::json& value, const Location& at, DcLevelData& out)
{
    ObjectReader r(value, at);
    r.Required("positionIndex", out.positionIndex);
    RequireOnMap(at.Member("positionIndex"), out.positionIndex);
    r.Optional("storageCapacity", out.storageCapacity);
    RequireRange(r, "storageCapacity", out.storageCapacity, 0, MaxStorageCapacity);
    // Must come last: it is given no names, so it can go only by the members that the reads above
    // asked for. A misspelt optional member is caught here instead of quietly leaving the default.
    r.RejectUnknownMembers();
}

void Read(const nlohmann::json& value, const Location& at, DestinationPackageTypeData& out)
{
    ObjectReader r(value, at);
    r.Optional("timeToSpawn", out.timeToSpawn);
    // Zero is allowed here, unlike for the durations held to MinSeconds.
    RequireRange(r, "timeToSpawn", out.timeToSpawn, 0.0, MaxSeconds);
    r.Required("destinationPackageType", out.destinationPackageType);
    r.RejectUnknownMembers();
}

void Read(const nlohmann::json& value, const Location& at, LandmarksLevelData& out)
{
    ObjectReader r(value, at);
    r.Required("landmarkType", out.landmarkType);
    r.Required("positionIndex", out.positionIndex);
    RequireOnMap(at.Member("positionIndex"), out.positionIndex);
    r.RejectUnknownMembers();
}

void Read(const nlohmann::json& value, const Location& at, DecorationLevelData& out)
{
    ObjectReader r(value, at);
    r.Required("decorationType", out.decorationType);
    r.Required("positionIndex", out.positionIndex);
    RequireOnMap(at.Member("positionIndex"), out.positionIndex);
    r.Optional("rotationIndex", out.rotationIndex);
    // 4 is refused, not wrapped round to 0.
    RequireRange(r, "rotationIndex", out.rotationIndex, 0, 3);
    r.RejectUnknownMembers();
}

void Read(const nlohmann::json& value, const Location& at, LevelPathData& out)
{
    ObjectReader r(value, at);
    r.Required("positionIndexes", out.positionIndexes);
    // Corners may lie off the map, within reach; RequireOnMap would refuse a line that runs across
    // the edge.
    RequireNearMap(at.Member("positionIndexes"), out.positionIndexes);
    r.RejectUnknownMembers();
}

void Read(const nlohmann::json& value, const Location& at, RailwayData& out)
{
    ObjectReader r(value, at);
    r.Required("positionIndexes", out.positionIndexes);
    RequireNearMap(at.Member("positionIndexes"), out.positionIndexes);
    r.Optional("height", out.height);
    // The limit works both ways, so a height below zero is accepted.
    RequireRange(r, "height", out.height, -MaxHeight, MaxHeight);
    r.RejectUnknownMembers();
}

void Read(const nlohmann::json& value, const Location& at, CostMultiplierLevelData& out)
{
    ObjectReader r(value, at);
    r.Required("positionIndex", out.positionIndex);
    RequireOnMap(at.Member("positionIndex"), out.positionIndex);
    r.Optional("multiplier", out.multiplier);
    // The lower limit of 1 rules out a multiplier that would wipe out or reverse a cost.
    RequireRange(r, "multiplier", out.multiplier, 1, MaxCostMultiplier);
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
    // Unlike the cost multiplier of a map position, this one may be 0 or a fraction.
    RequireRange(r, "destinationPriceMultiplier", out.destinationPriceMultiplier, 0.0, MaxPriceMultiplier);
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
    // Each side is checked on its own: 1 by 64 passes, while 0 by 5 and, in the next test, 65 by 1
    // do not. A side of 0 would give a footprint without cells.
    if (out.size.x < 1 || out.size.y < 1) {
        at.Member("size").Fail("expected a footprint of at least 1 by 1");
    }
    if (out.size.x > MaxFootprint || out.size.y > MaxFootprint) {
        at.Member("size").Fail(
            "expected a footprint of at most " + std::to_string(MaxFootprint) + " by " + std::to_string(MaxFootprint));
    }
    r.RejectUnknownMembers();
}

void Read(const nlohmann::json& value, const Location& at, LandmarkData& out)
{
    ObjectReader r(value, at);
    // The list may be absent. A level that uses a landmark without a template is refused later, by
    // RejectFeaturesWithoutTemplate.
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
    // The spelling objetiveType is the key in the file; changing it here alone would make files
    // that use it fail for lack of a required member.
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
    // The key type comes from an unevaluated call, so front() never runs and an empty list is
    // fine. The map remembers the index where each kind first appeared.
    std::map<decltype(kindOf(entries.front())), std::size_t> seen;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto kind = kindOf(entries[i]);
        // emplace leaves an existing entry alone, so it->second is still the first index. For
        // Cafe, Police, Cafe the entry at 2 is refused and the message points back to 0.
        const auto [it, added] = seen.emplace(kind, i);
        if (!added) {
            list.Element(i).Member(member).Fail("duplicate " + std::string(member) + " " + EnumNameString(kind) +
                " (also at " + list.Element(it->second).path + ")");
        }
    }
}

// Keeps the path beside the parsed level so that the checks across files can name the level file;
// ToLevelData drops the path.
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
            // Needs the lookups that MapData's Init builds, so Init must have run. Null means that
            // the map data has no entry for the kind.
            if (map.GetDestinationPackageConfig(kinds[i].destinationPackageType) == nullptr) {
                // The place reported is in the level file, at the list entry that asks for the
                // kind, and MapData.json appears only in the message.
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

// Set-up places each landmark and decoration by its template; one without
// would be skipped there and then removed at teardown from cells it never
// took.
void RejectFeaturesWithoutTemplate(const std::vector<LevelFile>& levels, const MapData& map)
{
    for (const auto& level : levels) {
        const Location root{level.file.string(), ""};
        const auto& landmarks = level.config.landmarkLevelData;
        for (std::size_t i = 0; i < landmarks.size(); ++i) {
            if (map.GetLandmark(landmarks[i].landmarkType) == nullptr) {
                root.Member("landmarkLevelData")
                    .Element(i)
                    .Member("landmarkType")
                    .Fail("no landmarkData template for " + EnumNameString(landmarks[i].landmarkType) +
                        " in MapData.json");
            }
        }
        const auto& decorations = level.config.decorationLevelData;
        for (std::size_t i = 0; i < decorations.size(); ++i) {
            if (map.GetDecoration(decorations[i].decorationType) == nullptr) {
                root.Member("decorationLevelData")
                    .Element(i)
                    .Member("decorationType")
                    .Fail("no decorationData template for " + EnumNameString(decorations[i].decorationType) +
                        " in MapData.json");
            }
        }
    }
}

} // namespace

// Each member is optional, so an empty object gives the defaults of GameParameters, provided they
// pass the same limits.
GameParameters LoadGameParameters(const std::filesystem::path& file)
{
    using namespace json_read;
    const auto json = json_read::ParseFile(file);
    GameParameters p;
    ObjectReader r(json, {file.string(), ""});
    // The three helpers read and check in one call, so a value read through them cannot miss its
    // limits. They hold r by reference, so what they read counts for the final
    // RejectUnknownMembers. Prices may be 0.
    const auto price = [&r](std::string_view name, int& out) {
        r.Optional(name, out);
        RequireRange(r, name, out, 0, MaxPrice);
    };
    // Counts start at 1: a connection range or limit of 0 is refused, not taken to mean none.
    const auto count = [&r](std::string_view name, int& out, int high) {
        r.Optional(name, out);
        RequireRange(r, name, out, 1, high);
    };
    // The lower limit is the caller's choice: packageReceivedPricePerUnitConnection passes 0.0 and
    // may be 0, while the times and speeds may not.
    const auto positive = [&r](std::string_view name, float& out, double low, double high) {
        r.Optional(name, out);
        RequireRange(r, name, out, low, high);
    };
    r.Optional("isAllowDiagonalConnections", p.isAllowDiagonalConnections);
    r.Optional("isAllowDestinationDestinationConnection", p.isAllowDestinationDestinationConnection);
    r.Optional("boundarySize", p.boundarySize);
    RequireRange(r, "boundarySize", p.boundarySize, MinBoundarySize, MaxBoundarySize);
    positive("secondsPerDay", p.secondsPerDay, MinSeconds, MaxSeconds);
    positive("packageAcceptDelay", p.packageAcceptDelay, MinSeconds, MaxSeconds);
    positive("warehouseConnectionsSpeed", p.warehouseConnectionsSpeed, MinSpeed, MaxSpeed);
    positive("dcConnectionsSpeed", p.dcConnectionsSpeed, MinSpeed, MaxSpeed);
    positive("destinationConnectionsSpeed", p.destinationConnectionsSpeed, MinSpeed, MaxSpeed);
    // No two positions on the map are further apart than 2 * MapLimit, counted along x plus y, as
    // from (MapLimit, 0) to (-MapLimit, 0), so a longer range would reach nothing more.
    count("warehouseConnectionRange", p.warehouseConnectionRange, 2 * MapLimit);
    count("dcConnectionRange", p.dcConnectionRange, 2 * MapLimit);
    count("destinationConnectionRange", p.destinationConnectionRange, 2 * MapLimit);
    count("warehouseMaxConnections", p.warehouseMaxConnections, MaxConnections);
    count("dcMaxConnections", p.dcMaxConnections, MaxConnections);
    count("destinationMaxConnections", p.destinationMaxConnections, MaxConnections);
    positive("packageReceivedPricePerUnitConnection", p.packageReceivedPricePerUnitConnection, 0.0, MaxPricePerStep);
    price("dcBasePrice", p.dcBasePrice);
    price("dcPriceIncrement", p.dcPriceIncrement);
    price("destinationBasePrice", p.destinationBasePrice);
    price("destinationPriceIncrement", p.destinationPriceIncrement);
    price("coinGeneratorBasePrice", p.coinGeneratorBasePrice);
    price("coinGeneratorPriceIncrement", p.coinGeneratorPriceIncrement);
    r.RejectUnknownMembers();
    return p;
}

// Checks single records while reading and whole lists afterwards. The result is not yet ready for
// lookups: the caller must run Init on it, as LoadGameData does.
MapData LoadMapData(const std::filesystem::path& file)
{
    const auto json = json_read::ParseFile(file);
    MapData m;
    ObjectReader r(json, {file.string(), ""});
    r.Optional("warehouseSize", m.warehouseSize);
    json_read::RequireRange(r, "warehouseSize", m.warehouseSize, 1, json_read::MaxFootprint);
    r.Optional("dcDestinationSize", m.dcDestinationSize);
    json_read::RequireRange(r, "dcDestinationSize", m.dcDestinationSize, 1, json_read::MaxFootprint);
    r.Optional("coinGeneratorSize", m.coinGeneratorSize);
    json_read::RequireRange(r, "coinGeneratorSize", m.coinGeneratorSize, 1, json_read::MaxFootprint);
    r.Optional("warehouseHaloParticlesColor", m.warehouseHaloParticlesColor);
    r.Optional("destinationPackageConfigs", m.destinationPackageConfigs);
    r.Optional("landmarkData", m.landmarkData);
    r.Optional("decorationData", m.decorationData);
    r.Optional("coinGeneratorConfigs", m.coinGeneratorConfigs);
    r.RejectUnknownMembers();

    // A duplicate shows only once a list is complete. Refusing it here names the file and the
    // entry, before Init builds its lookups from the lists.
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
    // One entry for each objective type, which the later Init relies on.
    RejectDuplicateKinds(o.objectives, r.At().Member("objectives"), "objetiveType",
        [](const Objective& objective) { return objective.objetiveType; });
    return o;
}

// Reads one level on its own. levelId is the only required member at the top of the file, though
// nested records have required members of their own. Whether the id suits the file's position is
// checked by LoadLevelFiles, and whether MapData covers the level's kinds by LoadGameData.
LevelConfig LoadLevelConfig(const std::filesystem::path& file)
{
    const auto json = json_read::ParseFile(file);
    LevelConfig c;
    ObjectReader r(json, {file.string(), ""});
    r.Required("levelId", c.levelId);
    r.Optional("levelUIName", c.levelUIName);
    r.Optional("starsToUnlock", c.starsToUnlock);
    json_read::RequireRange(r, "starsToUnlock", c.starsToUnlock, 0, json_read::MaxCount);
    r.Optional("secondsToMaxDifficulty", c.secondsToMaxDifficulty);
    json_read::RequireRange(
        r, "secondsToMaxDifficulty", c.secondsToMaxDifficulty, json_read::MinSeconds, json_read::MaxSeconds);
    r.Optional("bgMat", c.bgMat);
    r.Optional("packagesToLoseForGameover", c.packagesToLoseForGameover);
    json_read::RequireRange(r, "packagesToLoseForGameover", c.packagesToLoseForGameover, 1, json_read::MaxCount);
    r.Optional("warehousePos", c.warehousePos);
    json_read::RequireOnMap(r.At().Member("warehousePos"), c.warehousePos);
    r.Optional("warehouseStorageCapacity", c.warehouseStorageCapacity);
    json_read::RequireRange(
        r, "warehouseStorageCapacity", c.warehouseStorageCapacity, 0, json_read::MaxStorageCapacity);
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
    // The error_code overloads report failure without throwing, so a missing or unreadable folder
    // ends in the same kind of message as a bad file.
    std::error_code ec;
    if (!std::filesystem::is_directory(levelsDir, ec)) {
        Location{levelsDir.string(), ""}.Fail("expected a folder of level files");
    }
    std::vector<std::filesystem::path> files;
    // Stops at the end or at the first error. If the folder cannot be opened, the iterator equals
    // end and ec is set, which the test after the loop picks up.
    for (std::filesystem::directory_iterator it(levelsDir, ec), end; !ec && it != end; it.increment(ec)) {
        // The extension must be .json in lower case; other files and folders are passed over.
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) {
            files.push_back(it->path());
        }
    }
    if (ec) {
        Location{levelsDir.string(), ""}.Fail("cannot list the folder: " + ec.message());
    }
    // A folder is listed in no fixed order, and position decides which level is expected. Names
    // compare as text, so 10.json sorts before 2.json; numbered names need leading zeros, as in
    // 02.json and 10.json.
    std::sort(files.begin(), files.end(),
        [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });

    std::vector<LevelFile> levels;
    std::map<LevelId, std::filesystem::path> seen;
    for (std::size_t i = 0; i < files.size(); ++i) {
        LevelConfig config = LoadLevelConfig(files[i]);
        const Location levelId{files[i].string(), "/levelId"};
        // Tested before the position: a repeated id would fail that check as well, but this
        // message names the other file.
        if (const auto it = seen.find(config.levelId); it != seen.end()) {
            levelId.Fail("duplicate levelId " + EnumNameString(config.levelId) + " (also in " +
                it->second.filename().string() + ")");
        }
        // Ids 0, 1, 3 fail at position 2, where London was read and NewYork must stand. A list
        // that stops early passes, since only the files found are compared.
        if (static_cast<std::size_t>(config.levelId) != i) {
            levelId.Fail("levelId " + EnumNameString(config.levelId) + " at list position " + std::to_string(i) +
                "; the level at position " + std::to_string(i) + " must be " + EnumNameString(static_cast<LevelId>(i)));
        }
        seen.emplace(config.levelId, files[i]);
        // The config is moved last, after its levelId has been used above.
        levels.push_back({files[i], std::move(config)});
    }
    return levels;
}

// Takes the list by value because it moves the configs out of it. The order is kept, so index i
// still holds level i.
LevelData ToLevelData(std::vector<LevelFile> levels)
{
    LevelData data;
    for (auto& level : levels) {
        data.levelConfigs.emplace_back(std::move(level.config));
    }
    return data;
}

} // namespace

// Runs no Init and no check against MapData; LoadGameData does both.
LevelData LoadLevelData(const std::filesystem::path& levelsDir) { return ToLevelData(LoadLevelFiles(levelsDir)); }

// Fills a local object and returns it whole, so a failure at any step hands out nothing half
// filled.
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
    // Both checks come after MapData's Init, whose lookups they use, and before the levels are
    // converted, because they need the file paths that ToLevelData drops.
    RejectKindsWithoutConfig(levels, game.mapData);
    RejectFeaturesWithoutTemplate(levels, game.mapData);
    game.levelData = ToLevelData(std::move(levels));
    game.levelData.Init();
    return game;
}

} // namespace drovenne
