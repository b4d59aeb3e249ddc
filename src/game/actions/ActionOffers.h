#pragma once

#include "game/actions/GameAction.h"
#include "game/actions/Refusal.h"
#include "platform/core/Event.h"

namespace drovenne {

// A build button: its price now and whether pressing it would be taken.
struct BuildOffer {
    int price = 0;
    bool isEnabled = false;
};

// An upgrade of the selected station: the price and level of the next step.
struct UpgradeOffer {
    int price = 0;
    // Levels bought so far.
    int level = 0;
    bool isEnabled = false;
};

enum class ConfirmButtonsLayout {
    // One big tick: a selection to let go as it is.
    BigYes = 0,
    // Tick and cross: a new station to buy or drop.
    YesWithNo = 1,
    // Tick and put back: a placed station moved somewhere else.
    YesWithReset = 2,
};

// The buttons under the station being placed or selected, as the game
// offers them.
struct StationButtonsOffer {
    bool isShown = false;
    ConfirmButtonsLayout layout = ConfirmButtonsLayout::BigYes;
    bool isYesEnabled = false;
    // The price of a new station, shown above it.
    bool isCostShown = false;
    int cost = 0;
    bool isUpgradesShown = false;

    bool IsCancelOffered() const { return isShown && layout != ConfirmButtonsLayout::BigYes; }
};

// The one road into a running game: every player action is submitted here,
// checked, and applied only when allowed. The interface asks it what to
// offer instead of deciding that itself.
class IGameActions {
public:
    virtual ~IGameActions() = default;

    // Raised after an action was applied, with the action as applied.
    platform::Event<const GameAction&> AppliedEvent;

    // Allowed, or why not; a refused action changes nothing.
    virtual Refusal Check(const GameAction& action) const = 0;
    virtual Refusal Submit(const GameAction& action) = 0;

    virtual BuildOffer OfferFor(BuildChoice choice) const = 0;
    virtual UpgradeOffer OfferFor(ConnectedStationUpgradeType type) const = 0;
    virtual const StationButtonsOffer& StationButtons() const = 0;
};

} // namespace drovenne
