/*
 * Resolves anchors, size and pivot into a rectangle in the parent's space.
 */
#include "platform/ui/RectTransform.h"

#include <glm/common.hpp>

namespace platform::ui {

Rect RectTransform::RectIn(const Rect& parent) const
{
    const glm::vec2 anchoredMin = glm::mix(parent.min, parent.max, anchorMin);
    const glm::vec2 anchoredMax = glm::mix(parent.min, parent.max, anchorMax);
    const glm::vec2 size = anchoredMax - anchoredMin + sizeDelta;
    // With a parent 1000 wide and the default fields, the pivot is at 500 and the rectangle spans
    // 450 to 550.
    const glm::vec2 pivotPoint = glm::mix(anchoredMin, anchoredMax, pivot) + anchoredPosition;
    const glm::vec2 min = pivotPoint - size * pivot;
    return Rect{min, min + size};
}

} // namespace platform::ui
