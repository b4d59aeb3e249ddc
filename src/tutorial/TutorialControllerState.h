#pragma once

#include "data/Enums.h"

namespace drovenne {

// Where the guided first game stands. "Yellow" is the first destination
// (a house), "blue" the second (a factory).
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

template <> struct EnumNames<TutorialControllerState> {
    static constexpr std::string_view typeName = "TutorialControllerState";
    static constexpr auto names = std::to_array<std::string_view>({"None", "YellowDestination",
        "BlueWaitingDestination", "BlueDestination", "StationUpgrade", "PackageLost", "CostMultiplierWaiting",
        "CostMultiplierInitiated", "CostMultiplier", "BuildingGeneration", "MaxConnections", "Warehouse", "Hub"});
};

} // namespace drovenne
