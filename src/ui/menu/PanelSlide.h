#pragma once

#include "platform/ui/RectTransform.h"

#include <glm/vec2.hpp>

namespace drovenne::ui {

// Moves a menu panel in from below and out to the top (0.5 s, back curve),
// or puts it in place at once; a panel that has left is switched off.
class PanelSlide {
public:
    static constexpr float SlideTime = 0.5F;

    explicit PanelSlide(platform::ui::RectTransform& panel) : panel_(panel) { panel_.SetActive(false); }

    // isShown: whether the panel should be up; travel: the canvas height.
    void Follow(bool isShown, bool isImmediate, float travel, float dt);
    bool IsShown() const { return isShown_; }
    // Up, or still sliding in or out.
    bool IsOnScreen() const { return panel_.IsActiveSelf(); }
    // Seconds since the panel last came up.
    float ShownFor() const { return isShown_ ? shownFor_ : 0.0F; }

private:
    platform::ui::RectTransform& panel_;
    bool isShown_ = false;
    float elapsed_ = SlideTime;
    float shownFor_ = 0.0F;
    float from_ = 0.0F;
    float to_ = 0.0F;
};

} // namespace drovenne::ui
