#pragma once

#include "platform/ui/RectTransform.h"

#include <glm/vec4.hpp>

namespace platform::ui {

// A filled interface rectangle.
class Image : public RectTransform {
public:
    using RectTransform::RectTransform;

    glm::vec4 colour{1.0F};
};

} // namespace platform::ui
