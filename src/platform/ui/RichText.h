#pragma once

#include "platform/ui/RectTransform.h"

#include <glm/vec4.hpp>

#include <string>

namespace platform::ui {

// Interface text with inline markup such as sprite glyphs ("<sprite=0>").
class RichText : public RectTransform {
public:
    using RectTransform::RectTransform;

    std::string text;
    glm::vec4 colour{1.0F};
};

} // namespace platform::ui
