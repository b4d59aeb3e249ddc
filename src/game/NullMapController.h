/*
 * Lets code written against IMapController run with no map behind it. The commands overridden here
 * have empty bodies, and the two queries answer with no current station and zero storage.
 */
#pragma once

#include "map/IMapController.h"

namespace drovenne {

// A map with nothing on it: the day clock and the counters run, no parcels.
class NullMapController : public IMapController {
public:
    void Init(IInputHandler&) override { }
    void SetupLevel() override { }
    void LoadLevel(const MapSaveData&) override { }
    void ClearMap() override { }
    void Gameover() override { }
    void SetStationsPause(bool) override { }
    void StationUpgrade(ConnectedStationUpgradeType) override { }
    void SaveMapData() override { }
    void InputDefaultDown(glm::vec2) override { }
    void DestinationPointerDown(DestinationPackageType) override { }
    void DcPointerDown() override { }
    void CoinGeneratorPointerDown() override { }
    void DestinationConfirmButtonsClick(bool, bool) override { }
    void YellowDestinationTutorialShown() override { }
    // Callers that test for null, as PointerActions does, take their path for no station held.
    Station* CurrentStation() const override { return nullptr; }
    int WarehouseStorageCapacity() const override { return 0; }
};

} // namespace drovenne
