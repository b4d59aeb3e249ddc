#pragma once

#include "data/GameContext.h"
#include "kit/tween/GlideRequests.h"
#include "platform/core/Event.h"
#include "platform/ui/Button.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace drovenne {

enum class ButtonPressAnimationType { Scale = 0, Move = 1, None = 2 };

// Gives a button its press animation and pointer events: while the button
// is interactable a press sinks the content (down 20 units, or to 0.9 of its
// scale) and the release brings it back, 0.15 s each with the back curve.
class ButtonHandler {
public:
    // The content defaults to the button itself; its rest position and scale
    // are read now.
    ButtonHandler(GameContext& context, platform::ui::Button& button, ButtonPressAnimationType type,
        platform::ui::RectTransform* content = nullptr);
    ~ButtonHandler();
    ButtonHandler(const ButtonHandler&) = delete;
    ButtonHandler& operator=(const ButtonHandler&) = delete;

    platform::Event<> PointerEnterEvent;
    platform::Event<> PointerExitEvent;
    platform::Event<> PointerDownEvent;
    platform::Event<> PointerUpEvent;

    bool IsInteractable() const { return button_.isInteractable; }
    void SetInteractable(bool isInteractable) { button_.isInteractable = isInteractable; }
    platform::ui::Button& Button() { return button_; }

    static constexpr float PressTime = 0.15F;
    static constexpr float PressDepth = 20.0F;
    static constexpr float PressScale = 0.9F;

private:
    void Press();
    void Release();
    void StopTween();

    GameContext& context_;
    platform::ui::Button& button_;
    platform::ui::RectTransform& content_;
    ButtonPressAnimationType type_;
    glm::vec3 initScale_;
    glm::vec2 initPos_;
    pebblekit::TweenHandle contentTween_;
    platform::ScopedSubscriptions subscriptions_;
};

} // namespace drovenne
