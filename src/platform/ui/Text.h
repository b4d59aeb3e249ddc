#pragma once

#include "platform/ui/RectTransform.h"
#include "platform/ui/TextAlignment.h"

#include <glm/vec4.hpp>

#include <string>

namespace platform::ui {

// A line or block of interface text. With isAutoSizing the shown size is the
// largest that fits the rectangle, up to fontSizeMax; otherwise fontSize.
// Sizes are in canvas units.
class Text : public RectTransform {
public:
    using RectTransform::RectTransform;

    std::string text;
    glm::vec4 colour{1.0F};
    float fontSize = 36.0F;
    bool isAutoSizing = false;
    float fontSizeMax = 72.0F;
    std::string family = DefaultFontFamily;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Centre;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    // Breaks lines between words to stay inside the rectangle's width.
    bool isWrapping = false;
};

} // namespace platform::ui
