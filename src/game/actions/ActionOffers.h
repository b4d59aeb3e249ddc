#pragma once

#include "game/actions/GameAction.h"
#include "game/actions/Refusal.h"
#include "platform/core/Event.h"

#include <array>
#include <optional>
#include <vector>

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

// One finished or last day of a game, for the game-over chart.
struct DayTally {
    int delivered = 0;
    int coinsEarned = 0;

    friend bool operator==(const DayTally&, const DayTally&) = default;
};

// What the game-over card shows.
struct GameoverReport {
    // Parcels delivered.
    int score = 0;
    bool isHighscore = false;
    // Objectives met, in this game or before: their stars are filled.
    std::array<bool, 3> completed{};
    // Objectives met for the first time in this game: their stars fill one
    // after another as the card plays.
    std::array<bool, 3> animate{};
    // The rating prompt follows the card.
    bool isRatingPrompt = false;
    // Every day played, the last one as far as it got.
    std::vector<DayTally> days;
};

// The panels as the game offers them: which one is open and what it holds.
struct PanelsOffer {
    std::optional<GamePanel> open;
    // The objectives of the level the player has ever met, for the pause panel.
    std::array<bool, 3> levelObjectives{};
    // Once the game-over button was pressed, the card is up.
    bool isCardShown = false;
    GameoverReport gameover;
    // Rate found no page to open: the prompt thanks the player instead.
    bool isRatingThanked = false;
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
    virtual const PanelsOffer& Panels() const = 0;
};

} // namespace drovenne
