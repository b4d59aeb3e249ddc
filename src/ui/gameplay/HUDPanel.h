#pragma once

#include "data/GameContext.h"
#include "kit/audio/IRadio.h"
#include "kit/tween/GlideRequests.h"
#include "platform/core/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Image.h"
#include "ui/gameplay/HUDTypes.h"

namespace drovenne::ui {

// A panel that slides in from a screen edge, with an arrow tab that opens
// and closes it. Open shows it whole, Close leaves only the tab, Hidden
// puts the tab away too.
class HUDPanel {
public:
    HUDPanel(GameContext& context, platform::ui::RectTransform& parent, pebblekit::IRadio& radio, bool isLeftPanel);
    ~HUDPanel();
    HUDPanel(const HUDPanel&) = delete;
    HUDPanel& operator=(const HUDPanel&) = delete;

    // The arrow tab opened or closed the panel.
    platform::Event<HUDPanelState> PanelStateChangeEvent;

    // Nothing when the state is the current one.
    void SetPanelState(HUDPanelState state);
    HUDPanelState PanelState() const { return panelState_; }
    // Only once an Open slide has finished.
    bool IsInteractable() const { return isInteractable_; }
    void ShowArrowButtonHighlight(bool isShow);
    // Sets the panel's width and height (its tab stays at its edge).
    void SetSize(glm::vec2 size);

    platform::ui::Image& Panel() { return panel_; }
    platform::ui::Button& ArrowButton() { return arrowButton_; }
    const platform::ui::Icon& Arrow() const { return arrow_; }
    bool IsArrowTurning() const { return arrowRotationTween_ != nullptr; }

    static constexpr float SlideTime = 0.3F;
    static constexpr float HiddenOffset = 200.0F;

private:
    void ArrowClick();
    void Highlight();
    float PanelX(HUDPanelState state) const;
    float ArrowButtonX(HUDPanelState state) const;
    float ArrowDegrees(HUDPanelState state) const;

    GameContext& context_;
    pebblekit::IRadio& radio_;
    bool isLeftPanel_;
    platform::ui::Image panel_{"Panel"};
    platform::ui::Button arrowButton_{"ArrowButton"};
    platform::ui::Icon arrow_{"Arrow"};
    HUDPanelState panelState_ = HUDPanelState::Hidden;
    bool isInteractable_ = false;
    bool isHighlighted_ = false;
    pebblekit::TweenHandle panelTween_;
    pebblekit::TweenHandle arrowButtonTween_;
    pebblekit::TweenHandle arrowRotationTween_;
    pebblekit::TweenHandle highlightTween_;
};

} // namespace drovenne::ui
