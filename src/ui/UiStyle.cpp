/*
 * Gives widgets their shared look by writing colours, sizes and layout straight into their fields.
 * Nothing is remembered between calls, so a later write to the same field wins, and callers adjust
 * a style by setting fields after the call.
 */
#include "ui/UiStyle.h"

namespace drovenne::ui {

void StylePanel(platform::ui::Image& panel, float cornerRadius)
{
    panel.colour = Colours::Panel;
    panel.cornerRadius = cornerRadius;
    panel.hasShadow = true;
    panel.isRaycastTarget = true;
}

void StyleButton(platform::ui::Button& button, glm::vec4 colour, float cornerRadius)
{
    button.colour = colour;
    button.cornerRadius = cornerRadius;
    button.hasShadow = true;
    button.shadow.offset = {0.0F, -4.0F};
    button.shadow.softness = 14.0F;
}

void StyleIcon(platform::ui::Icon& icon, const char* glyph, glm::vec4 colour, float fontSize)
{
    icon.Stretch();
    icon.glyph = glyph;
    icon.colour = colour;
    icon.fontSize = fontSize;
}

void StyleText(platform::ui::Text& text, float fontSize, glm::vec4 colour)
{
    text.Stretch();
    text.fontSize = fontSize;
    text.colour = colour;
}

void StyleCardTitle(
    platform::ui::Text& title, platform::ui::RectTransform& card, float fontSize, float sideRoom, float height)
{
    title.SetParent(&card);
    StyleText(title, fontSize);
    // These anchors must be set after StyleText, which stretches the title over the whole card.
    // They pin it to the top edge instead; with sideRoom 160, a card 800 wide leaves a title 640
    // wide.
    title.anchorMin = {0.0F, 1.0F};
    title.anchorMax = {1.0F, 1.0F};
    title.pivot = {0.5F, 1.0F};
    title.sizeDelta = {-sideRoom, height};
    title.anchoredPosition = {0.0F, -40.0F};
}

void PlaceCardText(platform::ui::Text& text, platform::ui::RectTransform& card, glm::vec2 position, glm::vec2 size,
    float fontSize, glm::vec4 colour)
{
    text.SetParent(&card);
    // Position counts from the card's top middle with y pointing up, so {0, -120} puts the text's
    // centre 120 units below the top edge.
    text.AnchorAt({0.5F, 1.0F});
    text.pivot = {0.5F, 0.5F};
    text.anchoredPosition = position;
    text.sizeDelta = size;
    text.fontSize = fontSize;
    text.isAutoSizing = true;
    text.fontSizeMax = fontSize;
    text.colour = colour;
}

void StyleText(platform::ui::RichText& text, float fontSize, glm::vec4 colour)
{
    text.Stretch();
    text.fontSize = fontSize;
    text.colour = colour;
}

// An amount of 25 gives "<sprite=0>25".
std::string CoinText(int amount) { return std::string(CoinSprite) + std::to_string(amount); }

} // namespace drovenne::ui
