#pragma once

#include "data/Enums.h"
#include "platform/core/Event.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace drovenne {

class Station;
class IInputHandler;
struct MapSaveData;

// The map of a running game as the gameplay controller sees it: the reports
// it listens to and the requests it makes.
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

    virtual void Init(IInputHandler& inputHandler) = 0;
    virtual void SetupLevel() = 0;
    virtual void LoadLevel(const MapSaveData& mapSaveData) = 0;
    virtual void ClearMap() = 0;
    virtual void Gameover() = 0;
    virtual void SetStationsPause(bool isPause) = 0;
    virtual void StationUpgrade(ConnectedStationUpgradeType type) = 0;
    // Answers through SaveMapDataEvent.
    virtual void SaveMapData() = 0;
    virtual void InputDefaultDown(glm::vec2 screenPosition) = 0;
    virtual void DestinationPointerDown(DestinationPackageType type) = 0;
    virtual void DcPointerDown() = 0;
    virtual void CoinGeneratorPointerDown() = 0;
    virtual void DestinationConfirmButtonsClick(bool isYes, bool isPlayAudio) = 0;
    virtual void YellowDestinationTutorialShown() = 0;
    // The station being placed or edited, or nullptr.
    virtual Station* CurrentStation() const = 0;
    virtual int WarehouseStorageCapacity() const = 0;
};

} // namespace drovenne
