/*
 * Leads the player through the lessons as a chain of routines: each waits, sets up a popup or
 * demonstration, and leaves it to a tap, a confirmed placement or a map event to start the next.
 * The state field says which lesson is current and so how an event is read, while popup holds what
 * the canvas draws. The chain runs from warehouse and hub through two destinations to the upgrade
 * and cost multiplier, with the connection-limit and lost-package lessons joining when the map
 * first reports them. Routines share these fields, so they check for an open popup after waiting.
 * All are started with this object as owner, which lets them be stopped together.
 */
#include "tutorial/TutorialController.h"

#include "data/GameContext.h"
#include "data/GameplayData.h"
#include "data/LevelConfig.h"
#include "game/actions/ActionOffers.h"
#include "input/ICamController.h"
#include "kit/audio/IRadio.h"
#include "map/MapController.h"
#include "map/grid/NodeGraph.h"
#include "map/stations/ConnectedStations.h"
#include "map/stations/Warehouse.h"
#include "platform/core/Rounding.h"
#include "tutorial/ITutorialHost.h"
#include "ui/gameplay/IGameplayUI.h"

namespace drovenne {

namespace {

// Where the camera glides to show the level's hub, and where the hand
// drags the first destination to, in its range.
constexpr glm::vec3 kHubViewPosition{0.0F, 0.0F, 4.0F};
// The canvas sizes the range disc from this point and the hub position, so moving either changes
// the disc as well as the drag path.
constexpr glm::vec3 kFirstDestinationPosition{0.0F, 0.0F, 7.0F};
// The share of the warehouse's storage that brings the upgrade lesson.
constexpr float kUpgradeFillShare = 0.7F;

} // namespace

TutorialController::TutorialController(TutorialCollaborators collaborators) : c(collaborators) { }

// Suspended routines hold this pointer, so none may resume after the controller is gone.
TutorialController::~TutorialController() { c.context.Routines().StopAll(this); }

// Switching on only sets the flag; StartTutorial does the real start. Switching off stops the
// routines before the state is cleared, so no half-finished lesson can write to it later.
void TutorialController::SetActive(bool active)
{
    isActive = active;
    if (active) {
        return;
    }
    c.context.Routines().StopAll(this);
    subscriptions.Reset();
    packageReceivedSubscription.Reset();
    packageLostSubscription.Reset();
    maxConnectionSubscription.Reset();
    popup = {};
    state = TutorialControllerState::None;
    isPausedForPopup = false;
}

void TutorialController::StartTutorial()
{
    // Clears an earlier run first; otherwise a restart would subscribe twice and leave old
    // routines working beside the new ones.
    SetActive(false);
    isActive = true;
    isSecondDestinationPlaced = false;
    isComplete = false;
    targetStation = nullptr;
    targetPosition.reset();

    subscriptions.Add(c.host.Actions().AppliedEvent, [this](const GameAction& action) { ActionApplied(action); });
    subscriptions.Add(c.host.PlacementConfirmedEvent, [this](Station* s, bool isYes) { PlacementConfirmed(s, isYes); });
    subscriptions.Add(
        c.ui.DestinationPanelStateChangeEvent, [this](HUDPanelState s) { DestinationPanelStateChange(s); });
    // Kept apart from the general subscriptions so that each of these one-time lessons can drop
    // its own event and leave the rest in place.
    packageLostSubscription.Add(c.map.PackageLostEvent, [this](Station&) { PackageLost(); });
    maxConnectionSubscription.Add(
        c.map.StationReachedMaxConnectionEvent, [this](Station& s) { StationReachedMaxConnection(s); });
    Start(ShowWarehouseTutorial(3.0F));
}

bool TutorialController::IsBuildAllowed(BuildChoice choice) const
{
    // After the second destination every choice is open. Before it the answer follows the lesson:
    // in YellowDestination only House1 passes, and in the hub lesson nothing does.
    if (!isActive || isSecondDestinationPlaced) {
        return true;
    }
    // Until both destinations stand, only the one a lesson asks for.
    const bool isDestination = choice.kind == BuildKind::Destination;
    switch (state) {
    case TutorialControllerState::YellowDestination:
        return isDestination && choice.type == DestinationPackageType::House1;
    case TutorialControllerState::BlueWaitingDestination:
    case TutorialControllerState::BlueDestination:
        return isDestination && choice.type == DestinationPackageType::Factory;
    default:
        return false;
    }
}

bool TutorialController::IsBgPanelTappable() const
{
    // The panel shows at once but becomes clickable later, so a shown panel alone is not enough.
    return isActive && popup.isBgPanelShown && popup.isBgPanelClickable;
}

bool TutorialController::IsButtonPressable() const
{
    return isActive && popup.isButtonShown && popup.isBgPanelClickable;
}

void TutorialController::TutorialBgPanelClick()
{
    if (!IsBgPanelTappable()) {
        return;
    }
    // Remembered before the reset to None, because BgPanelTapped picks the next step from it and
    // may set a new state itself.
    const TutorialControllerState tapped = state;
    // HideTutorialPopup leaves the panel alone, so it is cleared here; otherwise IsPopupUp would
    // stay true and hold up waiting routines.
    popup.isBgPanelShown = false;
    HideTutorialPopup();
    state = TutorialControllerState::None;
    BgPanelTapped(tapped);
}

void TutorialController::BgPanelTapped(TutorialControllerState tapped)
{
    SetPause(false);
    switch (tapped) {
    case TutorialControllerState::Warehouse:
        Start(ShowHubTutorial(1.0F));
        break;
    case TutorialControllerState::Hub:
        RestartFirstDestination(1.0F);
        break;
    case TutorialControllerState::BuildingGeneration:
        Start(ShowSecondDestinationTutorial());
        break;
    case TutorialControllerState::CostMultiplier:
        c.camera.SetZoomAllowed(true);
        c.ui.SetDestinationPanelState(HUDPanelState::Close);
        break;
    case TutorialControllerState::MaxConnections:
        // The lesson it came in the middle of goes on.
        state = interruptedState;
        if (state == TutorialControllerState::YellowDestination) {
            RestartFirstDestination(0.0F);
        }
        break;
    case TutorialControllerState::PackageLost:
        // Set before the calls below, so whatever they ask of the controller finds the tutorial
        // already complete.
        isComplete = true;
        c.host.CompleteTutorial();
        c.ui.TutorialComplete();
        break;
    default:
        break;
    }
}

void TutorialController::TutorialButtonClick()
{
    if (!IsButtonPressable()) {
        return;
    }
    popup.isButtonShown = false;
    // PlacementConfirmed looks for this state to start the cost multiplier lesson, so it is set
    // before the map opens the upgrade.
    state = TutorialControllerState::CostMultiplierWaiting;
    popup.hand = HandDemonstration::None;
    HideTutorialPopup();
    SetPause(false);
    // The upgrade buttons open on the warehouse; taps on stations work from now.
    c.map.StationUpgradeTutorialClick();
}

void TutorialController::ActionApplied(const GameAction& action)
{
    if (const auto* press = std::get_if<PressBuildButton>(&action)) {
        if (press->choice.kind == BuildKind::Destination) {
            DestinationButtonDown(press->choice.type);
        }
    } else if (const auto* pause = std::get_if<PauseButton>(&action); pause != nullptr && !pause->isPause) {
        // Resuming from the pause panel does not let a waiting popup's game run.
        if (isPausedForPopup) {
            // Goes straight to the host because isPausedForPopup is already true and must stay so
            // until the popup is dealt with.
            c.host.SetPause(true);
        }
    }
}

// Clears the screen for the player's own drag but keeps the state, so a later cross, tick or
// closed panel is still read as part of this lesson.
void TutorialController::DestinationButtonDown(DestinationPackageType type)
{
    if ((type == DestinationPackageType::House1 && state == TutorialControllerState::YellowDestination) ||
        (type == DestinationPackageType::Factory && state == TutorialControllerState::BlueDestination)) {
        StopDemonstration();
        HideTutorialPopup();
    }
}

// Closing the panel without placing brings the demonstration back after half a second. While the
// second destination is only awaited, the arrow is lit when the panel is closed and unlit when it
// is open; Hidden changes nothing.
void TutorialController::DestinationPanelStateChange(HUDPanelState panelState)
{
    if (panelState == HUDPanelState::Close && state == TutorialControllerState::YellowDestination) {
        StopDemonstration();
        RestartFirstDestination(0.5F);
    } else if (state == TutorialControllerState::BlueWaitingDestination && panelState != HUDPanelState::Hidden) {
        c.ui.SetDestinationPanelArrowHighlight(panelState == HUDPanelState::Close);
    } else if (panelState == HUDPanelState::Close && state == TutorialControllerState::BlueDestination) {
        StopDemonstration();
        HideTutorialPopup();
        RestartSecondDestinationPopup(0.5F);
    }
}

void TutorialController::PlacementConfirmed(Station* station, bool isYes)
{
    switch (state) {
    case TutorialControllerState::YellowDestination:
        if (!isYes) {
            // A cross returns to the demonstration at once, with the state unchanged.
            RestartFirstDestination(0.0F);
            break;
        }
        c.camera.SetInteractable(true);
        // Hidden and not Close: the state is still YellowDestination, and a Close would start the
        // demonstration again.
        c.ui.SetDestinationPanelState(HUDPanelState::Hidden);
        SetPause(false);
        c.map.YellowDestinationTutorialShown();
        StopDemonstration();
        state = TutorialControllerState::None;
        targetStation = station;
        // Subscribed only now, so packages received before the first destination stood do not
        // count. The handler ignores which station received one.
        packageReceivedSubscription.Add(
            c.map.PackageReceivedEvent, [this](Station&, DestinationPackageType, int) { PackageReceived(); });
        break;
    case TutorialControllerState::BlueWaitingDestination:
        if (!isYes) {
            c.ui.SetDestinationPanelArrowHighlight(true);
            break;
        }
        // The player placed it unprompted, so the timer that would bring up the reminder is
        // cancelled.
        Stop(secondDestinationRoutine);
        TutorialCommonStep(station);
        break;
    case TutorialControllerState::BlueDestination:
        if (!isYes) {
            RestartSecondDestinationPopup(0.5F);
            break;
        }
        Stop(secondDestinationRoutine);
        // A delayed popup still waiting here would otherwise open over a lesson that is already
        // done.
        Stop(secondPopupRoutine);
        SetPause(false);
        StopDemonstration();
        HideTutorialPopup();
        state = TutorialControllerState::None;
        TutorialCommonStep(station);
        break;
    case TutorialControllerState::CostMultiplierWaiting:
        c.ui.SetDestinationPanelState(HUDPanelState::Hidden);
        // Tick and cross both lead on. The next state makes further confirmations only hide the
        // panel, so the lesson cannot be started twice.
        Start(ShowCostMultiplierTutorial());
        state = TutorialControllerState::CostMultiplierInitiated;
        break;
    case TutorialControllerState::CostMultiplierInitiated:
        c.ui.SetDestinationPanelState(HUDPanelState::Hidden);
        break;
    default:
        break;
    }
}

void TutorialController::PackageReceived()
{
    // Dropped on the first package, so later ones do not start the lesson again.
    packageReceivedSubscription.Reset();
    Start(ShowDestinationGenerationTutorial());
}

void TutorialController::PackageLost()
{
    packageLostSubscription.Reset();
    Start(ShowPackageLostTutorial());
}

void TutorialController::StationReachedMaxConnection(Station& station)
{
    maxConnectionSubscription.Reset();
    Start(ShowMaxConnectionsTutorial(station));
}

// The station is held by reference across the waits, so it must outlive the routine.
platform::Routine TutorialController::ShowMaxConnectionsTutorial(Station& station)
{
    // The placement that reached the limit is confirmed first.
    co_await platform::WaitForFrame();
    if (IsPopupUp()) {
        co_await WaitForNoPopup();
    }
    if (!c.context.IsGameOn()) {
        co_return;
    }
    // Saved after the waits, so it names the lesson really being interrupted and not one that has
    // since ended.
    interruptedState = state;
    c.camera.OldStationClick(station.Position());
    SetPause(true);
    targetStation = &station;
    targetPosition = station.Position();
    StopDemonstration();
    ShowTutorialPopup(
        TutorialControllerState::MaxConnections, "TUT_MAX_CONNECTIONS", PopupAssistanceType::BgPanel, true);
    // Comes after ShowTutorialPopup, which clears the followed position.
    FollowTarget(75.0F);
}

platform::Routine TutorialController::ShowWarehouseTutorial(float delay)
{
    co_await platform::WaitForSeconds(delay);
    ShowTutorialPopup(TutorialControllerState::Warehouse, "TUT_WAREHOUSE", PopupAssistanceType::BgPanel, true);
    SetPause(true);
}

platform::Routine TutorialController::ShowHubTutorial(float delay)
{
    co_await platform::WaitForSeconds(delay);
    if (IsPopupUp()) {
        co_await WaitForNoPopup();
    }
    c.camera.SetTargetPosAnim(kHubViewPosition, 1.0F);
    // The camera glide takes 1 s, so the popup comes a quarter second after it has settled.
    co_await platform::WaitForSeconds(1.25F);
    ShowTutorialPopup(TutorialControllerState::Hub, "TUT_HUB", PopupAssistanceType::BgPanel, true);
    SetPause(true);
}

platform::Routine TutorialController::ShowFirstDestinationTutorial(float delay)
{
    if (delay > 0.0F) {
        co_await platform::WaitForSeconds(delay);
    }
    if (IsPopupUp()) {
        co_await WaitForNoPopup();
    }
    ShowYellowDestinationTutorial();
}

void TutorialController::ShowYellowDestinationTutorial()
{
    state = TutorialControllerState::YellowDestination;
    popup.isRangeDiscShown = true;
    popup.rangeDiscCentre = kHubViewPosition;
    popup.dragTarget = kFirstDestinationPosition;
    popup.destinationIcon = DestinationPackageType::House1;
    popup.hand = HandDemonstration::DragToMap;
    // The panel's buttons depend on IsBuildAllowed, which reads the state, so the state has to be
    // set before this refresh.
    RefreshBuildButtons();
    c.ui.SetDestinationPanelState(HUDPanelState::Open);
}

platform::Routine TutorialController::ShowDestinationGenerationTutorial()
{
    co_await platform::WaitForSeconds(5.0F);
    c.map.MakeTutorialPackages(c.map.Warehouse(), DestinationPackageType::Factory, 2);
    co_await platform::WaitForSeconds(3.0F);
    // The cast gives null for a missing station or one of another type, and the packages are then
    // skipped.
    if (auto* house = dynamic_cast<ConnectedStations*>(targetStation)) {
        c.map.MakeTutorialPackages(*house, DestinationPackageType::Factory, 2);
    }
    co_await platform::WaitForSeconds(1.0F);
    if (IsPopupUp()) {
        co_await WaitForNoPopup();
    }
    // Checked again after the waits, since the game may have ended in the meantime.
    if (targetStation == nullptr || !c.context.IsGameOn()) {
        co_return;
    }
    targetPosition = targetStation->Position();
    c.camera.OldStationClick(*targetPosition);
    SetPause(true);
    ShowTutorialPopup(
        TutorialControllerState::BuildingGeneration, "TUT_BUILDING_GENERATION", PopupAssistanceType::BgPanel, false);
    // The negative offset lifts the popup above the station, which fits the arrow on its bottom
    // edge.
    FollowTarget(-250.0F);
}

platform::Routine TutorialController::ShowSecondDestinationTutorial()
{
    co_await platform::WaitForSeconds(1.0F);
    if (IsPopupUp()) {
        co_await WaitForNoPopup();
    }
    state = TutorialControllerState::BlueWaitingDestination;
    RefreshBuildButtons();
    c.ui.SetDestinationPanelArrowHighlight(true);
    c.ui.SetDestinationPanelState(HUDPanelState::Close);
    Stop(secondDestinationRoutine);
    // Gives the player 20 s to find the second destination before the popup steps in; the handle
    // lets an earlier placement cancel that.
    secondDestinationRoutine = Start(WaitForSecondDestination());
}

platform::Routine TutorialController::WaitForSecondDestination()
{
    co_await platform::WaitForSeconds(20.0F);
    if (IsPopupUp()) {
        co_await WaitForNoPopup();
    }
    c.ui.SetDestinationPanelArrowHighlight(false);
    // With no delay the popup routine goes straight on to open the panel; the pause is set here
    // and not in that routine.
    RestartSecondDestinationPopup(0.0F);
    SetPause(true);
}

platform::Routine TutorialController::ShowSecondDestinationTutorialPopup(float delay)
{
    if (delay > 0.0F) {
        co_await platform::WaitForSeconds(delay);
    }
    c.ui.SetDestinationPanelState(HUDPanelState::Open);
    if (c.map.CurrentStation() == nullptr) {
        ShowBlueDestinationTutorialPopup();
    } else {
        // The player is placing a station already: no popup over it.
        state = TutorialControllerState::BlueDestination;
    }
}

void TutorialController::ShowBlueDestinationTutorialPopup()
{
    ShowTutorialPopup(
        TutorialControllerState::BlueDestination, "TUT_SECOND_BUILDING", PopupAssistanceType::None, false);
    // Set after ShowTutorialPopup, which resets both position fields. Together they put the popup
    // 240 units above the bottom edge and 540 right of the centre.
    popup.anchoredPosition = {540.0F, 240.0F};
    popup.heightShare = -0.5F;
    popup.hand = HandDemonstration::PulseAtBuildButton;
}

void TutorialController::TutorialCommonStep(Station* placed)
{
    // Has to come before the refresh, because this flag is what makes IsBuildAllowed accept every
    // choice.
    isSecondDestinationPlaced = true;
    RefreshBuildButtons();
    c.ui.ShowUpperPanel();
    c.ui.SetDestinationPanelState(HUDPanelState::Hidden);
    targetStation = placed;
    Start(ShowStationUpgradeTutorial());
}

platform::Routine TutorialController::ShowStationUpgradeTutorial()
{
    co_await platform::WaitForSeconds(15.0F);
    ConnectedStations& warehouse = c.map.Warehouse();
    while (true) {
        if (!c.context.IsGameOn()) {
            co_return;
        }
        // A capacity of 10 gives 7, so the loop adds single packages until the warehouse holds at
        // least 7. Packages already there count, and a full enough warehouse gets none.
        const int due = platform::RoundToInt(static_cast<float>(warehouse.StorageCapacity()) * kUpgradeFillShare);
        if (warehouse.PackagesOnStation() >= due) {
            break;
        }
        const auto kind =
            c.context.GameRandom().Index(2) == 0 ? DestinationPackageType::House1 : DestinationPackageType::Factory;
        c.map.MakeTutorialPackages(warehouse, kind, 1);
        const float scale = c.context.CurrentGameplayData().GAME_TIME_SCALE;
        // Keeps to one package per second of game time: at a scale of 2 the wait is 0.5 s. A scale
        // of zero falls back to 1 s instead of dividing by it.
        co_await platform::WaitForSeconds(scale > 0.0F ? 1.0F / scale : 1.0F);
    }
    if (IsPopupUp()) {
        co_await WaitForNoPopup();
    }
    targetStation = &warehouse;
    targetPosition = warehouse.Position();
    c.camera.OldStationClick(*targetPosition);
    ShowTutorialPopup(TutorialControllerState::StationUpgrade, "TUT_UPGRADE", PopupAssistanceType::Button, true);
    FollowTarget(90.0F);
    popup.hand = HandDemonstration::PulseInPopup;
    SetPause(true);
}

platform::Routine TutorialController::ShowCostMultiplierTutorial()
{
    co_await platform::WaitForSeconds(10.0F);
    // Looks again every 5 s until no station is current, so the camera is not moved while the
    // player is busy with one.
    while (c.map.CurrentStation() != nullptr) {
        co_await platform::WaitForSeconds(5.0F);
    }
    const LevelConfig* level = c.map.CurrentLevelConfig();
    if (level == nullptr || level->CostMultiplierData().empty() || !c.context.IsGameOn()) {
        // With no multipliers to show the chain ends here; the lost-package lesson waits for None
        // and could not start otherwise.
        state = TutorialControllerState::None;
        co_return;
    }
    if (IsPopupUp()) {
        co_await WaitForNoPopup();
    }
    const glm::vec3 first = NodeGraph::GetPositionFromIndex(level->CostMultiplierData().front().positionIndex);
    c.camera.OldStationClick(first);
    // Raised 2 s before the popup: IsPopupUp then counts it, so other lessons hold back while the
    // multipliers appear.
    SetBgPanelOn();
    co_await platform::WaitForSeconds(1.0F);
    c.map.MakeCostMultipliers(true);
    co_await platform::WaitForSeconds(1.0F);
    targetStation = nullptr;
    targetPosition = first;
    SetPause(true);
    ShowTutorialPopup(
        TutorialControllerState::CostMultiplier, "TUT_COST_MULTIPLIER", PopupAssistanceType::BgPanel, true);
    FollowTarget(150.0F);
}

platform::Routine TutorialController::ShowPackageLostTutorial()
{
    // Waits for a gap between lessons, looking every 2.5 s, because a lost package can be reported
    // in the middle of one.
    while (state != TutorialControllerState::None) {
        co_await platform::WaitForSeconds(2.5F);
    }
    if (!c.context.IsGameOn()) {
        co_return;
    }
    SetPause(true);
    ShowTutorialPopup(TutorialControllerState::PackageLost, "TUT_PACKAGE_LOST", PopupAssistanceType::BgPanel, true);
    // With a share of 0.5 the popup stands 160 units below the top edge, right of the centre.
    popup.anchoredPosition = {288.0F, -160.0F};
    popup.heightShare = 0.5F;
}

// Puts the placement fields back to defaults for each popup, so nothing carries over from the last
// one. Callers that want another position, a followed place or a hand set it afterwards.
void TutorialController::ShowTutorialPopup(
    TutorialControllerState popupState, const std::string& textKey, PopupAssistanceType assistance, bool isTop)
{
    state = popupState;
    if (assistance == PopupAssistanceType::BgPanel) {
        SetBgPanelOn();
    }
    popup.isShown = true;
    popup.textKey = textKey;
    popup.assistance = assistance;
    popup.isTopSideArrow = isTop;
    popup.followPosition.reset();
    popup.heightShare = 0.0F;
    popup.anchoredPosition = {0.0F, 0.0F};
    if (popupState == TutorialControllerState::Warehouse) {
        popup.anchoredPosition = {0.0F, -100.0F};
    } else if (popupState == TutorialControllerState::Hub) {
        popup.anchoredPosition = {0.0F, -25.0F};
    }
    c.radio.PlayEffect(pebblekit::EffectsTypes::UIButtonClick);
    // A reveal left from the previous popup could otherwise make this one clickable too early.
    Stop(revealRoutine);
    revealRoutine = Start(RevealPopup(assistance));
}

// Runs while the game is paused, so its waits must count time that the pause does not stop. A
// background panel becomes clickable after 2.3 s in all, and a button shows after 0.3 s.
platform::Routine TutorialController::RevealPopup(PopupAssistanceType assistance)
{
    // The popup scales in first.
    co_await platform::WaitForSeconds(0.3F);
    if (assistance == PopupAssistanceType::BgPanel) {
        co_await platform::WaitForSeconds(2.0F);
        popup.isBgPanelClickable = true;
    } else if (assistance == PopupAssistanceType::Button) {
        popup.isButtonShown = true;
    }
}

// The panel counts on its own because the cost multiplier lesson raises it before its popup.
bool TutorialController::IsPopupUp() const { return popup.isShown || popup.isBgPanelShown; }

platform::detail::RoutineAwaiter TutorialController::WaitForNoPopup()
{
    return platform::WaitUntil([this] { return !IsPopupUp(); });
}

void TutorialController::HideTutorialPopup()
{
    if (!popup.isShown) {
        return;
    }
    // Without this a popup hidden within its first 0.3 s could still bring up its button.
    Stop(revealRoutine);
    popup.isShown = false;
    popup.followPosition.reset();
    // The pulsing hands belong to the popup and go with it; a drag demonstration stays until
    // StopDemonstration.
    if (popup.hand == HandDemonstration::PulseAtBuildButton || popup.hand == HandDemonstration::PulseInPopup) {
        popup.hand = HandDemonstration::None;
    }
}

void TutorialController::SetBgPanelOn()
{
    popup.isBgPanelShown = true;
    // Holds back taps until RevealPopup has given the player time to read.
    popup.isBgPanelClickable = false;
}

void TutorialController::FollowTarget(float offsetY)
{
    popup.followPosition = targetPosition;
    popup.offsetY = offsetY;
}

void TutorialController::StopDemonstration()
{
    popup.hand = HandDemonstration::None;
    popup.isRangeDiscShown = false;
    popup.destinationIcon.reset();
}

void TutorialController::SetPause(bool isPause)
{
    // Remembered so that ActionApplied can pause again when the player resumes from the pause
    // panel behind a popup.
    isPausedForPopup = isPause;
    c.host.SetPause(isPause);
}

void TutorialController::RestartFirstDestination(float delay)
{
    // Cancels a restart still waiting, so closing the panel several times leaves just one
    // demonstration pending.
    Stop(firstDestinationRoutine);
    firstDestinationRoutine = Start(ShowFirstDestinationTutorial(delay));
}

void TutorialController::RestartSecondDestinationPopup(float delay)
{
    Stop(secondPopupRoutine);
    secondPopupRoutine = Start(ShowSecondDestinationTutorialPopup(delay));
}

void TutorialController::RefreshBuildButtons() { c.ui.RefreshDestinationPanelForTutorial(); }

platform::RoutineHandle TutorialController::Start(platform::Routine routine)
{
    return c.context.Routines().Start(this, std::move(routine));
}

// Accepts an empty handle and empties the one it is given, so stopping the same handle twice does
// nothing more.
void TutorialController::Stop(platform::RoutineHandle& handle)
{
    if (handle) {
        c.context.Routines().Stop(handle);
    }
    handle = {};
}

} // namespace drovenne
