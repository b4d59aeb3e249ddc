#pragma once

#include "data/Enums.h"
#include "data/GameplayData.h"
#include "data/GridIndex.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

namespace drovenne {

// A parcel as the save keeps it.
struct SavedPackageData {
    DestinationPackageType destinationPackageType = DestinationPackageType::House1;
    ConnectedStationType originStationType = ConnectedStationType::Warehouse;
    int totalDistanceTravelled = 0;

    friend bool operator==(const SavedPackageData&, const SavedPackageData&) = default;
};

struct MapSaveConnectedStationData {
    // Kept as stored: an entry of an unknown kind is skipped on resume.
    int stationType = 0;
    GridIndex positionIndex;
    int storageUpgrades = 1;
    int connectionUpgrades = 1;
    float stationAddTime = 0.0F;
    float averageDelay = 5.0F;
    DestinationPackageType destinationPackageType = DestinationPackageType::House1;
    // In storage, oldest first.
    std::vector<SavedPackageData> allPackages;
    // Arrived and still appearing; they join storage after the stored ones.
    std::vector<SavedPackageData> appearingPackages;
    // The wait for the next parcel made here and the part of it passed;
    // a wait of 0 starts a new one.
    float packageWait = 0.0F;
    float packageWaitElapsed = 0.0F;

    friend bool operator==(const MapSaveConnectedStationData&, const MapSaveConnectedStationData&) = default;
};

struct MapSaveConnectionPackageData {
    SavedPackageData stationPackageData;
    bool isMovingReverse = false;
    // Distance along the connection's movement path.
    float moveTime = 0.0F;

    friend bool operator==(const MapSaveConnectionPackageData&, const MapSaveConnectionPackageData&) = default;
};

struct MapSaveConnectionsData {
    GridIndex startIndex;
    GridIndex endIndex;
    // From the start station's node to the end station's, both included.
    std::vector<GridIndex> path;
    float packageAcceptedElapsedTime = 0.0F;
    float reversePackageAcceptedElapsedTime = 0.0F;
    std::vector<MapSaveConnectionPackageData> mapSaveConnectionPackageData;

    friend bool operator==(const MapSaveConnectionsData&, const MapSaveConnectionsData&) = default;
};

struct MapSaveNonConnectedStationData {
    // Kept as stored: an entry of an unknown kind is skipped on resume.
    int stationType = 0;
    GridIndex positionIndex;
    float stationAddTime = 0.0F;
    // Game seconds since the last payout; none draws a new start.
    std::optional<float> elapsedTime;

    friend bool operator==(const MapSaveNonConnectedStationData&, const MapSaveNonConnectedStationData&) = default;
};

// A game in progress: the game record and the confirmed map, the warehouse
// first. Without a connected station it holds no game.
struct MapSaveData {
    GameplayData gameplayData;
    std::vector<MapSaveConnectedStationData> mapSaveConnectedStationData;
    std::vector<MapSaveConnectionsData> mapSaveConnectionsData;
    std::vector<MapSaveNonConnectedStationData> mapSaveNonConnectedStationData;

    bool HoldsGame() const { return !mapSaveConnectedStationData.empty(); }

    // Members under their field names, enumerations as their numbers, grid
    // indexes as [x, y]; the game record as GameplayData writes it.
    nlohmann::ordered_json ToJson() const;
    // The inverse of ToJson. An absent member keeps its initial value and
    // unknown members are ignored; a wrong type or an out-of-range kind
    // throws DataError naming the member's JSON path.
    static MapSaveData FromJson(const nlohmann::json& json);

    friend bool operator==(const MapSaveData&, const MapSaveData&) = default;
};

} // namespace drovenne
