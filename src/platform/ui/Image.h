#pragma once

#include "platform/ui/RectTransform.h"

#include <glm/vec4.hpp>

namespace platform::ui {

// A soft shadow under a panel, offset in canvas units (y up).
struct Shadow {
    glm::vec2 offset{0.0F, -6.0F};
    float softness = 24.0F;
    glm::vec4 colour{0.0F, 0.0F, 0.0F, 0.16F};
};

// A filled interface rectangle, optionally rounded (a radius of half the
// shorter side makes a pill or a disc) and shadowed.
class Image : public RectTransform {
public:
    using RectTransform::RectTransform;

    glm::vec4 colour{1.0F};
    float cornerRadius = 0.0F;
    bool hasShadow = false;
    Shadow shadow;
    // The colour's alpha also fades everything under the image, so a button
    // fades as a whole.
    bool isGroupAlpha = false;
};

} // namespace platform::ui
