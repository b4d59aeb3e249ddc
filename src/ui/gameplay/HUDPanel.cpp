/*
 * Slides a panel in and out at the left or right edge of its parent, with an arrow tab fixed to
 * its inner side. SetPanelState records the new state at once and starts three tweens towards it,
 * for the panel, the tab and the arrow, whose targets come from PanelX, ArrowButtonX and
 * ArrowDegrees. ArrowClick goes through the same path and then reports the change. The panel
 * becomes interactable only when a slide to Open has finished.
 */
#include "ui/gameplay/HUDPanel.h"

#include "kit/tween/StopTween.h"
#include "ui/UiStyle.h"

#include <glm/gtc/quaternion.hpp>

namespace drovenne::ui {
namespace {

constexpr glm::vec2 ArrowButtonSize{72.0F, 120.0F};
constexpr float HighlightScale = 1.2F;
constexpr float HighlightTime = 0.4F;

glm::quat TurnZ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0F, 0.0F, 1.0F)); }

} // namespace

HUDPanel::HUDPanel(
    GameContext& context, platform::ui::RectTransform& parent, pebblekit::IRadio& radio, bool isLeftPanel)
    : context_(context), radio_(radio), isLeftPanel_(isLeftPanel)
{
    // The panel waits just past its edge; x = its width brings it in.
    panel_.SetParent(&parent);
    panel_.AnchorAt({isLeftPanel ? 0.0F : 1.0F, 0.5F});
    panel_.pivot = {isLeftPanel ? 1.0F : 0.0F, 0.5F};
    StylePanel(panel_, 28.0F);

    arrowButton_.SetParent(&panel_);
    // The tab hangs outside the panel's inner edge, so it stays in view while the closed panel
    // lies beyond the screen edge.
    arrowButton_.AnchorAt({isLeftPanel ? 1.0F : 0.0F, 0.5F});
    arrowButton_.pivot = {isLeftPanel ? 0.0F : 1.0F, 0.5F};
    arrowButton_.sizeDelta = ArrowButtonSize;
    StyleButton(arrowButton_, Colours::Panel, 24.0F);
    arrow_.SetParent(&arrowButton_);
    StyleIcon(arrow_, isLeftPanel ? Glyphs::ChevronLeft : Glyphs::ChevronRight, Colours::Ink, 34.0F);
    arrow_.turnedGlyph = isLeftPanel ? Glyphs::ChevronRight : Glyphs::ChevronLeft;
    arrowButton_.OnClick.Subscribe([this] { ArrowClick(); });

    // The starting state is applied directly, without a slide. SetSize places the panel again,
    // because the x of an open panel depends on its width.
    panel_.anchoredPosition = {PanelX(panelState_), 0.0F};
    arrowButton_.anchoredPosition = {ArrowButtonX(panelState_), 0.0F};
    arrow_.localRotation = TurnZ(ArrowDegrees(panelState_));
}

// Highlight restarts itself from callbacks that capture this, so it too must be stopped here.
HUDPanel::~HUDPanel()
{
    StopTween(panelTween_);
    StopTween(arrowButtonTween_);
    StopTween(arrowRotationTween_);
    StopTween(highlightTween_);
}

void HUDPanel::SetSize(glm::vec2 size)
{
    panel_.sizeDelta = size;
    // At rest the panel snaps to the x its new width calls for: an open left panel widened from
    // 400 to 500 moves from 400 to 500. A running slide is left to move it.
    if (!panelTween_) {
        panel_.anchoredPosition.x = PanelX(panelState_);
    }
}

// With a width of 400, Open is 400 for a left panel and -400 for a right one. Close is 0 for both,
// and Hidden lies on the opposite side of 0 from Open.
float HUDPanel::PanelX(HUDPanelState state) const
{
    const float sign = isLeftPanel_ ? 1.0F : -1.0F;
    switch (state) {
    case HUDPanelState::Open:
        return sign * panel_.sizeDelta.x;
    case HUDPanelState::Close:
        return 0.0F;
    case HUDPanelState::Hidden:
        return -sign * HiddenOffset;
    }
    return 0.0F;
}

float HUDPanel::ArrowButtonX(HUDPanelState state) const
{
    // Open, the tab tucks against the panel; otherwise it stands off the edge.
    const float sign = isLeftPanel_ ? 1.0F : -1.0F;
    return sign * (state == HUDPanelState::Open ? 8.0F : 20.0F);
}

// Close and Hidden share an angle, so the arrow turns only on the way into or out of Open.
float HUDPanel::ArrowDegrees(HUDPanelState state) const
{
    if (isLeftPanel_) {
        return state == HUDPanelState::Open ? 0.0F : 180.0F;
    }
    return state == HUDPanelState::Open ? 180.0F : 0.0F;
}

void HUDPanel::SetPanelState(HUDPanelState state)
{
    // Asking again for the current state neither restarts the slide nor takes away interactivity.
    if (state == panelState_) {
        return;
    }
    panelState_ = state;
    isInteractable_ = false;
    StopTween(panelTween_);
    StopTween(arrowButtonTween_);
    StopTween(arrowRotationTween_);
    panelTween_ = pebblekit::GlideRtMove(context_.Tweens(), panel_, {PanelX(state), panel_.anchoredPosition.y},
        SlideTime, pebblekit::EaseType::BackEaseInOut, 0.0F, [this, state] {
            panelTween_.reset();
            // Uses the state captured when this slide began; a slide to Close or Hidden leaves the
            // panel not interactable.
            isInteractable_ = state == HUDPanelState::Open;
        });
    arrowButtonTween_ = pebblekit::GlideRtMove(context_.Tweens(), arrowButton_, {ArrowButtonX(state), 0.0F}, SlideTime,
        pebblekit::EaseType::EaseInOut, 0.0F, [this] { arrowButtonTween_.reset(); });
    arrowRotationTween_ = pebblekit::GlideRtRotate(context_.Tweens(), arrow_, TurnZ(ArrowDegrees(state)), SlideTime,
        pebblekit::EaseType::BackEaseInOut, 0.0F, [this] { arrowRotationTween_.reset(); });
}

void HUDPanel::ArrowClick()
{
    // A press during the turn is dropped, so quick presses can't reverse a slide halfway.
    if (IsArrowTurning() || panelState_ == HUDPanelState::Hidden) {
        return;
    }
    const HUDPanelState next = panelState_ == HUDPanelState::Open ? HUDPanelState::Close : HUDPanelState::Open;
    SetPanelState(next);
    radio_.PlayEffect(pebblekit::EffectsTypes::UIButtonClick);
    // Raised after the state has changed, so listeners already see the new one. SetPanelState
    // doesn't raise it, so a change made by code goes unreported.
    PanelStateChangeEvent.Raise(next);
}

void HUDPanel::ShowArrowButtonHighlight(bool isShow)
{
    if (isShow == isHighlighted_) {
        return;
    }
    isHighlighted_ = isShow;
    StopTween(highlightTween_);
    if (isShow) {
        Highlight();
    } else {
        // Stopping the pulse can leave the tab at any scale up to 1.2, so it eases back to 1.
        highlightTween_ = pebblekit::GlideRtScale(context_.Tweens(), arrowButton_, glm::vec2(1.0F), 0.5F,
            pebblekit::EaseType::EaseInOut, 0.0F, [this] { highlightTween_.reset(); });
    }
}

void HUDPanel::Highlight()
{
    highlightTween_ = pebblekit::GlideRtScale(context_.Tweens(), arrowButton_, glm::vec2(HighlightScale), HighlightTime,
        pebblekit::EaseType::EaseInOut, 0.0F, [this] {
            // Each half stores its tween in the same handle, so stopping that handle ends the
            // pulse in either half. One beat grows for 0.4 and shrinks for 0.4, then repeats while
            // the highlight is still wanted.
            highlightTween_ = pebblekit::GlideRtScale(context_.Tweens(), arrowButton_, glm::vec2(1.0F), HighlightTime,
                pebblekit::EaseType::EaseInOut, 0.0F, [this] {
                    highlightTween_.reset();
                    if (isHighlighted_) {
                        Highlight();
                    }
                });
        });
}

} // namespace drovenne::ui
