#pragma once

#include "data/GameContext.h"
#include "game/actions/ActionOffers.h"
#include "kit/audio/IRadio.h"
#include "kit/tween/GlideRequests.h"
#include "platform/core/Routines.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "ui/panels/GameoverChart.h"
#include "ui/panels/LabelledButton.h"
#include "ui/panels/ObjectiveList.h"
#include "ui/panels/PanelButtons.h"
#include "ui/panels/RatingPrompt.h"

#include <array>

namespace drovenne::ui {

// The end of a game: first the blinking game-over button; once pressed, the
// card with the level, the score counting up, the high-score badge, the
// objectives ticked one by one as their stars fill, the chart of the days,
// then the rating prompt when it is due, and Restart and Home.
class GameoverPanel {
public:
    GameoverPanel(GameContext& context, platform::ui::RectTransform& parent, pebblekit::IRadio& radio);
    ~GameoverPanel();
    GameoverPanel(const GameoverPanel&) = delete;
    GameoverPanel& operator=(const GameoverPanel&) = delete;

    void SetActions(IGameActions* actions);
    // The card for the report, its stars of earlier games filled, sized
    // for the canvas.
    void SetupGameover(const GameoverReport& report, glm::vec2 canvasSize);
    // The game-over button grows in and blinks until pressed.
    void ShowPanel();
    // The game took the game-over button: the card plays.
    void PlayCard();
    // The game took the rating prompt's answer.
    void RatingAnswered(bool isThanked);
    void HidePanel(bool isImmediate);
    // Esc answers the rating prompt with Later.
    bool Back();

    bool IsShown() const { return background_.IsActiveSelf(); }
    bool IsCardInteractable() const { return buttons_.IsInteractable(); }
    // Stars filled on the card now.
    int FilledStars() const { return filledStars_; }
    platform::ui::Button& GameoverButton() { return gameoverButton_.button; }
    platform::ui::Image& Card() { return card_; }
    const platform::ui::Text& Score() const { return score_; }
    const platform::ui::Image& HighscoreBadge() const { return badge_; }
    ObjectiveList& Objectives() { return objectives_; }
    const platform::ui::Icon& Star(int index) const { return stars_.at(static_cast<std::size_t>(index)); }
    GameoverChart& Chart() { return chart_; }
    RatingPrompt& Rating() { return rating_; }
    platform::ui::Button& RestartButton() { return restart_.button; }
    platform::ui::Button& HomeButton() { return home_.button; }

    static constexpr glm::vec2 CardSize{1500.0F, 900.0F};
    static constexpr float BackgroundAlpha = 0.55F;
    static constexpr float FilledStarScale = 1.1F;

private:
    platform::Routine Blink();
    platform::Routine Play();
    void FillStar(int index, bool isAnimated);
    void CardReady();
    void Press(const GameAction& action);
    void StopTweens();

    GameContext& context_;
    pebblekit::IRadio& radio_;
    IGameActions* actions_ = nullptr;
    GameoverReport report_;
    float cardScale_ = 1.0F;
    int filledStars_ = 0;

    platform::ui::Image background_{"GameoverBackground"};
    LabelledButton gameoverButton_{"GameoverButton"};
    platform::ui::Image card_{"GameoverCard"};
    platform::ui::Text heading_{"GameoverHeading"};
    platform::ui::Text levelName_{"GameoverLevelName"};
    platform::ui::Icon scoreIcon_{"GameoverScoreIcon"};
    platform::ui::Text score_{"GameoverScore"};
    platform::ui::Image badge_{"HighscoreBadge"};
    platform::ui::RichText badgeText_{"HighscoreBadgeText"};
    std::array<platform::ui::Icon, 3> stars_;
    ObjectiveList objectives_;
    GameoverChart chart_;
    LabelledButton restart_{"GameoverRestart"};
    LabelledButton home_{"GameoverHome"};
    PanelButtons buttons_;
    // Over the card.
    platform::ui::RectTransform promptLayer_{"RatingLayer"};
    RatingPrompt rating_;

    pebblekit::TweenHandle buttonTween_;
    pebblekit::TweenHandle backgroundTween_;
    pebblekit::TweenHandle cardTween_;
    pebblekit::TweenHandle scoreTween_;
    pebblekit::TweenHandle badgeTween_;
    std::array<pebblekit::TweenHandle, 3> starTweens_;
    std::array<pebblekit::TweenHandle, 3> tickTweens_;
};

} // namespace drovenne::ui
