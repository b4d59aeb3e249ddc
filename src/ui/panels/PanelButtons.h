#pragma once

#include "data/GameContext.h"
#include "kit/tween/GlideRequests.h"
#include "platform/core/Routines.h"
#include "platform/ui/Button.h"
#include "ui/ButtonHandler.h"

#include <functional>
#include <memory>
#include <vector>

namespace drovenne::ui {

// The buttons of a modal panel. Shown, they slide up into place one after
// another, and the panel takes presses once the last is in; a press makes it
// take no more until it is shown again, so a second press is ignored.
class PanelButtons {
public:
    explicit PanelButtons(GameContext& context) : context_(context) { }
    ~PanelButtons();
    PanelButtons(const PanelButtons&) = delete;
    PanelButtons& operator=(const PanelButtons&) = delete;

    // The button at its resting place; a press runs onPress while the panel
    // is interactable and the button itself is.
    void Add(platform::ui::Button& button, std::function<void()> onPress);
    // Every button slides in; the panel is interactable after StaggerTime.
    void SlideIn();
    // Interactable at once, with the buttons where they rest.
    void Settle();
    // Any slide stops with the buttons where they rest; no presses.
    void Stop();

    bool IsInteractable() const { return isInteractable_; }
    void SetInteractable(bool isInteractable) { isInteractable_ = isInteractable; }
    // 0.5 s for the first and an eighth of that more for each further one.
    float StaggerTime() const;

    static constexpr float SlideTime = 0.5F;
    static constexpr float SlideDistance = 120.0F;

private:
    platform::Routine ReadyAfter(float seconds);

    struct Entry {
        platform::ui::Button* button = nullptr;
        glm::vec2 rest{0.0F};
        std::unique_ptr<ButtonHandler> handler;
        pebblekit::TweenHandle tween;
    };

    GameContext& context_;
    std::vector<Entry> entries_;
    bool isInteractable_ = false;
};

} // namespace drovenne::ui
