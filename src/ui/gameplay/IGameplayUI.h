#pragma once

#include "data/Enums.h"
#include "game/actions/ActionOffers.h"
#include "platform/core/Event.h"
#include "ui/gameplay/HUDTypes.h"

namespace drovenne {

class Station;
class IInputHandler;
class ICamController;

// What the gameplay controller asks of the in-game interface (HUD, build
// panel, station buttons and the pause, day-complete and game-over panels).
// Presses become game actions submitted to the game; what a button offers
// comes from the game too.
class IGameplayUI {
public:
    virtual ~IGameplayUI() = default;

    platform::Event<HUDPanelState> DestinationPanelStateChangeEvent;
    platform::Event<> MainMenuClickEvent;
    platform::Event<> RestartClickEvent;
    platform::Event<> SettingsClickEvent;

    virtual void Init(IInputHandler& inputHandler, ICamController& camera, IGameActions& actions) = 0;
    virtual void ShowUI() = 0;
    virtual void ClearUI() = 0;
    virtual void ShowUpperPanel() = 0;
    // Puts the time-scale buttons back to Play.
    virtual void CheckGameplayTimeScale() = 0;
    virtual void SetDestinationPanelState(HUDPanelState state) = 0;
    virtual void SetDestinationPanelArrowHighlight(bool isHighlighted) = 0;
    // The build buttons ask again which kinds the tutorial lets be built.
    virtual void RefreshDestinationPanelForTutorial() = 0;
    // The tutorial is over: the pause and time-scale buttons come back.
    virtual void TutorialComplete() = 0;
    virtual void ShowDayComplete(int reward) = 0;
    virtual void ShowPackageDeliveredUI(Station& station, int deliveryCost) = 0;
    virtual void ShowCoinGenerationUI(Station& station, int qty) = 0;
    virtual void ShowPackageLostUI(Station& station) = 0;
    virtual void ShowStationUI(Station& station) = 0;
    // The game took an action, whoever sent it; the interface follows.
    virtual void ActionApplied(const GameAction& action) = 0;
    // The buttons the game offers under the station; shown until hidden.
    virtual void ShowStationButtons(Station& station, const StationButtonsOffer& offer) = 0;
    virtual void HideStationButtons() = 0;
    // The game is over; the game-over panel is open with this report.
    virtual void ShowGameover(const GameoverReport& report) = 0;
    virtual void CommonUIHidden() = 0;
};

} // namespace drovenne
