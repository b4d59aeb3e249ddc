/*
 * Owns the gameplay canvas with its layers, panels and pooled map marks, and links them to the
 * game. Init must run first, as it hands the actions to the panels and subscribes to events;
 * ShowUI then starts a level and ClearUI ends it. Presses and keys go out as submitted actions,
 * and most panel changes come back through ActionApplied. isInteractable_ and isPausedByButton_
 * decide which input counts. Delayed steps run as routines owned by this object, so one StopAll
 * cancels them. Gauges and feedback stay in active lists while in use and are updated from there.
 */
#include "ui/gameplay/GameplayUI.h"

#include "data/GameplayData.h"
#include "data/RuntimeData.h"
#include "kit/text/Lingly.h"
#include "map/stations/ConnectedStations.h"
#include "platform/core/FrameLoop.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiRenderer.h"
#include "ui/UiStyle.h"
#include "ui/gameplay/DestinationPackage.h"

#include <algorithm>

namespace drovenne {
namespace {

using pebblekit::EffectsTypes;

constexpr float ShowStepSeconds = 0.5F;
// The camera pulls back before the game-over button comes.
constexpr float GameoverCardDelay = 2.5F;

// The order of the calls below decides which layer lies over which.
void Layer(platform::ui::RectTransform& layer, platform::ui::RectTransform& root)
{
    layer.SetParent(&root);
    layer.Stretch();
}

} // namespace

GameplayUI::GameplayUI(GameContext& context, pebblekit::IRadio& radio)
    : context_(context),
      radio_(radio),
      pipPool_(
          [this] {
              // The list owns the image and the pool only passes plain pointers round. Holding
              // each image by unique_ptr keeps its address fixed while the list grows.
              pips_.push_back(std::make_unique<platform::ui::Image>("ConnectionUpgrade"));
              platform::ui::Image* pip = pips_.back().get();
              pip->colour = RuntimeData::Turquoise();
              pip->cornerRadius = 4.5F;
              return pip;
          },
          [](platform::ui::Image*& pip) { pip->SetActive(true); },
          [this](platform::ui::Image*& pip) {
              pip->SetActive(false);
              pip->SetParent(&poolHolder_);
          }),
      iconPool_(
          [this] {
              icons_.push_back(std::make_unique<DestinationPackage>(context_));
              DestinationPackage* icon = icons_.back().get();
              // DestinationPackage raises this at the end of both an immediate and an animated
              // removal, so an icon finds its own way back to the pool.
              icon->RemovedEvent.Subscribe([this](DestinationPackage& done) { iconPool_.Return(&done); });
              return icon;
          },
          [](DestinationPackage*& icon) { icon->Image().SetActive(true); },
          [this](DestinationPackage*& icon) {
              icon->Image().SetActive(false);
              icon->Image().SetParent(&poolHolder_);
          }),
      gaugePool_([this] {
          gauges_.push_back(std::make_unique<ui::StorageGauge>(
              context_, gaugeLayer_, ui::GaugePools{pipPool_, iconPool_}, Projection()));
          ui::StorageGauge* gauge = gauges_.back().get();
          // The gauge leaves the active list before it is returned; otherwise Update and
          // GaugeHeight would still reach a gauge that is waiting for reuse.
          gauge->RemovedEvent.Subscribe([this](ui::StorageGauge& done) {
              activeGauges_.erase(std::remove(activeGauges_.begin(), activeGauges_.end(), &done), activeGauges_.end());
              gaugePool_.Return(&done);
          });
          return gauge;
      }),
      feedbackPool_([this] {
          feedback_.push_back(std::make_unique<ui::PackageFeedback>(context_, feedbackLayer_, Projection()));
          ui::PackageFeedback* item = feedback_.back().get();
          // Feedback that runs to its end comes back here. ClearUI returns the rest by itself.
          item->DoneEvent.Subscribe([this](ui::PackageFeedback& done) {
              activeFeedback_.erase(
                  std::remove(activeFeedback_.begin(), activeFeedback_.end(), &done), activeFeedback_.end());
              feedbackPool_.Return(&done);
          });
          return item;
      })
{
    platform::ui::RectTransform& root = canvas_.Root();
    // A lost parcel's mark shows over every gauge.
    for (auto* layer : {&gaugeLayer_, &feedbackLayer_, &controlsLayer_, &hudLayer_}) {
        Layer(*layer, root);
    }
    Layer(topLayer_, root);
    Layer(tutorialLayer_, root);
    // The panels cover everything else while they are open.
    Layer(panelLayer_, root);
    poolHolder_.SetParent(&root);
    // One inactive parent keeps all pooled pips and icons out of the picture.
    poolHolder_.SetActive(false);

    // The position is asked for through a callback, so a camera set later by SetMapCamera is used
    // without making the buttons anew.
    stationButtons_ = std::make_unique<ui::StationButtons>(
        context_, controlsLayer_, [this](glm::vec3 world) { return GetUIPosition(world); });
    buildPanel_ = std::make_unique<ui::BuildPanel>(context_, hudLayer_, radio_);
    timeScale_ = std::make_unique<ui::GameplayTimeScaleUI>(context_, hudLayer_);
    hud_ = std::make_unique<ui::HUD>(context_, topLayer_);
    dayComplete_ = std::make_unique<ui::DayCompletePanel>(context_, topLayer_, radio_);
    pausePanel_ = std::make_unique<ui::PausePanel>(context_, panelLayer_, radio_);
    gameoverPanel_ = std::make_unique<ui::GameoverPanel>(context_, panelLayer_, radio_);
    Relayout();
}

// The waiting routines use this object when they resume, so they must be stopped before it goes.
GameplayUI::~GameplayUI() { context_.Routines().StopAll(this); }

void GameplayUI::SetMapCamera(
    std::function<glm::vec2(glm::vec3)> worldToViewport, std::function<float()> orthographicSize)
{
    worldToViewport_ = std::move(worldToViewport);
    orthographicSize_ = std::move(orthographicSize);
}

// The camera size and the bar's edge are read at each call, so a pooled gauge follows later
// changes. The last callback gives the height of the bar's lower edge, measured from the canvas
// centre: on a canvas 1080 high with a bar depth of 100 it is 440. A negative depth counts as 0,
// which keeps the edge within the canvas. It uses hud_, so it may be called only once the HUD
// exists.
ui::MapProjection GameplayUI::Projection() const
{
    return {[this](glm::vec3 world) { return GetUIPosition(world); },
        [this] { return orthographicSize_ ? orthographicSize_() : platform::OrthoCamera{}.size; }, &canvas_,
        [this] { return canvas_.Size().y * 0.5F - std::max(0.0F, hud_->BarDepth()); }};
}

// Gives a canvas position with the origin at the centre. Until SetMapCamera has supplied a
// function, a default camera stands in.
glm::vec2 GameplayUI::GetUIPosition(glm::vec3 worldPosition) const
{
    glm::vec2 viewport;
    if (worldToViewport_) {
        viewport = worldToViewport_(worldPosition);
    } else {
        const glm::vec4 clip =
            platform::OrthoCamera{}.ViewProjection(canvas_.Aspect()) * glm::vec4(worldPosition, 1.0F);
        // Clip space runs from -1 to 1 and the viewport from 0 to 1, so -1 becomes 0 and 0 becomes
        // 0.5.
        viewport = glm::vec2(clip) * 0.5F + 0.5F;
    }
    const glm::vec2 size = canvas_.Size();
    // On a canvas of 1920 by 1080, the viewport point (0.75, 0.5) becomes (1440, 540) and then
    // (480, 0).
    return viewport * size - size * 0.5F;
}

void GameplayUI::Init(IInputHandler&, ICamController&, IGameActions& actions)
{
    // Drops the subscriptions of an earlier Init; without this a second call would make each event
    // run its handler twice.
    subscriptions_.Reset();
    // Only the address is kept here and in the panels, so the actions object must outlive their
    // use.
    actions_ = &actions;
    buildPanel_->SetActions(&actions);
    stationButtons_->SetActions(&actions);
    timeScale_->SetActions(&actions);
    pausePanel_->SetActions(&actions);
    gameoverPanel_->SetActions(&actions);
    subscriptions_.Add(context_.Events().DayChangeEvent, [this] { hud_->RefreshDay(true); });
    subscriptions_.Add(context_.Events().PackagesDeliveredChangeEvent, [this] { hud_->RefreshDelivered(true); });
    subscriptions_.Add(context_.Events().PackagesLostChangeEvent, [this] { hud_->RefreshLost(true); });
    subscriptions_.Add(context_.Events().CurrentCoinsChangeEvent, [this] { hud_->RefreshCoins(true); });
    // The settings open over the pause panel, so it follows the language too.
    subscriptions_.Add(pebblekit::Lingly::LinglyLanguageChangeEvent, [this] {
        hud_->RefreshDay(false);
        hud_->RefreshLevelName();
        pausePanel_->Fill();
    });

    subscriptions_.Add(hud_->PauseClickEvent, [this] { PauseClick(); });
    // The other half of the pause handling in ActionApplied, which turns input off until the panel
    // has finished closing.
    subscriptions_.Add(pausePanel_->ResumeCompleteEvent, [this] { isInteractable_ = true; });
    subscriptions_.Add(buildPanel_->Panel().PanelStateChangeEvent,
        [this](HUDPanelState state) { DestinationPanelStateChangeEvent.Raise(state); });
    subscriptions_.Add(context_.Loop().LateUpdate, [this](float) { Update(); });
}

// Needs a running game, since Fill and the level lookup below read its data. Everything is first
// put back to its starting state, and the controls come in only after a delay.
void GameplayUI::ShowUI()
{
    // A routine left from the last game could otherwise bring in the controls or the game-over
    // card in the middle of this one.
    context_.Routines().StopAll(this);
    isInteractable_ = false;
    isPausedByButton_ = false;
    pausePanel_->HideImmediately();
    dayComplete_->HideImmediately();
    gameoverPanel_->HidePanel(true);
    hud_->Reset();
    buildPanel_->Fill();
    pausePanel_->Fill();
    const bool isTutorial = context_.IsTutorial();
    timeScale_->Reset(!isTutorial);
    const GameplayData& game = context_.CurrentGameplayData();
    const auto& level = RuntimeData::LevelData().GetLevelConfig(game.CURRENT_LEVEL_ID());
    // The level's own hubs appear one after another first.
    const float delay = static_cast<float>(level.DcLevelData().size() + 1) * ShowStepSeconds;
    // With two hubs the wait is (2 + 1) * 0.5 = 1.5 seconds: a step for each hub and one more.
    showRoutine_ = context_.Routines().Start(this, ShowAfter(delay, isTutorial));
}

platform::Routine GameplayUI::ShowAfter(float delay, bool isTutorial)
{
    co_await platform::WaitForSeconds(delay);
    if (isTutorial) {
        ShowOnlyCoinsUI();
        hud_->SetPauseButtonShown(false);
    } else {
        ShowGameplayUI();
    }
}

void GameplayUI::ShowGameplayUI()
{
    // Input stays off until the HUD runs this callback, so a press during the wait before it does
    // nothing.
    hud_->SlideIn([this] { isInteractable_ = true; });
    buildPanel_->Panel().SetPanelState(HUDPanelState::Close);
    timeScale_->ShowPanel();
}

void GameplayUI::ShowUpperPanel()
{
    hud_->SlideIn([this] { isInteractable_ = true; });
}

void GameplayUI::ShowOnlyCoinsUI() { hud_->ShowOnlyCoins(); }

void GameplayUI::TutorialComplete()
{
    hud_->SetPauseButtonShown(true);
    hud_->SlidePauseAndName(ui::HUD::PauseX, ui::HUD::LevelNameX);
    timeScale_->ShowPanel();
}

// Works with or without a game-over before it. Active gauges are not touched here; they leave
// through their own RemovedEvent.
void GameplayUI::ClearUI()
{
    context_.Routines().StopAll(this);
    isInteractable_ = false;
    isPausedByButton_ = false;
    pausePanel_->HideImmediately();
    dayComplete_->HideImmediately();
    gameoverPanel_->HidePanel(true);
    stationButtons_->Clear();
    buildPanel_->Panel().SetPanelState(HUDPanelState::Hidden);
    // The feedback of the game that ended goes at once.
    while (!activeFeedback_.empty()) {
        ui::PackageFeedback* item = activeFeedback_.back();
        // Taken off the list first, so each pass shortens the list whatever Stop does.
        activeFeedback_.pop_back();
        item->Stop();
        feedbackPool_.Return(item);
    }
}

// Only the light moves back to Play. Nothing is submitted, so this can't change the game's speed.
void GameplayUI::CheckGameplayTimeScale()
{
    if (timeScale_->CurrentState() != GameplayTimeScaleState::Play) {
        timeScale_->ResetToPlay();
    }
}

void GameplayUI::SetDestinationPanelState(HUDPanelState state) { buildPanel_->Panel().SetPanelState(state); }

void GameplayUI::SetDestinationPanelArrowHighlight(bool isHighlighted)
{
    buildPanel_->Panel().ShowArrowButtonHighlight(isHighlighted);
}

HUDPanelState GameplayUI::DestinationPanelState() const { return buildPanel_->Panel().PanelState(); }

void GameplayUI::RefreshDestinationPanelForTutorial() { buildPanel_->Refresh(); }

void GameplayUI::ShowDayComplete(int reward) { dayComplete_->ShowDayCompleteAnimation(reward); }

// The item stays in the active list until its DoneEvent or ClearUI takes it out. The gauge's
// height is passed along so that the mark can take account of a gauge at that station.
void GameplayUI::ShowPackageDeliveredUI(Station& station, int deliveryCost)
{
    ui::PackageFeedback* item = feedbackPool_.Take();
    activeFeedback_.push_back(item);
    item->ShowCoins(station, deliveryCost, GaugeHeight(station));
}

void GameplayUI::ShowCoinGenerationUI(Station& station, int qty) { ShowPackageDeliveredUI(station, qty); }

void GameplayUI::ShowPackageLostUI(Station& station)
{
    ui::PackageFeedback* item = feedbackPool_.Take();
    activeFeedback_.push_back(item);
    item->ShowLost(station, GaugeHeight(station));
}

// A station without an active gauge counts as height 0. The search compares addresses, so two
// stations of the same kind are not mixed up.
float GameplayUI::GaugeHeight(const Station& station) const
{
    const auto it = std::find_if(activeGauges_.begin(), activeGauges_.end(),
        [&station](const ui::StorageGauge* gauge) { return gauge->CurrentStation() == &station; });
    return it != activeGauges_.end() ? (*it)->Height() : 0.0F;
}

void GameplayUI::ShowStationUI(Station& station)
{
    // Only connected stations get a gauge; a call for another station is ignored.
    auto* connected = dynamic_cast<ConnectedStations*>(&station);
    if (connected == nullptr) {
        return;
    }
    // A station joins the network again after a move; it keeps its gauge.
    const bool hasGauge = std::any_of(activeGauges_.begin(), activeGauges_.end(),
        [connected](const ui::StorageGauge* gauge) { return gauge->CurrentStation() == connected; });
    if (hasGauge) {
        return;
    }
    ui::StorageGauge* gauge = gaugePool_.Take();
    activeGauges_.push_back(gauge);
    gauge->ShowStationCapacity(*connected);
}

void GameplayUI::ShowStationButtons(Station& station, const StationButtonsOffer& offer)
{
    stationButtons_->ShowButtons(station, offer);
}

void GameplayUI::HideStationButtons() { stationButtons_->HideButtons(); }

// Turns input off at once, clears the controls away and leaves the card to a routine, so the card
// comes 2.5 seconds later.
void GameplayUI::ShowGameover(const GameoverReport& report)
{
    isInteractable_ = false;
    isPausedByButton_ = false;
    pausePanel_->HideImmediately();
    hud_->SlidePauseAndName(-100.0F, 50.0F);
    timeScale_->Gameover();
    stationButtons_->HideButtons();
    buildPanel_->Panel().SetPanelState(HUDPanelState::Hidden);
    // Must come before the start below, since both routines have the same owner and the new one
    // would be stopped too. It also cancels a ShowAfter still waiting, which would bring the
    // controls back.
    context_.Routines().StopAll(this);
    context_.Routines().Start(this, ShowGameoverAfter(GameoverCardDelay, report));
}

// The report is taken by value: the coroutine keeps its own copy across the wait, while the
// caller's reference may be gone by then.
platform::Routine GameplayUI::ShowGameoverAfter(float delay, GameoverReport report)
{
    co_await platform::WaitForSeconds(delay);
    gameoverPanel_->SetupGameover(report, canvas_.Size());
    gameoverPanel_->ShowPanel();
}

// Back from the settings, which opened over the pause panel.
void GameplayUI::CommonUIHidden() { pausePanel_->TakePresses(); }

// Only asks the game for a pause. The panel itself opens in ActionApplied, so a refused request
// changes nothing on screen.
void GameplayUI::PauseClick()
{
    // Only once the bar is in; the pause panel then covers the button.
    if (actions_ == nullptr || !isInteractable_) {
        return;
    }
    if (actions_->Submit(PauseButton{true}) == Refusal::Allowed) {
        radio_.PlayEffect(EffectsTypes::UIBackButtonClick);
    }
}

// Brings the interface in line with an action the game has taken, whether it came from a button, a
// key or a script. Actions not named here leave the interface as it is.
void GameplayUI::ActionApplied(const GameAction& action)
{
    if (std::holds_alternative<PressBuildButton>(action)) {
        buildPanel_->Panel().SetPanelState(HUDPanelState::Hidden);
    } else if (std::holds_alternative<Confirm>(action) || std::holds_alternative<Cancel>(action) ||
        std::holds_alternative<Upgrade>(action)) {
        buildPanel_->Panel().SetPanelState(HUDPanelState::Close);
    } else if (const auto* scale = std::get_if<SetTimeScale>(&action)) {
        timeScale_->Light(scale->state);
    } else if (const auto* pause = std::get_if<PauseButton>(&action)) {
        // The interface takes presses again once the panel has gone.
        isPausedByButton_ = pause->isPause;
        // Off for both pausing and resuming. After a resume it is ResumeCompleteEvent that turns
        // it on again.
        isInteractable_ = false;
        if (pause->isPause) {
            pausePanel_->Show();
        } else {
            pausePanel_->Resume();
        }
    } else if (std::holds_alternative<GameoverConfirm>(action)) {
        // A script may press it before the button has come.
        if (!gameoverPanel_->IsShown() && actions_ != nullptr) {
            // Cancels the waiting ShowGameoverAfter, which would otherwise set up and show the
            // card a second time.
            context_.Routines().StopAll(this);
            gameoverPanel_->SetupGameover(actions_->Panels().gameover, canvas_.Size());
        }
        gameoverPanel_->PlayCard();
    } else if (std::holds_alternative<RatingButton>(action)) {
        gameoverPanel_->RatingAnswered(actions_ != nullptr && actions_->Panels().isRatingThanked);
    }
}

// With the pause panel open this acts as its Back. Otherwise it switches between Pause and Play
// and returns false when input is off, the speed buttons are out of view or no game is on.
bool GameplayUI::TogglePause()
{
    if (isPausedByButton_) {
        return pausePanel_->Back();
    }
    if (!isInteractable_ || !timeScale_->IsShown() || !context_.IsGameOn()) {
        return false;
    }
    // Leaving Pause leads to Play, even if the game ran at FastForward before.
    timeScale_->Choose(timeScale_->CurrentState() == GameplayTimeScaleState::Pause ? GameplayTimeScaleState::Play
                                                                                   : GameplayTimeScaleState::Pause);
    return true;
}

// Unlike TogglePause, this does nothing under the pause panel. From Pause it goes straight to
// FastForward, since only FastForward leads to Play.
bool GameplayUI::ToggleFastForward()
{
    if (isPausedByButton_ || !isInteractable_ || !timeScale_->IsShown() || !context_.IsGameOn()) {
        return false;
    }
    timeScale_->Choose(timeScale_->CurrentState() == GameplayTimeScaleState::FastForward
            ? GameplayTimeScaleState::Play
            : GameplayTimeScaleState::FastForward);
    return true;
}

// Tries the topmost thing first and stops at the first step that handles the press: the game-over
// panel, the pause panel, the station buttons, the open build panel, then a pause. Changing the
// order would let a press reach something that lies under an open panel. False means that nothing
// used it.
bool GameplayUI::Back()
{
    if (gameoverPanel_->Back()) {
        return true;
    }
    if (isPausedByButton_) {
        return pausePanel_->Back();
    }
    ui::StationButtons& buttons = *stationButtons_;
    // A station still held is let go first, so its buttons can cancel it.
    if (!buttons.IsShowingButtons() && actions_ != nullptr && actions_->Check(Release{}) == Refusal::Allowed) {
        // Letting go may bring up the station's buttons, which is why they are asked about again
        // below.
        actions_->Submit(Release{});
    }
    if (buttons.IsShowingButtons()) {
        if (buttons.State() == ui::StationButtons::ConfirmButtonState::BigYes) {
            // Nothing to cancel: the selection is simply confirmed as it is.
            buttons.YesClick();
        } else {
            buttons.NoClick();
        }
        return true;
    }
    // A panel that doesn't take input is passed over, and the press falls through to the pause.
    if (buildPanel_->Panel().PanelState() == HUDPanelState::Open && buildPanel_->Panel().IsInteractable()) {
        buildPanel_->Panel().SetPanelState(HUDPanelState::Close);
        radio_.PlayEffect(EffectsTypes::UIBackButtonClick);
        DestinationPanelStateChangeEvent.Raise(HUDPanelState::Close);
        return true;
    }
    // Nothing to cancel: the game pauses, never quits.
    if (isInteractable_ && actions_ != nullptr && actions_->Check(PauseButton{true}) == Refusal::Allowed) {
        // PauseClick makes its own tests, submits the action and plays the sound, so the key and
        // the button behave alike.
        PauseClick();
        return true;
    }
    return false;
}

// Returns false when there is nothing to confirm or the yes button is inactive, so the caller can
// use the key for something else.
bool GameplayUI::ConfirmPlacement()
{
    if (isPausedByButton_ || !stationButtons_->IsShowingButtons() || !stationButtons_->IsYesActive()) {
        return false;
    }
    stationButtons_->YesClick();
    return true;
}

void GameplayUI::SetScreenSize(glm::ivec2 drawablePixels)
{
    canvas_.SetScreenSize(drawablePixels);
    Relayout();
}

// Draw leads here on each frame, so the layout is redone only when the canvas size has changed.
void GameplayUI::Relayout()
{
    if (canvas_.Size() == laidOutSize_) {
        return;
    }
    laidOutSize_ = canvas_.Size();
    buildPanel_->Layout(laidOutSize_.y);
}

void GameplayUI::Draw(platform::Renderer& renderer)
{
    // Set before drawing, so a resized window is laid out in the same frame.
    SetScreenSize(renderer.DrawableSize());
    platform::ui::UiRenderer(renderer).Draw(canvas_);
}

void GameplayUI::Update()
{
    // The HUD goes first, because a gauge can read the bar's depth through Projection and should
    // get the value from after this update.
    hud_->Update();
    stationButtons_->Update(canvas_.MapOffsetFactor());
    for (ui::StorageGauge* gauge : activeGauges_) {
        gauge->Update();
    }
    for (ui::PackageFeedback* item : activeFeedback_) {
        item->Update();
    }
}

} // namespace drovenne
