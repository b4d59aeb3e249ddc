#pragma once

#include "game/GamePanels.h"
#include "game/actions/ActionOffers.h"
#include "platform/core/Event.h"

#include <optional>

namespace drovenne {

class GameContext;
class GameplayController;
class IGameplayUI;
class IInputHandler;
class ConnectedStations;
class IMapController;
class ITutorialController;
class Station;

// The dispatch point of a running game: each player action is checked
// against the rules here and, when allowed, applied through the gameplay
// controller and the map. It also keeps what the station buttons offer, and
// tells the interface when that changes.
class GameActions : public IGameActions {
public:
    GameActions(GameContext& context, GameplayController& controller, IMapController& map, IGameplayUI& ui,
        IInputHandler& input);

    // Follows the map's placing reports; once, when the game is initialised.
    void Init();

    Refusal Check(const GameAction& action) const override;
    Refusal Submit(const GameAction& action) override;

    BuildOffer OfferFor(BuildChoice choice) const override;
    UpgradeOffer OfferFor(ConnectedStationUpgradeType type) const override;
    const StationButtonsOffer& StationButtons() const override { return buttons; }
    const PanelsOffer& Panels() const override { return panels.Offer(); }
    // The panels the gameplay controller opens.
    GamePanels& PanelState() { return panels; }
    // What the upgrade of a placed station costs, and whether the coins
    // cover it, before it is selected.
    UpgradeOffer UpgradeOfferFor(const ConnectedStations& station, ConnectedStationUpgradeType type) const;

    // A new game: nothing is offered, and no panel is open.
    void Reset();

private:
    // A build button's action with its map point filled in from the pointer.
    std::optional<GameAction> Resolved(const GameAction& action) const;
    Refusal CheckOne(const PressBuildButton& action) const;
    Refusal CheckOne(const PressMap& action) const;
    Refusal CheckOne(const DragStep& action) const;
    Refusal CheckOne(const Release& action) const;
    Refusal CheckOne(const Confirm& action) const;
    Refusal CheckOne(const Cancel& action) const;
    Refusal CheckOne(const Select& action) const;
    Refusal CheckOne(const Deselect& action) const;
    Refusal CheckOne(const Upgrade& action) const;
    Refusal CheckOne(const SetTimeScale& action) const;
    Refusal CheckOne(const PauseButton& action) const;
    Refusal CheckOne(const TapTrain& action) const;
    Refusal CheckOne(const RestartGame& action) const;
    Refusal CheckOne(const GoHome& action) const;
    Refusal CheckOne(const OpenSettings& action) const;
    Refusal CheckOne(const GameoverConfirm& action) const;
    Refusal CheckOne(const RatingButton& action) const;
    Refusal CheckOne(const TapTutorialPanel& action) const;
    Refusal CheckOne(const PressTutorialButton& action) const;
    void Apply(const GameAction& action);
    void ApplyPanel(const GameAction& action);

    // The tutorial leading this game, or nullptr.
    const ITutorialController* Tutorial() const;
    bool IsTutorialAllowed(BuildChoice choice) const;
    // The map reports where the station stopped and what it may do there.
    void ShowButtons(Station& station, bool isValidPlacement, bool isShowUpgrades, bool isShowCost);
    void HideButtons();

    GameContext& context;
    GameplayController& controller;
    IMapController& map;
    IGameplayUI& ui;
    IInputHandler& input;
    StationButtonsOffer buttons;
    GamePanels panels;
    platform::ScopedSubscriptions subscriptions;
};

} // namespace drovenne
