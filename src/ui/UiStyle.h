#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace drovenne::ui {

// The look every in-game widget shares: white rounded panels with soft
// shadows, slate text, the shared red and turquoise, icons from Font Awesome.
namespace Colours {
inline constexpr glm::vec4 Panel{1.0F, 1.0F, 1.0F, 1.0F};
inline constexpr glm::vec4 PanelMuted{0.94F, 0.95F, 0.96F, 1.0F};
inline constexpr glm::vec4 Ink{0.20F, 0.25F, 0.31F, 1.0F};
inline constexpr glm::vec4 InkSoft{0.45F, 0.50F, 0.56F, 1.0F};
inline constexpr glm::vec4 White{1.0F, 1.0F, 1.0F, 1.0F};
inline constexpr glm::vec4 Feedback{0.20F, 0.25F, 0.31F, 0.85F};
inline constexpr glm::vec4 Sun{1.0F, 0.78F, 0.30F, 1.0F};
inline constexpr glm::vec4 Sky{0.86F, 0.95F, 0.99F, 1.0F};
inline constexpr glm::vec4 RainSky{0.66F, 0.72F, 0.80F, 1.0F};
inline constexpr glm::vec4 NightSky{0.16F, 0.20F, 0.34F, 1.0F};
inline constexpr glm::vec4 Moon{0.95F, 0.93F, 0.80F, 1.0F};
} // namespace Colours

// Font Awesome 4.7 code points, as UTF-8.
namespace Glyphs {
inline constexpr const char* Play = "\xEF\x81\x8B"; // U+F04B
inline constexpr const char* Pause = "\xEF\x81\x8C"; // U+F04C
inline constexpr const char* Forward = "\xEF\x81\x8E"; // U+F04E
inline constexpr const char* Cog = "\xEF\x80\x93"; // U+F013
inline constexpr const char* Book = "\xEF\x80\xAD"; // U+F02D
inline constexpr const char* Home = "\xEF\x80\x95"; // U+F015
inline constexpr const char* Check = "\xEF\x80\x8C"; // U+F00C
inline constexpr const char* Times = "\xEF\x80\x8D"; // U+F00D
inline constexpr const char* Undo = "\xEF\x83\xA2"; // U+F0E2
inline constexpr const char* ChevronLeft = "\xEF\x81\x93"; // U+F053
inline constexpr const char* ChevronRight = "\xEF\x81\x94"; // U+F054
inline constexpr const char* Bolt = "\xEF\x83\xA7"; // U+F0E7
inline constexpr const char* Archive = "\xEF\x86\x87"; // U+F187
inline constexpr const char* Cube = "\xEF\x86\xB2"; // U+F1B2
inline constexpr const char* Warning = "\xEF\x81\xB1"; // U+F071
inline constexpr const char* Sitemap = "\xEF\x83\xA8"; // U+F0E8
inline constexpr const char* Sun = "\xEF\x86\x85"; // U+F185
inline constexpr const char* Moon = "\xEF\x86\x86"; // U+F186
inline constexpr const char* Cloud = "\xEF\x83\x82"; // U+F0C2
} // namespace Glyphs

inline constexpr const char* CoinSprite = "<sprite=0>";

// A white rounded panel with a soft shadow that takes presses off the map.
void StylePanel(platform::ui::Image& panel, float cornerRadius);
// A round or rounded button filled with colour.
void StyleButton(platform::ui::Button& button, glm::vec4 colour, float cornerRadius);
// An icon centred in its parent.
void StyleIcon(platform::ui::Icon& icon, const char* glyph, glm::vec4 colour, float fontSize);
// Slate text of a size, filling its parent.
void StyleText(platform::ui::Text& text, float fontSize, glm::vec4 colour = Colours::Ink);
void StyleText(platform::ui::RichText& text, float fontSize, glm::vec4 colour = Colours::Ink);
// A card's heading along its top edge, 40 units down: as wide as the card
// less sideRoom, height tall.
void StyleCardTitle(
    platform::ui::Text& title, platform::ui::RectTransform& card, float fontSize, float sideRoom, float height);
// A line of a card's text centred at position from the card's top middle,
// shrinking below fontSize when it would not fit size.
void PlaceCardText(platform::ui::Text& text, platform::ui::RectTransform& card, glm::vec2 position, glm::vec2 size,
    float fontSize, glm::vec4 colour);

// "<sprite=0>" and the amount: the coin glyph and a price.
std::string CoinText(int amount);

} // namespace drovenne::ui
