/*
 * Gives each interface a running game talks to an implementation that drops what it is told. Most
 * overrides are empty; those that must return something give a fixed neutral answer, such as zero,
 * no position or false. The classes declare no data, so nothing set through them can be read back.
 * When an interface gains a pure virtual method, its class here needs an override too, or it can
 * no longer be created.
 */
#pragma once

#include "input/ICamController.h"
#include "kit/analytics/IAnalytics.h"
#include "kit/audio/IGameplayAudio.h"
#include "kit/audio/IRadio.h"
#include "kit/haptics/IHaptics.h"
#include "kit/social/IInAppReview.h"
#include "kit/social/ISocial.h"
#include "map/IInputHandler.h"
#include "map/features/IEnvironment.h"
#include "progress/IAchievementsChecker.h"
#include "ui/gameplay/IGameplayUI.h"

namespace drovenne {

// Stand-ins for the collaborators of a running game that do nothing, so the
// gameplay controller runs headless before (or without) the real ones.

class NullGameplayUI : public IGameplayUI {
public:
    // Keeps none of the references and never calls the IGameActions it is handed, so no game
    // action starts from this interface.
    void Init(IInputHandler&, ICamController&, IGameActions&) override { }
    void ShowUI() override { }
    void ClearUI() override { }
    void ShowUpperPanel() override { }
    void CheckGameplayTimeScale() override { }
    void SetDestinationPanelState(HUDPanelState) override { }
    void SetDestinationPanelArrowHighlight(bool) override { }
    void RefreshDestinationPanelForTutorial() override { }
    void TutorialComplete() override { }
    void ShowDayComplete(int) override { }
    void ShowPackageDeliveredUI(Station&, int) override { }
    void ShowCoinGenerationUI(Station&, int) override { }
    void ShowPackageLostUI(Station&) override { }
    void ShowStationUI(Station&) override { }
    void ActionApplied(const GameAction&) override { }
    void ShowStationButtons(Station&, const StationButtonsOffer&) override { }
    void HideStationButtons() override { }
    void ShowGameover(const GameoverReport&) override { }
    void CommonUIHidden() override { }
};

// The pointer rests at the origin, which looks like a real position; the missing point on the
// plane is what tells a caller there is no input on the map.
class NullInputHandler : public IInputHandler {
public:
    glm::vec2 PointerPosition() const override { return {0.0F, 0.0F}; }
    float HeldStationRaise() const override { return 0.0F; }
    std::optional<glm::vec3> GetInputPositionOnXZPlane(glm::vec2) const override { return std::nullopt; }
};

// Zoom and interaction settings are not remembered, and no move or animation takes place.
class NullCamController : public ICamController {
public:
    void Init(IInputHandler&) override { }
    void SetupCam(glm::vec3) override { }
    void InputDefaultDown(glm::vec2) override { }
    void StationDragStart() override { }
    void StationDragging(glm::vec3) override { }
    void StationDragEnd(glm::vec3) override { }
    void OldStationClick(glm::vec3) override { }
    void ShowGameover() override { }
    void SetTargetPosAnim(glm::vec3, float) override { }
    void SetCamToMinSize() override { }
    void SetZoomAllowed(bool) override { }
    void SetInteractable(bool) override { }
};

class NullEnvironment : public IEnvironment {
public:
    void SetEnvironment(const std::vector<EnvironmentTypes>&, glm::vec4) override { }
};

// The volumes are dropped as well, so a mix driven by the game has no effect.
class NullGameplayAudio : public pebblekit::IGameplayAudio {
public:
    void Play() override { }
    void Pause() override { }
    void Stop() override { }
    void StopImmediate() override { }
    void SetBassVolume(float) override { }
    void SetKickVolume(float) override { }
    void SetHiHatVolume(float) override { }
};

// Serves where a reference is required, as in MenuController's constructor, which has no way to
// take a missing radio.
class NullRadio : public pebblekit::IRadio {
public:
    void PlayEffect(pebblekit::EffectsTypes) override { }
    void PlayAmbient(pebblekit::AmbientTypes) override { }
    void PauseAmbient(pebblekit::AmbientTypes) override { }
    void StopAmbient(pebblekit::AmbientTypes) override { }
};

// For callers that need an object; MenuController also accepts a null pointer for its haptics.
class NullHaptics : public pebblekit::IHaptics {
public:
    void PlayHaptic(pebblekit::HapticTypes) override { }
};

class NullAnalytics : public pebblekit::IAnalytics {
public:
    void SendEvent(const std::string&, const std::map<std::string, std::string>&) override { }
};

// Scores and progress are discarded, not held back for a later report.
class NullSocial : public pebblekit::ISocial {
public:
    void ReportScore(const std::string&, int) override { }
    void ReportProgress(double, const std::string&) override { }
};

class NullInAppReview : public pebblekit::IInAppReview {
public:
    // A caller that tests the result takes the path for a review that did not start.
    bool StartReview() override { return false; }
};

class NullAchievementsChecker : public IAchievementsChecker {
public:
    // The gameplay data is not read, so no achievement comes from a game run with this checker.
    void CheckAchievements(const GameplayData&, int, int) override { }
};

} // namespace drovenne
