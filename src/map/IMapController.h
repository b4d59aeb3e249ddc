#pragma once

#include "data/Enums.h"
#include "platform/core/Event.h"

#include "data/GridIndex.h"

#include <glm/vec3.hpp>
#include <optional>

namespace platform {
class SceneObject;
} // namespace platform

namespace drovenne {

class Station;
struct MapSaveData;

// The map of a running game as the gameplay controller sees it: the reports
// it listens to and the requests it makes. Map points are on the ground
// plane where the finger holds a station.
class IMapController {
public:
    virtual ~IMapController() = default;

    platform::Event<Station&> StationAddedToNetwork;
    platform::Event<Station&> StationDragStart;
    platform::Event<Station&, glm::vec3> StationDragging;
    // station, isValidPlacement, isShowUpgrades, isShowCost
    platform::Event<Station&, bool, bool, bool> StationDragEnd;
    // station, isFree
    platform::Event<Station&, bool> StationAddedEvent;
    platform::Event<Station&> OldStationDragStart;
    platform::Event<Station&, DestinationPackageType, int> PackageReceivedEvent;
    platform::Event<Station&> PackageLostEvent;
    platform::Event<float> KickStationPercent;
    platform::Event<float> HiHatStationPercent;
    platform::Event<> HideStationButtons;
    platform::Event<const MapSaveData&> SaveMapDataEvent;
    platform::Event<Station&, int> CoinGeneratorCoinsEarnedEvent;
    platform::Event<int> TrainCoinsEarnedEvent;
    platform::Event<Station&> StationReachedMaxConnectionEvent;

    virtual void Init() = 0;
    virtual void SetupLevel() = 0;
    virtual void LoadLevel(const MapSaveData& mapSaveData) = 0;
    virtual void ClearMap() = 0;
    virtual void Gameover() = 0;
    virtual void SetStationsPause(bool isPause) = 0;
    virtual void StationUpgrade(ConnectedStationUpgradeType type) = 0;
    // Answers through SaveMapDataEvent.
    virtual void SaveMapData() = 0;
    // A press on the map with a station current: a movable one is taken
    // hold of, a warehouse or a placed hub is let go.
    virtual void InputDefaultDown(glm::vec3 mapPoint) = 0;
    virtual void InputDefault(glm::vec3 mapPoint) = 0;
    virtual void InputDefaultUp() = 0;
    // A new station from a build button, at the map point.
    virtual void DestinationPointerDown(DestinationPackageType type, glm::vec3 mapPoint) = 0;
    virtual void DcPointerDown(glm::vec3 mapPoint) = 0;
    virtual void CoinGeneratorPointerDown(glm::vec3 mapPoint) = 0;
    virtual void DestinationConfirmButtonsClick(bool isYes, bool isPlayAudio) = 0;
    // Lets whatever was selected go, then selects the station standing on
    // the index, if one does.
    virtual void SelectStationAt(GridIndex index) = 0;
    virtual void DeselectCurrentStation() = 0;
    // Collects the coins of the railway's train; true when it paid.
    virtual bool TapTrain(int railway) = 0;
    // The station being placed or edited, or nullptr.
    virtual Station* CurrentStation() const = 0;
    // A placed station whose node stands on the index, not the current one.
    virtual Station* PlacedStationAt(GridIndex index) const = 0;
    // Whether the railway's train carries coins that a tap would collect.
    virtual bool IsTrainTappable(int railway) const = 0;
    // What a tapped collider is: a placed station, or a car of a railway's train.
    virtual Station* StationOfCollider(const platform::SceneObject& collider) const = 0;
    virtual std::optional<int> RailwayOfTrain(const platform::SceneObject& collider) const = 0;
    virtual bool IsDragging() const = 0;
    // Whether the map takes the player's placing and selecting now.
    virtual bool IsInteractable() const = 0;
    virtual bool IsSafeMode() const = 0;
    virtual int WarehouseStorageCapacity() const = 0;
};

} // namespace drovenne
