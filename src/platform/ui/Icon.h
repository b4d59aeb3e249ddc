#pragma once

#include "platform/ui/RectTransform.h"

#include <glm/vec4.hpp>

#include <string>

namespace platform::ui {

// One glyph of the icon font, centred in its rectangle. The 2-D pass cannot
// turn a glyph, so an icon turned past a quarter turn shows turnedGlyph
// instead when it has one (an arrow that flips to point the other way).
class Icon : public RectTransform {
public:
    using RectTransform::RectTransform;

    static constexpr const char* IconFontFamily = "FontAwesome";

    std::string glyph; // UTF-8
    std::string turnedGlyph;
    glm::vec4 colour{1.0F};
    float fontSize = 48.0F; // canvas units
    std::string family = IconFontFamily;
};

} // namespace platform::ui
