#pragma once

#include "data/GameContext.h"
#include "kit/audio/IRadio.h"
#include "kit/pool/SimplePool.h"
#include "platform/core/Event.h"
#include "platform/core/Routines.h"
#include "platform/ui/Canvas.h"
#include "ui/gameplay/BuildPanel.h"
#include "ui/gameplay/GameplayTimeScaleUI.h"
#include "ui/gameplay/HUD.h"
#include "ui/gameplay/IGameplayUI.h"
#include "ui/gameplay/PackageFeedback.h"
#include "ui/gameplay/StationButtons.h"
#include "ui/gameplay/StorageGauge.h"
#include "ui/panels/DayCompletePanel.h"
#include "ui/panels/GameoverPanel.h"
#include "ui/panels/PausePanel.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Renderer;
} // namespace platform

namespace drovenne {

class DestinationPackage;

// The interface of a running game: the upper bar, the build panel, the
// station controls, the storage gauges, the floating feedback, the
// time-scale buttons and the pause, day-complete and game-over panels, on
// one canvas. It never changes the game itself: it
// shows what the game offers and submits the player's presses as actions.
class GameplayUI : public IGameplayUI {
public:
    GameplayUI(GameContext& context, pebblekit::IRadio& radio);
    ~GameplayUI() override;
    GameplayUI(const GameplayUI&) = delete;
    GameplayUI& operator=(const GameplayUI&) = delete;

    // How the map camera sees the world: a world point's viewport position
    // (0..1 from the bottom left) and the camera's orthographic size. Until
    // set, a default map camera is assumed.
    void SetMapCamera(std::function<glm::vec2(glm::vec3)> worldToViewport, std::function<float()> orthographicSize);

    void Init(IInputHandler& inputHandler, ICamController& camera, IGameActions& actions) override;
    void ShowUI() override;
    void ClearUI() override;
    void ShowUpperPanel() override;
    void CheckGameplayTimeScale() override;
    void SetDestinationPanelState(HUDPanelState state) override;
    void SetDestinationPanelArrowHighlight(bool isHighlighted) override;
    void RefreshDestinationPanelForTutorial() override;
    void TutorialComplete() override;
    void ShowDayComplete(int reward) override;
    void ShowPackageDeliveredUI(Station& station, int deliveryCost) override;
    void ShowCoinGenerationUI(Station& station, int qty) override;
    void ShowPackageLostUI(Station& station) override;
    void ShowStationUI(Station& station) override;
    void ActionApplied(const GameAction& action) override;
    void ShowStationButtons(Station& station, const StationButtonsOffer& offer) override;
    void HideStationButtons() override;
    void ShowGameover(const GameoverReport& report) override;
    void CommonUIHidden() override;

    // The upper bar slides in, the build panel closes, the time-scale
    // buttons come; the interface is interactable once the bar is in.
    void ShowGameplayUI();
    void ShowOnlyCoinsUI();
    HUDPanelState DestinationPanelState() const;

    // Desktop habits, also bound to keys: each returns whether it acted.
    // Pause and play (Resume on the pause panel).
    bool TogglePause();
    bool ToggleFastForward();
    // Presses the back button of what is on top (the rating prompt's Later,
    // the pause panel's Resume), cancels a placement or closes the build
    // panel; with nothing to cancel it opens the pause panel.
    bool Back();
    // Confirms the current placement when it is valid.
    bool ConfirmPlacement();

    // The station's position in canvas units from the canvas centre.
    glm::vec2 GetUIPosition(glm::vec3 worldPosition) const;

    // Pointer and drawing. Screen points are drawable pixels from the bottom
    // left. Down and Up return whether the interface took the press.
    bool IsPointerOverUI(glm::vec2 screenPoint) const { return canvas_.IsPointerOverUI(screenPoint); }
    bool PointerDown(glm::vec2 screenPoint) { return canvas_.PointerDown(screenPoint); }
    void PointerMove(glm::vec2 screenPoint) { canvas_.PointerMove(screenPoint); }
    bool PointerUp(glm::vec2 screenPoint) { return canvas_.PointerUp(screenPoint); }
    void SetScreenSize(glm::ivec2 drawablePixels);
    // Sizes the canvas to the renderer's drawable, then submits it; call
    // between the renderer's BeginFrame and EndFrame, after the world.
    void Draw(platform::Renderer& renderer);
    // Every frame (the frame loop's late update, once Init ran).
    void Update();

    bool IsInteractable() const { return isInteractable_; }
    bool IsPausedByButton() const { return isPausedByButton_; }
    platform::ui::Canvas& Canvas() { return canvas_; }
    const platform::ui::Canvas& Canvas() const { return canvas_; }
    // Where the tutorial draws: over the bar and the build panel, under the
    // pause and game-over panels.
    platform::ui::RectTransform& TutorialLayer() { return tutorialLayer_; }
    ui::HUD& Hud() { return *hud_; }
    ui::BuildPanel& BuildPanel() { return *buildPanel_; }
    ui::StationButtons& StationButtons() { return *stationButtons_; }
    ui::GameplayTimeScaleUI& TimeScaleButtons() { return *timeScale_; }
    ui::PausePanel& Pause() { return *pausePanel_; }
    ui::DayCompletePanel& DayComplete() { return *dayComplete_; }
    ui::GameoverPanel& Gameover() { return *gameoverPanel_; }
    // The gauges on the map now, in the order they were shown.
    const std::vector<ui::StorageGauge*>& ActiveGauges() const { return activeGauges_; }
    const std::vector<ui::PackageFeedback*>& ActiveFeedback() const { return activeFeedback_; }

private:
    void PauseClick();
    void Relayout();
    platform::Routine ShowAfter(float delay, bool isTutorial);
    platform::Routine ShowGameoverAfter(float delay, GameoverReport report);
    ui::MapProjection Projection() const;
    // How tall the station's storage gauge stands; 0 without one.
    float GaugeHeight(const Station& station) const;

    GameContext& context_;
    pebblekit::IRadio& radio_;
    platform::ui::Canvas canvas_;
    // Layers in draw order: gauges lie behind every other widget.
    platform::ui::RectTransform gaugeLayer_{"Gauges"};
    platform::ui::RectTransform feedbackLayer_{"Feedback"};
    platform::ui::RectTransform controlsLayer_{"StationControls"};
    platform::ui::RectTransform hudLayer_{"HUD"};
    platform::ui::RectTransform topLayer_{"Top"};
    platform::ui::RectTransform tutorialLayer_{"Tutorial"};
    platform::ui::RectTransform panelLayer_{"Panels"};
    platform::ui::RectTransform poolHolder_{"Pooled"};

    std::unique_ptr<ui::BuildPanel> buildPanel_;
    std::unique_ptr<ui::GameplayTimeScaleUI> timeScale_;
    std::unique_ptr<ui::StationButtons> stationButtons_;
    std::unique_ptr<ui::HUD> hud_;
    std::unique_ptr<ui::DayCompletePanel> dayComplete_;
    std::unique_ptr<ui::PausePanel> pausePanel_;
    std::unique_ptr<ui::GameoverPanel> gameoverPanel_;

    std::vector<std::unique_ptr<platform::ui::Image>> pips_;
    std::vector<std::unique_ptr<DestinationPackage>> icons_;
    std::vector<std::unique_ptr<ui::StorageGauge>> gauges_;
    std::vector<std::unique_ptr<ui::PackageFeedback>> feedback_;
    pebblekit::SimplePool<platform::ui::Image*> pipPool_;
    pebblekit::SimplePool<DestinationPackage*> iconPool_;
    pebblekit::SimplePool<ui::StorageGauge*> gaugePool_;
    pebblekit::SimplePool<ui::PackageFeedback*> feedbackPool_;
    std::vector<ui::StorageGauge*> activeGauges_;
    std::vector<ui::PackageFeedback*> activeFeedback_;

    std::function<glm::vec2(glm::vec3)> worldToViewport_;
    std::function<float()> orthographicSize_;
    IGameActions* actions_ = nullptr;
    bool isInteractable_ = false;
    bool isPausedByButton_ = false;
    glm::vec2 laidOutSize_{0.0F};
    platform::RoutineHandle showRoutine_;
    platform::ScopedSubscriptions subscriptions_;
};

} // namespace drovenne
