/*
 * Gates the presses of a group of buttons behind one shared flag and runs their staggered
 * entrance. Add records each button's resting place, so the button must be positioned before it is
 * added. SlideIn closes the gate and a routine opens it again, while Stop and Settle cut that
 * short.
 */
#include "ui/panels/PanelButtons.h"

#include "kit/tween/StopTween.h"

namespace drovenne::ui {

PanelButtons::~PanelButtons() { context_.Routines().StopAll(this); }

void PanelButtons::Add(platform::ui::Button& button, std::function<void()> onPress)
{
    Entry entry;
    entry.button = &button;
    entry.rest = button.anchoredPosition;
    entry.handler = std::make_unique<ButtonHandler>(context_, button, ButtonPressAnimationType::Scale);
    button.OnClick.Subscribe([this, &button, press = std::move(onPress)] {
        if (!isInteractable_ || !button.isInteractable) {
            return;
        }
        // Closed before the callback runs, so that a callback whose action is refused can open it
        // again.
        isInteractable_ = false;
        press();
    });
    entries_.push_back(std::move(entry));
}

float PanelButtons::StaggerTime() const
{
    // Four buttons take 0.5 + 3 * 0.125 = 0.875 s; an empty panel counts as one button.
    const auto count = static_cast<float>(std::max<std::size_t>(entries_.size(), 1));
    return SlideTime + (count - 1.0F) * SlideTime * 0.25F;
}

void PanelButtons::SlideIn()
{
    isInteractable_ = false;
    float delay = 0.0F;
    for (Entry& entry : entries_) {
        pebblekit::StopTween(entry.tween);
        entry.button->anchoredPosition = entry.rest - glm::vec2(0.0F, SlideDistance);
        entry.tween = pebblekit::GlideRtMove(
            context_.Tweens(), *entry.button, entry.rest, SlideTime, pebblekit::EaseType::BackEaseOut, delay);
        delay += SlideTime * 0.25F;
    }
    // A wait left from an earlier slide would otherwise open the panel before this one ends.
    context_.Routines().StopAll(this);
    context_.Routines().Start(this, ReadyAfter(StaggerTime()));
}

platform::Routine PanelButtons::ReadyAfter(float seconds)
{
    co_await platform::WaitForSeconds(seconds);
    isInteractable_ = true;
}

void PanelButtons::Settle()
{
    Stop();
    isInteractable_ = true;
}

void PanelButtons::Stop()
{
    context_.Routines().StopAll(this);
    for (Entry& entry : entries_) {
        pebblekit::StopTween(entry.tween);
        entry.button->anchoredPosition = entry.rest;
    }
    isInteractable_ = false;
}

} // namespace drovenne::ui
