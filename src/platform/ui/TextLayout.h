#pragma once

#include "platform/ui/RichText.h"
#include "platform/ui/TextAlignment.h"

#include <glm/vec2.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

// One stretch of a laid-out text: a run of characters or an inline sprite,
// with its top-left corner relative to the block's top left, y down.
struct TextPiece {
    std::string text;
    std::optional<InlineSprite> sprite;
    glm::vec2 topLeft{0.0F};
    float width = 0.0F;
};

struct TextBlock {
    std::vector<TextPiece> pieces;
    glm::vec2 size{0.0F};
    float lineHeight = 0.0F;
    int lineCount = 0;
};

struct TextLayoutOptions {
    float fontSize = 36.0F;
    bool hasSprites = false;
    // Lines break between words to stay inside this width.
    std::optional<float> wrapWidth;
    // Lines are aligned within this width; 0 aligns them within the widest.
    float alignWidth = 0.0F;
    HorizontalAlignment alignment = HorizontalAlignment::Left;
};

// The size of a line of plain text at a font size, in the same units.
using MeasureLine = std::function<glm::vec2(std::string_view text, float fontSize)>;

// Width of an inline sprite, in em.
inline constexpr float InlineSpriteWidth = 1.0F;

// Lays text out in lines: "\n" breaks a line, sprites ("<sprite=N>", when
// hasSprites) count as words one em wide, Chinese, Japanese and Thai break
// where their scripts allow, and a word wider than the wrap width keeps a
// line of its own.
TextBlock LayoutText(std::string_view text, const TextLayoutOptions& options, const MeasureLine& measure);

} // namespace platform::ui
