/*
 * Turns a button's raw pointer events into a press animation and raises its own events for
 * listeners. The constructor records the content's rest position and scale, and Press and Release
 * tween away from that pose and back to it. Both share one tween handle, and each stops the
 * running tween before it starts another. Enter and exit are passed on without a check.
 */
#include "ui/ButtonHandler.h"

namespace drovenne {

ButtonHandler::ButtonHandler(GameContext& context, platform::ui::Button& button, ButtonPressAnimationType type,
    platform::ui::RectTransform* content)
    : context_(context),
      button_(button),
      content_(content != nullptr ? *content : button),
      type_(type),
      initScale_(content_.localScale),
      initPos_(content_.anchoredPosition)
{
    subscriptions_.Add(button_.PointerDownEvent, [this] { Press(); });
    subscriptions_.Add(button_.PointerUpEvent, [this] { Release(); });
    subscriptions_.Add(button_.PointerEnterEvent, [this] { PointerEnterEvent.Raise(); });
    subscriptions_.Add(button_.PointerExitEvent, [this] { PointerExitEvent.Raise(); });
}

ButtonHandler::~ButtonHandler() { StopTween(); }

void ButtonHandler::StopTween()
{
    if (contentTween_) {
        contentTween_->AbortTween();
        contentTween_.reset();
    }
}

void ButtonHandler::Press()
{
    // A disabled button neither sinks nor raises PointerDownEvent. Release has no such check, so a
    // button disabled while held still returns to rest, and PointerUpEvent can come without a
    // PointerDownEvent before it.
    if (!IsInteractable()) {
        return;
    }
    StopTween();
    if (type_ == ButtonPressAnimationType::Move) {
        contentTween_ = pebblekit::GlideRtMove(context_.Tweens(), content_, initPos_ + glm::vec2(0.0F, -PressDepth),
            PressTime, pebblekit::EaseType::BackEaseInOut);
    } else if (type_ == ButtonPressAnimationType::Scale) {
        // The target comes from the recorded rest scale, not the current one. From a rest scale of
        // 1, a second press during the return still heads for 0.9 and does not shrink further.
        contentTween_ = pebblekit::GlideRtScale(context_.Tweens(), content_, glm::vec2(initScale_) * PressScale,
            PressTime, pebblekit::EaseType::BackEaseInOut);
    }
    PointerDownEvent.Raise();
}

void ButtonHandler::Release()
{
    StopTween();
    if (type_ == ButtonPressAnimationType::Move) {
        contentTween_ = pebblekit::GlideRtMove(
            context_.Tweens(), content_, initPos_, PressTime, pebblekit::EaseType::BackEaseInOut);
    } else if (type_ == ButtonPressAnimationType::Scale) {
        contentTween_ = pebblekit::GlideRtScale(
            context_.Tweens(), content_, glm::vec2(initScale_), PressTime, pebblekit::EaseType::BackEaseInOut);
    }
    PointerUpEvent.Raise();
}

} // namespace drovenne
