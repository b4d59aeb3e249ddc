#pragma once

#include "data/GameContext.h"
#include "game/actions/ActionOffers.h"
#include "kit/audio/IRadio.h"
#include "kit/tween/GlideRequests.h"
#include "platform/core/Event.h"
#include "platform/core/Routines.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "ui/panels/LabelledButton.h"
#include "ui/panels/ObjectiveList.h"
#include "ui/panels/PanelButtons.h"

namespace drovenne::ui {

// The pause panel: the level, its objectives ticked as the player has ever
// met them, the coins, and Resume, Restart, Home and Settings. Each button
// submits its game action; what the game does not offer shows faded.
class PausePanel {
public:
    PausePanel(GameContext& context, platform::ui::RectTransform& parent, pebblekit::IRadio& radio);
    ~PausePanel();
    PausePanel(const PausePanel&) = delete;
    PausePanel& operator=(const PausePanel&) = delete;

    // Once Resume's slide out has ended.
    platform::Event<> ResumeCompleteEvent;

    void SetActions(IGameActions* actions) { actions_ = actions; }
    // A game starts: the level's name and objectives, ticked from its record.
    void Fill();
    // The game opened the panel: the coins now, then the card slides in.
    void Show();
    // The game resumed: the card slides out, then ResumeCompleteEvent.
    void Resume();
    void HideImmediately();
    // Esc presses Resume while the panel takes presses.
    bool Back();

    bool IsShown() const { return background_.IsActiveSelf(); }
    bool IsInteractable() const { return buttons_.IsInteractable(); }
    platform::ui::RectTransform& Card() { return card_; }
    const platform::ui::Text& LevelName() const { return levelName_; }
    const platform::ui::RichText& Coins() const { return coins_; }
    ObjectiveList& Objectives() { return objectives_; }
    platform::ui::Button& ResumeButton() { return resume_.button; }
    platform::ui::Button& RestartButton() { return restart_.button; }
    platform::ui::Button& HomeButton() { return home_.button; }
    platform::ui::Button& SettingsButton() { return settings_.button; }
    // The panel stayed while something opened over it, and takes presses again.
    void TakePresses() { buttons_.SetInteractable(true); }

    static constexpr glm::vec2 CardSize{980.0F, 860.0F};
    static constexpr float SlideTime = 0.5F;
    static constexpr float BackgroundAlpha = 0.45F;

private:
    void Press(const GameAction& action);
    platform::Routine ReportResumed(float delay);
    float HiddenY() const;

    GameContext& context_;
    pebblekit::IRadio& radio_;
    IGameActions* actions_ = nullptr;
    platform::ui::Image background_{"PauseBackground"};
    platform::ui::Image card_{"PauseCard"};
    platform::ui::Text title_{"PauseTitle"};
    platform::ui::Text levelName_{"PauseLevelName"};
    ObjectiveList objectives_;
    platform::ui::RichText coins_{"PauseCoins"};
    LabelledButton resume_{"Resume"};
    LabelledButton restart_{"Restart"};
    LabelledButton home_{"Home"};
    LabelledButton settings_{"Settings"};
    PanelButtons buttons_;
    pebblekit::TweenHandle cardTween_;
    pebblekit::TweenHandle backgroundTween_;
};

} // namespace drovenne::ui
