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
    }
    return "refused";
}

} // namespace drovenne
