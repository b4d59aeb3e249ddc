/*
 * Keeps one record of which modal panel a running game has open, and judges presses against it.
 * The game-over path runs through OpenGameover and ShowCard, then, if the report asks for a
 * prompt, RatingAnswered, which returns to the card with home and restart offered. The methods
 * that open, answer and close panels change the record unconditionally, so a press has to go
 * through Check first.
 */
#include "game/GamePanels.h"

#include "progress/IProgressStore.h"

namespace drovenne {

void GamePanels::Reset(const std::array<bool, 3>& levelObjectives)
{
    offer = {};
    offer.levelObjectives = levelObjectives;
}

Refusal GamePanels::Check(const GameAction& action) const
{
    const auto ok = [](bool isOffered) { return isOffered ? Refusal::Allowed : Refusal::NotOfferedNow; };
    if (std::holds_alternative<PauseButton>(action)) {
        // Off: the pause panel's Resume. On: the panel is opened only once.
        return std::get<PauseButton>(action).isPause ? (IsOpen() ? Refusal::PanelOpen : Refusal::Allowed)
                                                     : ok(offer.open == GamePanel::Pause);
    }
    if (std::holds_alternative<RestartGame>(action) || std::holds_alternative<GoHome>(action)) {
        return ok(IsLeavingOffered());
    }
    if (std::holds_alternative<OpenSettings>(action)) {
        return ok(offer.open == GamePanel::Pause);
    }
    // Refused once the card is up, so a second press cannot run ShowCard again.
    if (std::holds_alternative<GameoverConfirm>(action)) {
        return ok(offer.open == GamePanel::Gameover && !offer.isCardShown);
    }
    if (std::holds_alternative<RatingButton>(action)) {
        return ok(offer.open == GamePanel::Rating);
    }
    return IsOpen() ? Refusal::PanelOpen : Refusal::Allowed;
}

bool GamePanels::IsLeavingOffered() const
{
    return offer.open == GamePanel::Pause || (offer.open == GamePanel::Gameover && offer.isCardShown);
}

void GamePanels::OpenGameover(GameoverReport report)
{
    offer.open = GamePanel::Gameover;
    offer.isCardShown = false;
    offer.isRatingThanked = false;
    offer.gameover = std::move(report);
}

void GamePanels::ShowCard()
{
    offer.isCardShown = true;
    if (offer.gameover.isRatingPrompt) {
        offer.open = GamePanel::Rating;
    }
}

void GamePanels::RatingAnswered(bool isThanked)
{
    offer.isRatingThanked = isThanked;
    offer.open = GamePanel::Gameover;
}

bool GamePanels::IsRatingPromptDue(const RatingPromptState& state)
{
    // With the last prompt postponed at game 4, game 6 gives 2 and stays quiet; game 7 gives 3 and
    // asks.
    return !state.isRatingComplete && state.totalGames - state.lastRatingPopupGame >= GamesBetweenPrompts;
}

} // namespace drovenne
