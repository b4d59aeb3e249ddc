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
    bool operator==(const Rect&) const = default;
};

// An interface node placed inside its parent's rectangle by anchors: the
// anchors mark fractions of the parent, sizeDelta is what the rectangle adds
// to the anchored area, and anchoredPosition offsets the pivot from its
// anchored reference point. Rotation and scale are the scene object's own
// localRotation and localScale about the pivot; localPosition is unused.
class RectTransform : public SceneObject {
public:
    explicit RectTransform(std::string objectName = {}) : SceneObject(std::move(objectName)) { }

    glm::vec2 anchorMin{0.5F};
    glm::vec2 anchorMax{0.5F};
    glm::vec2 pivot{0.5F};
    glm::vec2 anchoredPosition{0.0F};
    glm::vec2 sizeDelta{100.0F};

    // This rectangle, given the parent's, before rotation and scale.
    Rect RectIn(const Rect& parent) const;
};

} // namespace platform::ui
