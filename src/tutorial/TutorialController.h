#pragma once

#include "platform/core/Event.h"
#include "platform/core/Routines.h"
#include "tutorial/ITutorialController.h"
#include "ui/gameplay/HUDTypes.h"

#include <glm/vec3.hpp>
#include <string>

namespace pebblekit {
class IRadio;
} // namespace pebblekit

namespace drovenne {

class GameContext;
class ICamController;
class IGameplayUI;
class ITutorialHost;
class MapController;
class Station;

// What the tutorial leads. Not owned.
struct TutorialCollaborators {
    GameContext& context;
    MapController& map;
    IGameplayUI& ui;
    ICamController& camera;
    pebblekit::IRadio& radio;
    ITutorialHost& host;
};

// The lessons of the guided first game, one popup at a time: it points at
// stations, limits the build buttons, pauses while a popup waits and puts
// parcels on the map so that each lesson comes on cue. It hears the game
// through its events and changes it only as the lessons say; its waits run
// in real time, also while the game is paused.
class TutorialController : public ITutorialController {
public:
    explicit TutorialController(TutorialCollaborators collaborators);
    ~TutorialController() override;
    TutorialController(const TutorialController&) = delete;
    TutorialController& operator=(const TutorialController&) = delete;

    TutorialControllerState State() const override { return state; }
    const TutorialPopup& Popup() const override { return popup; }
    void StartTutorial() override;
    void SetActive(bool isActive) override;
    bool IsBuildAllowed(BuildChoice choice) const override;
    bool IsTimeScaleOffered() const override { return isComplete; }
    bool IsBgPanelTappable() const override;
    bool IsButtonPressable() const override;
    void TutorialBgPanelClick() override;
    void TutorialButtonClick() override;

    bool IsActive() const { return isActive; }

private:
    // The game's reports.
    void ActionApplied(const GameAction& action);
    void DestinationButtonDown(DestinationPackageType type);
    void DestinationPanelStateChange(HUDPanelState panelState);
    void PlacementConfirmed(Station* station, bool isYes);
    void PackageReceived();
    void PackageLost();
    void StationReachedMaxConnection(Station& station);

    // The lessons, in order.
    platform::Routine ShowWarehouseTutorial(float delay);
    platform::Routine ShowHubTutorial(float delay);
    platform::Routine ShowFirstDestinationTutorial(float delay);
    void ShowYellowDestinationTutorial();
    platform::Routine ShowDestinationGenerationTutorial();
    platform::Routine ShowSecondDestinationTutorial();
    platform::Routine WaitForSecondDestination();
    platform::Routine ShowSecondDestinationTutorialPopup(float delay);
    void ShowBlueDestinationTutorialPopup();
    void TutorialCommonStep(Station* placed);
    platform::Routine ShowStationUpgradeTutorial();
    platform::Routine ShowCostMultiplierTutorial();
    platform::Routine ShowPackageLostTutorial();
    platform::Routine ShowMaxConnectionsTutorial(Station& station);
    // After the background tap of the popup that was showing in that state.
    void BgPanelTapped(TutorialControllerState tappedState);

    // The popup's parts.
    void ShowTutorialPopup(
        TutorialControllerState popupState, const std::string& textKey, PopupAssistanceType assistance, bool isTop);
    platform::Routine RevealPopup(PopupAssistanceType assistance);
    // A lesson that comes by itself waits while another's popup is up.
    bool IsPopupUp() const;
    platform::detail::RoutineAwaiter WaitForNoPopup();
    void HideTutorialPopup();
    void SetBgPanelOn();
    void FollowTarget(float offsetY);
    void StopDemonstration();
    void SetPause(bool isPause);
    void RestartFirstDestination(float delay);
    void RestartSecondDestinationPopup(float delay);
    void RefreshBuildButtons();
    platform::RoutineHandle Start(platform::Routine routine);
    void Stop(platform::RoutineHandle& handle);

    TutorialCollaborators c;
    TutorialControllerState state = TutorialControllerState::None;
    // What the connection-limit lesson came in the middle of.
    TutorialControllerState interruptedState = TutorialControllerState::None;
    TutorialPopup popup;
    std::optional<glm::vec3> targetPosition;
    Station* targetStation = nullptr;
    bool isActive = false;
    bool isPausedForPopup = false;
    bool isSecondDestinationPlaced = false;
    bool isComplete = false;
    platform::RoutineHandle firstDestinationRoutine;
    platform::RoutineHandle secondDestinationRoutine;
    platform::RoutineHandle secondPopupRoutine;
    platform::RoutineHandle revealRoutine;
    platform::ScopedSubscriptions subscriptions;
    platform::ScopedSubscriptions packageReceivedSubscription;
    platform::ScopedSubscriptions packageLostSubscription;
    platform::ScopedSubscriptions maxConnectionSubscription;
};

} // namespace drovenne
