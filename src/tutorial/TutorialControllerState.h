#pragma once

namespace drovenne {

enum class TutorialControllerState {
    None = 0,
    YellowDestination = 1,
    BlueWaitingDestination = 2,
    BlueDestination = 3,
    StationUpgrade = 4,
    PackageLost = 5,
    CostMultiplierWaiting = 6,
    CostMultiplierInitiated = 7,
    CostMultiplier = 8,
    BuildingGeneration = 9,
    MaxConnections = 10,
    Warehouse = 11,
    Hub = 12,
};

} // namespace drovenne
