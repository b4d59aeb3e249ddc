/*
 * Turns a shown flag into a panel's vertical offset: a change of the flag sets the ends and clock
 * of a slide, later calls advance the clock, and each call writes the eased height.
 */
#include "ui/menu/PanelSlide.h"

#include "kit/tween/Equations.h"

#include <algorithm>

namespace drovenne::ui {

void PanelSlide::Follow(bool isShown, bool isImmediate, float travel, float dt)
{
    if (isShown != isShown_) {
        isShown_ = isShown;
        from_ = isShown ? -travel : 0.0F;
        to_ = isShown ? 0.0F : travel;
        // A full clock lands on the end position within this call.
        elapsed_ = isImmediate ? SlideTime : 0.0F;
        shownFor_ = 0.0F;
        if (isShown) {
            panel_.SetActive(true);
        }
    } else {
        elapsed_ = std::min(SlideTime, elapsed_ + dt);
        shownFor_ += dt;
    }
    const float t = pebblekit::Equations::GetValue(elapsed_ / SlideTime, pebblekit::EaseType::BackEaseInOut);
    panel_.anchoredPosition.y = from_ + (to_ - from_) * t;
    if (!isShown_ && elapsed_ >= SlideTime) {
        panel_.SetActive(false);
    }
}

} // namespace drovenne::ui
