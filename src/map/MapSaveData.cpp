/*
 * Writes a game in progress to JSON and reads it back. Writing starts at ToJson and goes down
 * through one small builder for a station, a connection, a parcel or an index. Reading starts from
 * default values, and the Read overloads replace the members they find and check the ranges as
 * they go, so a bad number fails under its own JSON path. Member names are spelled out on both
 * sides and must stay in step: an absent member keeps its default, so a name changed on one side
 * only would lose its value without an error.
 */
#include "map/MapSaveData.h"

#include "data/JsonRead.h"

#include <nlohmann/json.hpp>

namespace drovenne {

namespace json_read {
namespace {

// Stored enumerations are their numbers.
template <typename E> void ReadNumber(const nlohmann::json& object, std::string_view name, const Location& at, E& out)
{
    // An absent member leaves the caller's value alone, so the struct's default stands.
    const auto member = object.find(name);
    if (member == object.end()) {
        return;
    }
    // The number is checked as a plain int before the cast, so no value outside the enumeration is
    // ever stored. For an enumeration of three values, 0 to 2 pass and -1 or 3 fails.
    int number = 0;
    Read(*member, at.Member(name), number);
    if (number < 0 || number >= EnumCount<E>()) {
        at.Member(name).Fail("expected the number of a " + std::string(EnumNames<E>::typeName) + ", 0 to " +
            std::to_string(EnumCount<E>() - 1));
    }
    out = static_cast<E>(number);
}

// A save from another machine is read as warily as a script: every number
// that meets arithmetic is bounded, and an index must be on the map.
constexpr int kMaxUpgrades = 1000;
// This limit and the one for seconds are whole numbers small enough for a float to hold exactly,
// so the casts below do not shift them.
constexpr int kMaxDistance = 1'000'000;
constexpr double kMaxSeconds = 1.0e7;

// The location comes apart from the index, so OnMap can name a member while the path loop names a
// single element of its list.
void RequireOnMap(const Location& at, GridIndex index)
{
    if (!IsOnMap(index)) {
        at.Fail("off the map (|x| + |y| must be at most " + std::to_string(MapLimit) + ")");
    }
}

// The range is checked even when the member is absent, so a field's default must lie inside its
// own limits. Both ends are allowed.
template <typename T> void Bounded(ObjectReader& reader, std::string_view name, T& out, T low, T high)
{
    reader.Optional(name, out);
    // Written as a negated "inside" test so that a NaN fails too: its comparisons are all false,
    // and a test for "below or above" would let it pass.
    if (!(out >= low && out <= high)) {
        reader.At().Member(name).Fail(
            "must be from " + nlohmann::json(low).dump() + " to " + nlohmann::json(high).dump());
    }
}

void Seconds(ObjectReader& reader, std::string_view name, float& out)
{
    Bounded(reader, name, out, 0.0F, static_cast<float>(kMaxSeconds));
}

// As with Bounded, the check also covers the default left by an absent member.
void OnMap(ObjectReader& reader, std::string_view name, GridIndex& out)
{
    reader.Optional(name, out);
    RequireOnMap(reader.At().Member(name), out);
}

} // namespace

void Read(const nlohmann::json& value, const Location& at, SavedPackageData& out)
{
    ObjectReader reader(value, at);
    // ReadNumber looks the member up itself, so it takes the raw value and its location instead of
    // the reader.
    ReadNumber(value, "destinationPackageType", at, out.destinationPackageType);
    ReadNumber(value, "originStationType", at, out.originStationType);
    Bounded(reader, "totalDistanceTravelled", out.totalDistanceTravelled, 0, kMaxDistance);
}

void Read(const nlohmann::json& value, const Location& at, MapSaveConnectedStationData& out)
{
    ObjectReader reader(value, at);
    // Read as a plain int without a range check: ReadNumber would reject the whole save over a
    // kind that resuming can simply skip.
    reader.Optional("stationType", out.stationType);
    OnMap(reader, "positionIndex", out.positionIndex);
    // Upgrade levels count from 1, so a stored 0 is refused.
    Bounded(reader, "storageUpgrades", out.storageUpgrades, 1, kMaxUpgrades);
    Bounded(reader, "connectionUpgrades", out.connectionUpgrades, 1, kMaxUpgrades);
    Seconds(reader, "stationAddTime", out.stationAddTime);
    // The lower limit lies just above zero, so a stored delay of 0 fails, while an absent one
    // becomes 5.
    Bounded(reader, "averageDelay", out.averageDelay, 0.001F, static_cast<float>(kMaxSeconds));
    ReadNumber(value, "destinationPackageType", at, out.destinationPackageType);
    reader.Optional("allPackages", out.allPackages);
    reader.Optional("appearingPackages", out.appearingPackages);
    Seconds(reader, "packageWait", out.packageWait);
    Seconds(reader, "packageWaitElapsed", out.packageWaitElapsed);
}

void Read(const nlohmann::json& value, const Location& at, MapSaveConnectionPackageData& out)
{
    ObjectReader reader(value, at);
    reader.Optional("stationPackageData", out.stationPackageData);
    reader.Optional("isMovingReverse", out.isMovingReverse);
    // Despite its name this is a distance, so it is held to the distance limit and not to the one
    // for seconds.
    Bounded(reader, "moveTime", out.moveTime, 0.0F, static_cast<float>(kMaxDistance));
}

void Read(const nlohmann::json& value, const Location& at, MapSaveConnectionsData& out)
{
    ObjectReader reader(value, at);
    OnMap(reader, "startIndex", out.startIndex);
    OnMap(reader, "endIndex", out.endIndex);
    reader.Optional("path", out.path);
    // The list is read first and its nodes are checked afterwards one by one, so the error names
    // the bad element. An empty path passes.
    for (std::size_t i = 0; i < out.path.size(); ++i) {
        RequireOnMap(at.Member("path").Element(i), out.path[i]);
    }
    Seconds(reader, "packageAcceptedElapsedTime", out.packageAcceptedElapsedTime);
    Seconds(reader, "reversePackageAcceptedElapsedTime", out.reversePackageAcceptedElapsedTime);
    reader.Optional("mapSaveConnectionPackageData", out.mapSaveConnectionPackageData);
}

void Read(const nlohmann::json& value, const Location& at, MapSaveNonConnectedStationData& out)
{
    ObjectReader reader(value, at);
    reader.Optional("stationType", out.stationType);
    OnMap(reader, "positionIndex", out.positionIndex);
    Seconds(reader, "stationAddTime", out.stationAddTime);
    // The optional is set only when the member is present. A stored 0 therefore stays a real
    // elapsed time of 0, distinct from none.
    if (value.contains("elapsedTime")) {
        float elapsed = 0.0F;
        Seconds(reader, "elapsedTime", elapsed);
        out.elapsedTime = elapsed;
    }
}

} // namespace json_read

namespace {

nlohmann::ordered_json IndexJson(GridIndex index) { return nlohmann::ordered_json::array({index.x, index.y}); }

// A braced list whose entries are all pairs led by a string becomes a JSON object, and
// ordered_json keeps the members in the order written here.
nlohmann::ordered_json PackageJson(const SavedPackageData& package)
{
    return {{"destinationPackageType", static_cast<int>(package.destinationPackageType)},
        {"originStationType", static_cast<int>(package.originStationType)},
        {"totalDistanceTravelled", package.totalDistanceTravelled}};
}

// Starting from array() makes an empty storage come out as [] and not as null. The other lists
// here start the same way.
nlohmann::ordered_json PackagesJson(const std::vector<SavedPackageData>& packages)
{
    auto list = nlohmann::ordered_json::array();
    for (const SavedPackageData& package : packages) {
        list.push_back(PackageJson(package));
    }
    return list;
}

// The counterpart of Read for a connected station. The station kind is already a number and goes
// out unchanged, so an unknown one survives a load and a save.
nlohmann::ordered_json StationJson(const MapSaveConnectedStationData& station)
{
    return {{"stationType", station.stationType}, {"positionIndex", IndexJson(station.positionIndex)},
        {"storageUpgrades", station.storageUpgrades}, {"connectionUpgrades", station.connectionUpgrades},
        {"stationAddTime", station.stationAddTime}, {"averageDelay", station.averageDelay},
        {"destinationPackageType", static_cast<int>(station.destinationPackageType)},
        {"allPackages", PackagesJson(station.allPackages)},
        {"appearingPackages", PackagesJson(station.appearingPackages)}, {"packageWait", station.packageWait},
        {"packageWaitElapsed", station.packageWaitElapsed}};
}

nlohmann::ordered_json ConnectionJson(const MapSaveConnectionsData& connection)
{
    auto path = nlohmann::ordered_json::array();
    for (GridIndex index : connection.path) {
        path.push_back(IndexJson(index));
    }
    auto riding = nlohmann::ordered_json::array();
    for (const MapSaveConnectionPackageData& package : connection.mapSaveConnectionPackageData) {
        riding.push_back({{"stationPackageData", PackageJson(package.stationPackageData)},
            {"isMovingReverse", package.isMovingReverse}, {"moveTime", package.moveTime}});
    }
    return {{"startIndex", IndexJson(connection.startIndex)}, {"endIndex", IndexJson(connection.endIndex)},
        {"path", std::move(path)}, {"packageAcceptedElapsedTime", connection.packageAcceptedElapsedTime},
        {"reversePackageAcceptedElapsedTime", connection.reversePackageAcceptedElapsedTime},
        {"mapSaveConnectionPackageData", std::move(riding)}};
}

} // namespace

nlohmann::ordered_json MapSaveData::ToJson() const
{
    auto stations = nlohmann::ordered_json::array();
    for (const MapSaveConnectedStationData& station : mapSaveConnectedStationData) {
        stations.push_back(StationJson(station));
    }
    auto connections = nlohmann::ordered_json::array();
    for (const MapSaveConnectionsData& connection : mapSaveConnectionsData) {
        connections.push_back(ConnectionJson(connection));
    }
    auto generators = nlohmann::ordered_json::array();
    for (const MapSaveNonConnectedStationData& generator : mapSaveNonConnectedStationData) {
        nlohmann::ordered_json entry{{"stationType", generator.stationType},
            {"positionIndex", IndexJson(generator.positionIndex)}, {"stationAddTime", generator.stationAddTime}};
        // Left out when unset, since Read takes the member's absence to mean none.
        if (generator.elapsedTime) {
            entry["elapsedTime"] = *generator.elapsedTime;
        }
        generators.push_back(std::move(entry));
    }
    // Going through text turns the game record into an ordered_json value whichever JSON type its
    // own ToJson returns, with its members in the order they were printed.
    return {{"gameplayData", nlohmann::ordered_json::parse(gameplayData.ToJson().dump())},
        {"mapSaveConnectedStationData", std::move(stations)}, {"mapSaveConnectionsData", std::move(connections)},
        {"mapSaveNonConnectedStationData", std::move(generators)}};
}

// Starts from a default save, so an empty object gives one without stations, for which HoldsGame
// is false.
MapSaveData MapSaveData::FromJson(const nlohmann::json& json)
{
    MapSaveData data;
    // The empty location stands for the document's root, where the paths in error messages begin.
    json_read::ObjectReader reader(json, {});
    if (const auto game = json.find("gameplayData"); game != json.end()) {
        data.gameplayData = GameplayData::FromJson(*game);
    }
    reader.Optional("mapSaveConnectedStationData", data.mapSaveConnectedStationData);
    reader.Optional("mapSaveConnectionsData", data.mapSaveConnectionsData);
    reader.Optional("mapSaveNonConnectedStationData", data.mapSaveNonConnectedStationData);
    return data;
}

} // namespace drovenne
