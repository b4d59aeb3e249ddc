#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Image.h"

#include <memory>

namespace platform::ui {

// A pressable image. The canvas feeds it the pointer: while interactable a
// press raises PointerDownEvent, the release PointerUpEvent, and a release
// over the pressed button OnClick. A button that is not interactable still
// takes presses away from what lies under it, but raises nothing.
class Button : public Image {
public:
    explicit Button(std::string objectName = {}) : Image(std::move(objectName)) { isRaycastTarget = true; }

    bool isInteractable = true;

    Event<> OnClick;
    Event<> PointerDownEvent;
    Event<> PointerUpEvent;
    Event<> PointerEnterEvent;
    Event<> PointerExitEvent;

    // Lets the canvas notice that a pressed or hovered button went away.
    std::weak_ptr<Button*> Handle() const { return self_; }

private:
    std::shared_ptr<Button*> self_ = std::make_shared<Button*>(this);
};

} // namespace platform::ui
