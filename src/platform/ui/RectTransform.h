#pragma once

#include "platform/scene/SceneObject.h"

#include <glm/vec2.hpp>

#include <string>
#include <utility>

namespace platform::ui {

// An axis-aligned rectangle in canvas units.
struct Rect {
    glm::vec2 min{0.0F};
    glm::vec2 max{0.0F};

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Centre() const { return (min + max) * 0.5F; }
    bool Contains(glm::vec2 point) const
    {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    bool operator==(const Rect&) const = default;
};

// An interface node placed inside its parent's rectangle by anchors: the
// anchors mark fractions of the parent, sizeDelta is what the rectangle adds
// to the anchored area, and anchoredPosition offsets the pivot from its
// anchored reference point. Rotation (about the screen axis) and scale are
// the scene object's own localRotation and localScale about the pivot;
// localPosition is unused. Canvas units run right and up from the bottom
// left.
class RectTransform : public SceneObject {
public:
    explicit RectTransform(std::string objectName = {}) : SceneObject(std::move(objectName)) { }

    glm::vec2 anchorMin{0.5F};
    glm::vec2 anchorMax{0.5F};
    glm::vec2 pivot{0.5F};
    glm::vec2 anchoredPosition{0.0F};
    glm::vec2 sizeDelta{100.0F};
    // A press on a target lands on the interface instead of the map.
    bool isRaycastTarget = false;

    // This rectangle, given the parent's, before rotation and scale.
    Rect RectIn(const Rect& parent) const;

    // Anchors and pivot on one point of the parent (0..1 on each axis).
    void AnchorAt(glm::vec2 point)
    {
        anchorMin = point;
        anchorMax = point;
        pivot = point;
    }
    // Fills the parent, inset by margin on every side.
    void Stretch(float margin = 0.0F)
    {
        anchorMin = glm::vec2(0.0F);
        anchorMax = glm::vec2(1.0F);
        anchoredPosition = glm::vec2(0.0F);
        sizeDelta = glm::vec2(-2.0F * margin);
    }
};

} // namespace platform::ui
