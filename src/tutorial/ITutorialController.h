#pragma once

#include "data/Enums.h"
#include "tutorial/TutorialControllerState.h"

namespace drovenne {

class Station;
class ICamController;

// The guided first game as the gameplay controller drives it.
class ITutorialController {
public:
    virtual ~ITutorialController() = default;

    virtual TutorialControllerState State() const = 0;
    virtual void Init(ICamController& camera) = 0;
    virtual void SetActive(bool isActive) = 0;
    virtual void SetTargetStation(Station* station) = 0;

    virtual void StartWarehouseTutorial(float delay) = 0;
    virtual void StartFirstDestinationRoutine(float delay) = 0;
    virtual void StartSecondDestinationRoutine(float delay) = 0;
    virtual void StopSecondDestinationRoutine() = 0;
    virtual void StartStationUpgradeRoutine() = 0;
    virtual void StartCostMultiplierRoutine() = 0;

    virtual void DestinationPointerDown(DestinationPackageType type) = 0;
    virtual void DestinationPlaced() = 0;
    virtual void CostMultiplierInitiated() = 0;

    virtual void PackageLostTutorial(Station& station) = 0;
    virtual void StationReachedMaxConnectionTutorial(Station& station) = 0;
    virtual void TutorialPackageReceived(Station& station, DestinationPackageType type, int deliveryCost) = 0;
};

} // namespace drovenne
