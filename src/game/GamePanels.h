#pragma once

#include "game/actions/ActionOffers.h"
#include "game/actions/GameAction.h"
#include "game/actions/Refusal.h"

namespace drovenne {

struct RatingPromptState;

// The modal panels of a running game as the game keeps them: which one is
// open, and what its buttons may do now. The interface shows them; the
// game's actions open, answer and close them.
class GamePanels {
public:
    // A new game of a level whose objectives the player has met so far.
    void Reset(const std::array<bool, 3>& levelObjectives);

    // Allowed, or why not, for a press on a panel (IsPanelAction); any other
    // action is refused while a panel is open.
    Refusal Check(const GameAction& action) const;
    bool IsOpen() const { return offer.open.has_value(); }

    void OpenPause() { offer.open = GamePanel::Pause; }
    void Close() { offer.open.reset(); }
    void OpenGameover(GameoverReport report);
    // The game-over button was pressed: the card comes, then the prompt.
    void ShowCard();
    void RatingAnswered(bool isThanked);

    const PanelsOffer& Offer() const { return offer; }

    // Asked once the game has been counted: never again after rating or
    // refusing, otherwise three games after the last postponement.
    static bool IsRatingPromptDue(const RatingPromptState& state);
    static constexpr int GamesBetweenPrompts = 3;

private:
    // The pause panel, or the game-over card once it is up.
    bool IsLeavingOffered() const;

    PanelsOffer offer;
};

} // namespace drovenne
