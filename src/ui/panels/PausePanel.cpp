/*
 * Shows the pause card over a dimmed backdrop and turns button presses into game actions. Fill
 * prepares the texts and ticks for a level, Show refreshes what changes during play and slides the
 * card in, and Resume slides it out and reports when that is done. A press only submits its
 * action: the panel does not close itself, but waits for a call to Resume or HideImmediately. The
 * background is the parent of the card, so its active state stands for the whole panel.
 */
#include "ui/panels/PausePanel.h"

#include "data/GameplayData.h"
#include "data/RuntimeData.h"
#include "kit/text/Lingly.h"
#include "kit/tween/StopTween.h"
#include "platform/ui/Canvas.h"
#include "ui/UiStyle.h"

namespace drovenne::ui {
namespace {

using pebblekit::LinglyKeys;

// Its alpha is zero because Show fades it in from there to BackgroundAlpha.
constexpr glm::vec4 Backdrop{0.10F, 0.14F, 0.20F, 0.0F};

} // namespace

// The waiting routine uses this panel when it wakes, so it must not outlive it.
PausePanel::~PausePanel() { context_.Routines().StopAll(this); }

PausePanel::PausePanel(GameContext& context, platform::ui::RectTransform& parent, pebblekit::IRadio& radio)
    : context_(context), radio_(radio), objectives_(card_, -330.0F, -250.0F, 700.0F), buttons_(context)
{
    // The backdrop dims the map and keeps presses off it.
    background_.SetParent(&parent);
    background_.Stretch();
    background_.colour = Backdrop;
    background_.isRaycastTarget = true;

    card_.SetParent(&background_);
    card_.AnchorAt({0.5F, 0.5F});
    card_.sizeDelta = CardSize;
    StylePanel(card_, 56.0F);

    PlaceCardText(title_, card_, {0.0F, -125.0F}, {800.0F, 90.0F}, 68.0F, Colours::Ink);
    PlaceCardText(levelName_, card_, {0.0F, -190.0F}, {800.0F, 60.0F}, 44.0F, Colours::InkSoft);
    coins_.SetParent(&card_);
    coins_.AnchorAt({0.5F, 1.0F});
    coins_.anchoredPosition = {0.0F, -480.0F};
    coins_.sizeDelta = {600.0F, 70.0F};
    coins_.fontSize = 52.0F;
    coins_.colour = Colours::Ink;

    resume_.Build(
        card_, {0.5F, 0.0F}, {0.0F, 235.0F}, {560.0F, 112.0F}, RuntimeData::Turquoise(), Colours::White, Glyphs::Play);
    restart_.Build(
        card_, {0.5F, 0.0F}, {-290.0F, 95.0F}, {270.0F, 100.0F}, Colours::PanelMuted, Colours::Ink, Glyphs::Undo);
    home_.Build(card_, {0.5F, 0.0F}, {0.0F, 95.0F}, {270.0F, 100.0F}, Colours::PanelMuted, Colours::Ink, Glyphs::Home);
    settings_.Build(
        card_, {0.5F, 0.0F}, {290.0F, 95.0F}, {270.0F, 100.0F}, Colours::PanelMuted, Colours::Ink, Glyphs::Cog);
    buttons_.Add(resume_.button, [this] { Press(PauseButton{false}); });
    buttons_.Add(restart_.button, [this] { Press(RestartGame{}); });
    buttons_.Add(home_.button, [this] { Press(GoHome{}); });
    buttons_.Add(settings_.button, [this] { Press(OpenSettings{}); });

    background_.SetActive(false);
}

// The ticks come from the actions' panel data, so SetActions has to come first; without actions
// each objective stays unmet.
void PausePanel::Fill()
{
    const GameplayData& game = context_.CurrentGameplayData();
    const LevelConfig& level = RuntimeData::LevelData().GetLevelConfig(game.CURRENT_LEVEL_ID());
    title_.text = pebblekit::Lingly::GetLocal(LinglyKeys::PAUSE);
    levelName_.text = pebblekit::Lingly::GetLocal(level.LevelUIName());
    resume_.label.text = pebblekit::Lingly::GetLocal(LinglyKeys::RESUME);
    restart_.label.text = pebblekit::Lingly::GetLocal(LinglyKeys::RESTART);
    home_.label.text = pebblekit::Lingly::GetLocal(LinglyKeys::HOME);
    settings_.label.text = pebblekit::Lingly::GetLocal(LinglyKeys::SETTINGS);
    objectives_.Fill(level);
    if (actions_ != nullptr) {
        const auto& met = actions_->Panels().levelObjectives;
        for (int i = 0; i < 3; ++i) {
            objectives_.SetMet(i, met[static_cast<std::size_t>(i)]);
        }
    }
}

float PausePanel::HiddenY() const
{
    // Below the bottom of any screen shape the canvas takes.
    return -(CardSize.y + platform::ui::Canvas::ReferenceSize.x * 2.0F);
}

// Coins and offers are read on each opening, since they can differ from one pause to the next.
// Only Home and Settings are checked and faded; Resume and Restart keep their look, and a refused
// press on them is handled in Press.
void PausePanel::Show()
{
    coins_.text = CoinText(context_.CurrentGameplayData().CURRENT_COINS());
    if (actions_ != nullptr) {
        home_.SetOffered(actions_->Check(GoHome{}) == Refusal::Allowed);
        settings_.SetOffered(actions_->Check(OpenSettings{}) == Refusal::Allowed);
    }
    background_.SetActive(true);
    pebblekit::StopTween(backgroundTween_);
    pebblekit::StopTween(cardTween_);
    background_.colour.a = 0.0F;
    backgroundTween_ = pebblekit::GlideColorAlpha(
        context_.Tweens(), background_, BackgroundAlpha, SlideTime, pebblekit::EaseType::Linear);
    // The card starts from the hidden place even if it was still on its way out, so each opening
    // plays the whole slide.
    card_.anchoredPosition = {0.0F, HiddenY()};
    cardTween_ = pebblekit::GlideRtMove(
        context_.Tweens(), card_, glm::vec2(0.0F), SlideTime, pebblekit::EaseType::BackEaseInOut);
    buttons_.SlideIn();
}

// Presses stop first, so no button can submit a second action while the card leaves. The backdrop
// fades and the card drops together over SlideTime.
void PausePanel::Resume()
{
    buttons_.Stop();
    pebblekit::StopTween(backgroundTween_);
    pebblekit::StopTween(cardTween_);
    backgroundTween_ =
        pebblekit::GlideColorAlpha(context_.Tweens(), background_, 0.0F, SlideTime, pebblekit::EaseType::Linear);
    // The background goes inactive only when the slide ends, because the card is its child and
    // would vanish with it.
    cardTween_ = pebblekit::GlideRtMove(context_.Tweens(), card_, glm::vec2(0.0F, HiddenY()), SlideTime,
        pebblekit::EaseType::BackEaseInOut, 0.0F, [this] { background_.SetActive(false); });
    context_.Routines().StopAll(this);
    // With four buttons the wait is 0.875 s, longer than the card's 0.5 s slide, so the card is
    // out before the event is raised.
    context_.Routines().Start(this, ReportResumed(buttons_.StaggerTime()));
}

platform::Routine PausePanel::ReportResumed(float delay)
{
    co_await platform::WaitForSeconds(delay);
    ResumeCompleteEvent.Raise();
}

// Stopping the routine also drops a pending ResumeCompleteEvent, so listeners hear nothing from a
// panel hidden this way.
void PausePanel::HideImmediately()
{
    context_.Routines().StopAll(this);
    buttons_.Stop();
    pebblekit::StopTween(backgroundTween_);
    pebblekit::StopTween(cardTween_);
    background_.SetActive(false);
}

// Raising the button's own click sends Esc through the same checks and handler as a real press.
// False tells the caller that the panel did not use the key.
bool PausePanel::Back()
{
    if (!IsShown() || !buttons_.IsInteractable()) {
        return false;
    }
    resume_.button.OnClick.Raise();
    return true;
}

// PanelButtons has already closed the panel when this runs. After an accepted action it stays
// closed until it is shown again or TakePresses is called, and the click sounds only then.
void PausePanel::Press(const GameAction& action)
{
    if (actions_ != nullptr && actions_->Submit(action) == Refusal::Allowed) {
        radio_.PlayEffect(pebblekit::EffectsTypes::UIButtonClick);
        return;
    }
    // Refused: nothing happened, so the panel takes presses again.
    buttons_.SetInteractable(true);
}

} // namespace drovenne::ui
