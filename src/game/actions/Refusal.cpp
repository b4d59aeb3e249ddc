#include "game/actions/Refusal.h"

namespace drovenne {

std::string_view RefusalText(Refusal refusal)
{
    switch (refusal) {
    case Refusal::Allowed:
        return "allowed";
    case Refusal::GameNotOn:
        return "no game is running";
    case Refusal::NotEnoughCoins:
        return "not enough coins";
    case Refusal::NothingSelected:
        return "nothing selected";
    case Refusal::NotOfferedNow:
        return "not offered now";
    case Refusal::StationBeingPlaced:
        return "a station is being placed or edited";
    case Refusal::NoStationThere:
        return "no station there";
    case Refusal::NotOnThisLevel:
        return "not built on this level";
    case Refusal::LevelLocked:
        return "the level is locked: it needs more stars";
    case Refusal::ComingSoon:
        return "more levels are coming soon";
    case Refusal::NotAvailableYet:
        return "not in the game yet";
    case Refusal::ScreenChanging:
        return "the screen is changing";
    case Refusal::NotOnThisScreen:
        return "not on this screen";
    case Refusal::PanelOpen:
        return "a panel is open";
    case Refusal::TutorialPopupWaiting:
        return "the tutorial waits for its popup to be answered";
    }
    return "refused";
}

} // namespace drovenne
