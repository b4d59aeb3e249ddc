#include "ui/menu/LabelButton.h"

#include "ui/UiStyle.h"

namespace drovenne::ui {
namespace {

constexpr float IconWidth = 90.0F;
constexpr float DisabledAlpha = 0.45F;

} // namespace

LabelButton::LabelButton(platform::ui::RectTransform& parent, std::string name, glm::vec4 colour, glm::vec4 ink)
    : button_(std::move(name)), colour_(colour)
{
    button_.SetParent(&parent);
    button_.sizeDelta = {560.0F, 110.0F};
    StyleButton(button_, colour, 55.0F);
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
    label_.sizeDelta = {-60.0F - IconWidth, 0.0F};
}

void LabelButton::SetEnabled(bool isEnabled)
{
    button_.isInteractable = isEnabled;
    button_.colour.a = isEnabled ? colour_.a : colour_.a * DisabledAlpha;
}

void LabelButton::SetColour(glm::vec4 colour, glm::vec4 ink)
{
    colour_ = colour;
    const float alpha = button_.colour.a;
    button_.colour = colour;
    button_.colour.a = alpha;
    icon_.colour = ink;
    label_.colour = ink;
}

} // namespace drovenne::ui
