#pragma once

#include "data/GameContext.h"
#include "game/actions/ActionOffers.h"
#include "kit/tween/GlideRequests.h"
#include "platform/core/Event.h"
#include "platform/core/Routines.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/panels/LabelledButton.h"
#include "ui/panels/PanelButtons.h"

namespace drovenne::ui {

// The rating prompt over the game-over card: it slides in from the bottom,
// submits Rate, Later or No, and slides out to the top once answered,
// thanking the player first when there was no page to send them to.
class RatingPrompt {
public:
    RatingPrompt(GameContext& context, platform::ui::RectTransform& parent);
    ~RatingPrompt();
    RatingPrompt(const RatingPrompt&) = delete;
    RatingPrompt& operator=(const RatingPrompt&) = delete;

    // It has slid out after an answer.
    platform::Event<> ClosedEvent;

    void SetActions(IGameActions* actions) { actions_ = actions; }
    void SlideIn();
    // The game took the answer.
    void Answered(bool isThanked);
    void HideImmediately();
    // Esc answers Later while the prompt takes presses.
    bool Back();

    bool IsShown() const { return panel_.IsActiveSelf(); }
    bool IsInteractable() const { return buttons_.IsInteractable(); }
    platform::ui::Image& Panel() { return panel_; }
    platform::ui::Button& RateButton() { return rate_.button; }
    platform::ui::Button& LaterButton() { return later_.button; }
    platform::ui::Button& NoButton() { return no_.button; }
    const platform::ui::Text& Thanks() const { return thanks_; }

    static constexpr glm::vec2 Size{1240.0F, 420.0F};
    static constexpr float ShownY = 60.0F;
    static constexpr float SlideTime = 0.5F;
    static constexpr float ThanksTime = 1.2F;

private:
    void Press(RatingButtonType button);
    platform::Routine SlideOut(float delay);

    GameContext& context_;
    IGameActions* actions_ = nullptr;
    platform::ui::Image panel_{"RatingPrompt"};
    platform::ui::Text description_{"RatingText"};
    platform::ui::Text thanks_{"RatingThanks"};
    LabelledButton rate_{"Rate"};
    LabelledButton later_{"Later"};
    LabelledButton no_{"No"};
    PanelButtons buttons_;
    pebblekit::TweenHandle slideTween_;
};

} // namespace drovenne::ui
