#pragma once

#include <string_view>

namespace drovenne {

// Why the game turned an action down; Allowed when it did not.
enum class Refusal {
    Allowed = 0,
    GameNotOn = 1,
    NotEnoughCoins = 2,
    NothingSelected = 3,
    NotOfferedNow = 4,
    StationBeingPlaced = 5,
    NoStationThere = 6,
    NotOnThisLevel = 7,
    LevelLocked = 8,
    ComingSoon = 9,
    NotAvailableYet = 10,
    ScreenChanging = 11,
    NotOnThisScreen = 12,
    PanelOpen = 13,
    TutorialPopupWaiting = 14,
};

// A short reason a player would understand ("not enough coins").
std::string_view RefusalText(Refusal refusal);

} // namespace drovenne
