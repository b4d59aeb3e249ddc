#pragma once

#include "platform/ui/RectTransform.h"
#include "platform/ui/TextAlignment.h"

#include <glm/vec4.hpp>

#include <string>

namespace platform::ui {

// The sprites rich text can show inline, by their "<sprite=N>" number.
enum class InlineSprite { Coin = 0, Trophy = 1 };

// Interface text with inline markup: "<sprite=0>" draws a coin and
// "<sprite=1>" a trophy, one em wide, in the flow of the text.
class RichText : public RectTransform {
public:
    using RectTransform::RectTransform;

    std::string text;
    glm::vec4 colour{1.0F};
    float fontSize = 36.0F;
    std::string family = DefaultFontFamily;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Centre;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    bool isWrapping = false;
};

} // namespace platform::ui
