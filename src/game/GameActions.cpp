/*
 * Checks each player action against the state of the running game and, when it is allowed, carries
 * it out through the gameplay controller, the map or the panels. Submit runs Check, applies the
 * action with its map point filled in, then tells the interface and raises AppliedEvent. Check
 * goes from broad conditions to narrow ones: a current game, the panels, the game being on, the
 * tutorial's panel, and last the CheckOne overload for the action. The map's drag reports fill or
 * clear the stored button offer, which Confirm, Cancel and Upgrade are later judged against, so
 * Init has to run before those can be allowed.
 */
#include "game/GameActions.h"

#include "data/GameContext.h"
#include "data/GameplayData.h"
#include "data/RuntimeData.h"
#include "game/GameplayController.h"
#include "game/NetworkView.h"
#include "game/PointerActions.h"
#include "map/IInputHandler.h"
#include "map/IMapController.h"
#include "map/stations/ConnectedStations.h"
#include "map/stations/Destination.h"
#include "tutorial/ITutorialController.h"
#include "ui/gameplay/IGameplayUI.h"

#include <algorithm>

namespace drovenne {

namespace {

int Coins(const GameContext& context) { return context.CurrentGameplayData().CURRENT_COINS(); }

// Hubs and coin generators are priced from counters in the gameplay data, so the same choice can
// cost a different amount later in the game. Ask again at the moment of buying rather than keeping
// the result.
int PriceOf(const GameContext& context, BuildChoice choice)
{
    const GameplayData& game = context.CurrentGameplayData();
    switch (choice.kind) {
    case BuildKind::Destination:
        return context.GetDestinationPrice(choice.type);
    case BuildKind::Hub:
        return RuntimeData::GetDCPrice(game.CURRENT_DC());
    case BuildKind::CoinGenerator:
        return RuntimeData::GetCoinGeneratorsPrice(game.CURRENT_COIN_GENERATORS());
    }
    // Reached just for a kind outside the three cases, as each of them returns.
    return 0;
}

// The level limits destinations alone; hubs and coin generators pass on every level.
bool IsOnLevel(const GameContext& context, BuildChoice choice)
{
    if (choice.kind != BuildKind::Destination) {
        return true;
    }
    const auto& kinds = context.CurrentGameplayData().CURRENT_DESTINATIONS_TYPE;
    return std::find(kinds.begin(), kinds.end(), choice.type) != kinds.end();
}

// The choice a new station on the map was bought as.
BuildChoice ChoiceOf(const Station& station)
{
    // The order of the casts decides: a station that is not connected is a coin generator, a
    // connected one that is a Destination keeps its package type, and any other connected station
    // falls through to a hub.
    const auto* connected = dynamic_cast<const ConnectedStations*>(&station);
    if (connected == nullptr) {
        return {BuildKind::CoinGenerator};
    }
    if (const auto* destination = dynamic_cast<const Destination*>(connected)) {
        return {BuildKind::Destination, destination->DestinationPackageType()};
    }
    return {BuildKind::Hub};
}

} // namespace

// Keeps references, so the five objects must outlive this one. Nothing is subscribed until Init.
GameActions::GameActions(GameContext& gameContext, GameplayController& gameplayController,
    IMapController& mapController, IGameplayUI& gameplayUI, IInputHandler& inputHandler)
    : context(gameContext), controller(gameplayController), map(mapController), ui(gameplayUI), input(inputHandler)
{
}

void GameActions::Init()
{
    subscriptions.Add(map.StationDragEnd, [this](Station& station, bool isValid, bool isShowUpgrades, bool isShowCost) {
        ShowButtons(station, isValid, isShowUpgrades, isShowCost);
    });
    // The old offer has to go when a drag starts, because ShowButtons ignores reports while
    // buttons are up. Without this the next drag end would leave the previous placement's verdict
    // standing.
    subscriptions.Add(map.StationDragStart, [this](Station&) { HideButtons(); });
    subscriptions.Add(map.HideStationButtons, [this] { HideButtons(); });
}

// Clears the offer directly instead of through HideButtons, so the interface gets no
// HideStationButtons call from here.
void GameActions::Reset()
{
    buttons = {};
    panels.Reset({});
}

// Changes nothing but a build press that lacks its map point. An empty result means the pointer
// gave no point on the map, which Check reports as NotOfferedNow.
std::optional<GameAction> GameActions::Resolved(const GameAction& action) const
{
    const auto* press = std::get_if<PressBuildButton>(&action);
    if (press == nullptr || press->at) {
        return action;
    }
    const std::optional<glm::vec3> at = HeldMapPoint(input, input.PointerPosition());
    if (!at) {
        return std::nullopt;
    }
    return PressBuildButton{press->choice, at};
}

// The first condition that fails names the refusal, so the order of the tests decides what the
// player is told when several apply.
Refusal GameActions::Check(const GameAction& action) const
{
    if (!context.HasCurrentGameplayData()) {
        return Refusal::GameNotOn;
    }
    // The game-over card's buttons work once the game is over.
    if (IsPanelAction(action)) {
        return panels.Check(action);
    }
    if (!context.IsGameOn()) {
        return Refusal::GameNotOn;
    }
    // While the tutorial's background panel is up it takes every press.
    const ITutorialController* tutorial = Tutorial();
    const bool isTutorialTap =
        std::holds_alternative<TapTutorialPanel>(action) || std::holds_alternative<PressTutorialButton>(action);
    // Taps that answer the tutorial are let through, and so is Release, so that a drag begun
    // before the panel came up can still end. A Confirm, for example, gets TutorialPopupWaiting.
    if (tutorial != nullptr && tutorial->Popup().isBgPanelShown && !isTutorialTap &&
        !std::holds_alternative<Release>(action)) {
        return Refusal::TutorialPopupWaiting;
    }
    // While a panel is up only it takes presses; a finger may still lift.
    if (const Refusal panel = panels.Check(action);
        panel != Refusal::Allowed && !std::holds_alternative<Release>(action)) {
        return panel;
    }
    // Turning away a build press without a point here is what allows Submit and Apply to
    // dereference the point later.
    const std::optional<GameAction> resolved = Resolved(action);
    if (!resolved) {
        return Refusal::NotOfferedNow;
    }
    // The visit picks the overload by the action's type, so an alternative added to GameAction
    // needs a CheckOne of its own.
    return std::visit([this](const auto& one) { return CheckOne(one); }, *resolved);
}

Refusal GameActions::Submit(const GameAction& action)
{
    const Refusal refusal = Check(action);
    if (refusal != Refusal::Allowed) {
        return refusal;
    }
    // Check has just resolved the same action against the same input, so a value is expected here.
    const GameAction resolved = *Resolved(action);
    Apply(resolved);
    // The interface and the subscribers hear of the action after it has been applied, and get the
    // resolved form, with the map point of a build press filled in.
    ui.ActionApplied(resolved);
    AppliedEvent.Raise(resolved);
    return Refusal::Allowed;
}

Refusal GameActions::CheckOne(const PressBuildButton& action) const
{
    if (map.CurrentStation() != nullptr) {
        return Refusal::StationBeingPlaced;
    }
    if (!map.IsInteractable() || !IsTutorialAllowed(action.choice)) {
        return Refusal::NotOfferedNow;
    }
    if (!IsOnLevel(context, action.choice)) {
        return Refusal::NotOnThisLevel;
    }
    // Coins equal to the price are enough: with a price of 50, 50 coins are allowed and 49 are
    // refused.
    return Coins(context) < PriceOf(context, action.choice) ? Refusal::NotEnoughCoins : Refusal::Allowed;
}

// The counterpart of the DragStep check: a press needs a station that is not being dragged, a step
// needs one that is.
Refusal GameActions::CheckOne(const PressMap&) const
{
    if (map.CurrentStation() == nullptr) {
        return Refusal::NothingSelected;
    }
    return map.IsInteractable() && !map.IsDragging() ? Refusal::Allowed : Refusal::NotOfferedNow;
}

Refusal GameActions::CheckOne(const DragStep&) const
{
    if (map.CurrentStation() == nullptr) {
        return Refusal::NothingSelected;
    }
    return map.IsInteractable() && map.IsDragging() ? Refusal::Allowed : Refusal::NotOfferedNow;
}

// Asks neither whether the map is interactable nor whether a drag is on, so a finger can lift even
// if the map stopped taking input in the meantime.
Refusal GameActions::CheckOne(const Release&) const
{
    return map.CurrentStation() == nullptr ? Refusal::NothingSelected : Refusal::Allowed;
}

Refusal GameActions::CheckOne(const Confirm&) const
{
    const Station* station = map.CurrentStation();
    if (station == nullptr) {
        return Refusal::NothingSelected;
    }
    // Whether the place is valid was settled when the buttons were shown; it is not tested again
    // here.
    if (!buttons.isShown || !buttons.isYesEnabled) {
        return Refusal::NotOfferedNow;
    }
    // Income only grows while the buttons show, but the price is taken now.
    if (buttons.isCostShown && Coins(context) < PriceOf(context, ChoiceOf(*station))) {
        return Refusal::NotEnoughCoins;
    }
    return Refusal::Allowed;
}

Refusal GameActions::CheckOne(const Cancel&) const
{
    if (map.CurrentStation() == nullptr) {
        return Refusal::NothingSelected;
    }
    return buttons.IsCancelOffered() ? Refusal::Allowed : Refusal::NotOfferedNow;
}

Refusal GameActions::CheckOne(const Select& action) const
{
    if (map.IsSafeMode() || !map.IsInteractable()) {
        return Refusal::NotOfferedNow;
    }
    const Station* current = map.CurrentStation();
    // The current station is compared by its own grid index, so it can be selected even when
    // PlacedStationAt finds nothing there.
    const bool isCurrentThere = current != nullptr && StationIndex(*current) == action.at;
    return map.PlacedStationAt(action.at) != nullptr || isCurrentThere ? Refusal::Allowed : Refusal::NoStationThere;
}

Refusal GameActions::CheckOne(const Deselect&) const
{
    return map.CurrentStation() == nullptr ? Refusal::NothingSelected : Refusal::Allowed;
}

Refusal GameActions::CheckOne(const Upgrade& action) const
{
    const Station* station = map.CurrentStation();
    if (station == nullptr) {
        return Refusal::NothingSelected;
    }
    // Stations that are not connected have no upgrades, and a connected one offers them just while
    // its upgrade buttons are up.
    if (dynamic_cast<const ConnectedStations*>(station) == nullptr || !buttons.isShown || !buttons.isUpgradesShown) {
        return Refusal::NotOfferedNow;
    }
    // The dynamic_cast above has proved the type, so the static_cast is valid.
    const auto& connected = static_cast<const ConnectedStations&>(*station);
    // UpgradeOfferFor enables the offer by comparing coins with the price, so a disabled one can
    // mean nothing but too few coins.
    return UpgradeOfferFor(connected, action.type).isEnabled ? Refusal::Allowed : Refusal::NotEnoughCoins;
}

Refusal GameActions::CheckOne(const SetTimeScale&) const
{
    // The time-scale buttons come once the tutorial's lessons are over.
    const ITutorialController* tutorial = Tutorial();
    return tutorial == nullptr || tutorial->IsTimeScaleOffered() ? Refusal::Allowed : Refusal::NotOfferedNow;
}

Refusal GameActions::CheckOne(const TapTutorialPanel&) const
{
    const ITutorialController* tutorial = Tutorial();
    return tutorial != nullptr && tutorial->IsBgPanelTappable() ? Refusal::Allowed : Refusal::NotOfferedNow;
}

Refusal GameActions::CheckOne(const PressTutorialButton&) const
{
    const ITutorialController* tutorial = Tutorial();
    return tutorial != nullptr && tutorial->IsButtonPressable() ? Refusal::Allowed : Refusal::NotOfferedNow;
}

Refusal GameActions::CheckOne(const PauseButton&) const { return Refusal::Allowed; }

// The panels have checked their own presses before these are asked.
Refusal GameActions::CheckOne(const RestartGame&) const { return Refusal::Allowed; }
// These decide nothing, but the visit in Check must be able to call CheckOne with every
// alternative of GameAction.
Refusal GameActions::CheckOne(const GoHome&) const { return Refusal::Allowed; }
Refusal GameActions::CheckOne(const OpenSettings&) const { return Refusal::Allowed; }
Refusal GameActions::CheckOne(const GameoverConfirm&) const { return Refusal::Allowed; }
Refusal GameActions::CheckOne(const RatingButton&) const { return Refusal::Allowed; }

Refusal GameActions::CheckOne(const TapTrain& action) const
{
    return map.IsTrainTappable(action.railway) ? Refusal::Allowed : Refusal::NotOfferedNow;
}

// Tests no rule again, so it must be given an action that Check allowed and Resolved completed.
// What matches no branch here goes on to ApplyPanel, including the PauseButton that ends a pause.
void GameActions::Apply(const GameAction& action)
{
    if (const auto* press = std::get_if<PressBuildButton>(&action)) {
        controller.BuildButtonDown(press->choice, *press->at);
    } else if (const auto* pressMap = std::get_if<PressMap>(&action)) {
        map.InputDefaultDown(pressMap->at);
    } else if (const auto* step = std::get_if<DragStep>(&action)) {
        map.InputDefault(step->at);
    } else if (std::holds_alternative<Release>(action)) {
        map.InputDefaultUp();
    } else if (std::holds_alternative<Confirm>(action) || std::holds_alternative<Cancel>(action)) {
        controller.DestinationConfirmButtonsClick(std::holds_alternative<Confirm>(action), true);
        // The controller's call may already have made the map raise HideStationButtons; a second
        // hide does nothing.
        HideButtons();
    } else if (const auto* select = std::get_if<Select>(&action)) {
        map.SelectStationAt(select->at);
    } else if (std::holds_alternative<Deselect>(action)) {
        map.DeselectCurrentStation();
    } else if (const auto* upgrade = std::get_if<Upgrade>(&action)) {
        controller.UpgradeClick(upgrade->type);
        HideButtons();
    } else if (const auto* scale = std::get_if<SetTimeScale>(&action)) {
        controller.SetTimeScaleMode(scale->state);
    } else if (const auto* pause = std::get_if<PauseButton>(&action); pause != nullptr && pause->isPause) {
        controller.UIPauseClick(true);
        panels.OpenPause();
    } else if (const auto* train = std::get_if<TapTrain>(&action)) {
        map.TapTrain(train->railway);
    } else if (std::holds_alternative<TapTutorialPanel>(action)) {
        // CheckOne refuses this tap when there is no tutorial controller, so the pointer can be
        // used without a test. The same holds for the button below.
        controller.TutorialController()->TutorialBgPanelClick();
    } else if (std::holds_alternative<PressTutorialButton>(action)) {
        controller.TutorialController()->TutorialButtonClick();
    } else {
        ApplyPanel(action);
    }
}

void GameActions::ApplyPanel(const GameAction& action)
{
    if (std::holds_alternative<PauseButton>(action)) {
        // The panels close before the controller is called, here and for restart and home. Closing
        // afterwards would also shut a panel that the controller had opened during the call.
        panels.Close();
        controller.UIPauseClick(false);
    } else if (std::holds_alternative<RestartGame>(action)) {
        panels.Close();
        controller.RestartClick();
    } else if (std::holds_alternative<GoHome>(action)) {
        panels.Close();
        controller.MainMenuClick();
    } else if (std::holds_alternative<OpenSettings>(action)) {
        // The settings panel opens over the pause panel, which stays.
        controller.SettingsClick();
    } else if (std::holds_alternative<GameoverConfirm>(action)) {
        panels.ShowCard();
    } else if (const auto* rating = std::get_if<RatingButton>(&action)) {
        // The controller handles the answer first, and what it returns is handed to the panels.
        panels.RatingAnswered(controller.RatingClick(rating->button));
    }
}

// Looks at the level, the coins and the tutorial, but not at the map or the panels. A build button
// can therefore be enabled while a press on it is refused, for instance with StationBeingPlaced.
BuildOffer GameActions::OfferFor(BuildChoice choice) const
{
    if (!context.HasCurrentGameplayData() || !IsOnLevel(context, choice)) {
        return {};
    }
    const int price = PriceOf(context, choice);
    return {price, Coins(context) >= price && IsTutorialAllowed(choice)};
}

// Needs a current game, as the coins are read from its data. The price is looked up with the full
// level while the offer carries one less: at level 3 the price is that for 3 and the offer says 2.
UpgradeOffer GameActions::UpgradeOfferFor(const ConnectedStations& station, ConnectedStationUpgradeType type) const
{
    const int level =
        type == ConnectedStationUpgradeType::Storage ? station.StorageUpgrades() : station.ConnectionSpeedLevel();
    const int price = RuntimeData::GetUpgradeValue(level, station.StationType());
    return {price, level - 1, Coins(context) >= price};
}

UpgradeOffer GameActions::OfferFor(ConnectedStationUpgradeType type) const
{
    const auto* station = dynamic_cast<const ConnectedStations*>(map.CurrentStation());
    if (station == nullptr || !context.HasCurrentGameplayData()) {
        return {};
    }
    UpgradeOffer offer = UpgradeOfferFor(*station, type);
    // Replaces the plain coin test with the full check, so the button also follows the panels, the
    // tutorial and the shown buttons. Check uses UpgradeOfferFor and not this method, so the two
    // do not call each other in a circle.
    offer.isEnabled = Check(Upgrade{type}) == Refusal::Allowed;
    return offer;
}

// A tutorial controller is ignored unless the context says this game is a tutorial. Callers take
// nullptr to mean that no lesson restricts the player.
const ITutorialController* GameActions::Tutorial() const
{
    return context.IsTutorial() ? controller.TutorialController() : nullptr;
}

bool GameActions::IsTutorialAllowed(BuildChoice choice) const
{
    const ITutorialController* tutorial = Tutorial();
    return tutorial == nullptr || tutorial->IsBuildAllowed(choice);
}

// Turns the map's report into the offer that Confirm, Cancel and Upgrade are checked against, then
// shows it.
void GameActions::ShowButtons(Station& station, bool isValidPlacement, bool isShowUpgrades, bool isShowCost)
{
    // A station put back to where it stood reports again while its buttons
    // are still up; they stay as they are.
    if (buttons.isShown) {
        return;
    }
    const auto* connected = dynamic_cast<const ConnectedStations*>(&station);
    StationButtonsOffer offer;
    offer.isShown = true;
    offer.isCostShown = isShowCost;
    offer.cost = isShowCost ? PriceOf(context, ChoiceOf(station)) : 0;
    offer.isUpgradesShown = connected != nullptr && isShowUpgrades;
    // The type given to a station that is not connected is a mere filler; the tests below ask for
    // connected first, so it has no effect.
    const ConnectedStationType type =
        connected != nullptr ? connected->StationType() : ConnectedStationType::Destination;
    // In these cases Yes is enabled whatever isValidPlacement says. A hub without a cost gets
    // BigYes; a hub with its cost shown falls to the other branch and needs a valid place.
    if (connected != nullptr &&
        (type == ConnectedStationType::Warehouse || (type == ConnectedStationType::DC && !isShowCost) ||
            (type == ConnectedStationType::Destination && !isShowCost && isShowUpgrades))) {
        offer.layout = ConfirmButtonsLayout::BigYes;
        offer.isYesEnabled = true;
    } else {
        // What remains here for a destination without a cost is the one whose upgrades are not
        // shown; it gets a reset button. New stations and coin generators get a No instead.
        const bool isMoved = connected != nullptr && type == ConnectedStationType::Destination && !isShowCost;
        offer.layout = isMoved ? ConfirmButtonsLayout::YesWithReset : ConfirmButtonsLayout::YesWithNo;
        offer.isYesEnabled = isValidPlacement;
    }
    // Stored before the interface is told, so StationButtons already returns this offer during
    // that call.
    buttons = offer;
    ui.ShowStationButtons(station, buttons);
}

// Called from several places for the same buttons; the early return keeps the interface from being
// told twice.
void GameActions::HideButtons()
{
    if (!buttons.isShown) {
        return;
    }
    buttons = {};
    ui.HideStationButtons();
}

} // namespace drovenne
