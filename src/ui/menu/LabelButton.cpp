/*
 * Builds a menu button from a filled button, an icon and a text, and keeps its fill in step with
 * three inputs: the base colour, the highlight amount and whether it takes presses. The setters
 * store their input and then have ApplyFill work the final colour out afresh, so they can be
 * called in any order.
 */
#include "ui/menu/LabelButton.h"

#include "data/RuntimeData.h"
#include "ui/UiStyle.h"

#include <glm/common.hpp>

namespace drovenne::ui {
namespace {

constexpr float IconWidth = 90.0F;
constexpr float DisabledAlpha = 0.45F;
// Highlighted, a button stands a little larger, lifted off the panel and
// tinted with the accent.
constexpr float HighlightGrowth = 0.06F;
constexpr float HighlightTint = 0.35F;
constexpr float RestShadowDepth = 4.0F;
constexpr float LiftedShadowDepth = 10.0F;
constexpr float RestShadowSoftness = 14.0F;
constexpr float LiftedShadowSoftness = 24.0F;

} // namespace

LabelButton::LabelButton(platform::ui::RectTransform& parent, std::string name, glm::vec4 colour, glm::vec4 ink)
    : button_(std::move(name)), colour_(colour)
{
    button_.SetParent(&parent);
    button_.sizeDelta = {560.0F, 110.0F};
    StyleButton(button_, colour, 55.0F);
    // Lets the dimmed alpha of a disabled button reach its icon and label too.
    button_.isGroupAlpha = true;
    icon_.SetParent(&button_);
    StyleIcon(icon_, "", ink, 44.0F);
    icon_.anchorMin = {0.0F, 0.0F};
    icon_.anchorMax = {0.0F, 1.0F};
    icon_.pivot = {0.0F, 0.5F};
    icon_.sizeDelta = {IconWidth, 0.0F};
    icon_.anchoredPosition = {30.0F, 0.0F};
    label_.SetParent(&button_);
    StyleText(label_, 44.0F, ink);
    label_.sizeDelta = {-60.0F, 0.0F};
    label_.isAutoSizing = true;
    label_.fontSizeMax = 44.0F;
}

void LabelButton::SetGlyph(const char* glyph)
{
    icon_.glyph = glyph;
    // The label keeps clear of the icon.
    label_.anchoredPosition = {IconWidth * 0.5F, 0.0F};
    // With a centred pivot, the shift of half the icon's width puts the whole loss on the left, so
    // the right margin stays at 30.
    label_.sizeDelta = {-60.0F - IconWidth, 0.0F};
}

void LabelButton::SetEnabled(bool isEnabled)
{
    button_.isInteractable = isEnabled;
    ApplyFill();
}

void LabelButton::SetColour(glm::vec4 colour, glm::vec4 ink)
{
    colour_ = colour;
    ApplyFill();
    icon_.colour = ink;
    label_.colour = ink;
}

void LabelButton::SetHighlight(float amount)
{
    highlight_ = amount;
    const float scale = 1.0F + HighlightGrowth * amount;
    button_.localScale = {scale, scale, 1.0F};
    button_.shadow.offset.y = -glm::mix(RestShadowDepth, LiftedShadowDepth, amount);
    button_.shadow.softness = glm::mix(RestShadowSoftness, LiftedShadowSoftness, amount);
    ApplyFill();
}

void LabelButton::ApplyFill()
{
    // Starts from the stored colour, not the button's present one, so repeated calls don't build
    // up tint. At full highlight the fill goes 35% of the way to turquoise.
    const glm::vec3 lit = glm::mix(glm::vec3(colour_), glm::vec3(RuntimeData::Turquoise()), HighlightTint * highlight_);
    button_.colour = glm::vec4(lit, button_.isInteractable ? colour_.a : colour_.a * DisabledAlpha);
}

} // namespace drovenne::ui
