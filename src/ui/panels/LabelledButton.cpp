/*
 * Lays out a button with its label and optional icon in proportion to the button's height, so one
 * set of rules serves buttons of different sizes, and fades it when its action is not on offer.
 */
#include "ui/panels/LabelledButton.h"

#include "ui/UiStyle.h"

namespace drovenne::ui {
namespace {

constexpr float LabelSize = 38.0F;
constexpr float IconSize = 40.0F;
constexpr float IconWidth = 56.0F;
constexpr float FadedAlpha = 0.45F;

} // namespace

void LabelledButton::Build(platform::ui::RectTransform& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
    glm::vec4 colour, glm::vec4 ink, const char* glyph)
{
    button.SetParent(&parent);
    button.AnchorAt(anchor);
    button.pivot = {0.5F, 0.5F};
    button.anchoredPosition = position;
    button.sizeDelta = size;
    StyleButton(button, colour, size.y * 0.5F);
    button.isGroupAlpha = true;

    label.SetParent(&button);
    StyleText(label, LabelSize, ink);
    label.isAutoSizing = true;
    label.fontSizeMax = LabelSize;
    const bool hasIcon = glyph != nullptr;
    icon.SetActive(hasIcon);
    if (!hasIcon) {
        label.sizeDelta = {-size.y * 0.5F, 0.0F};
        return;
    }
    icon.SetParent(&button);
    StyleIcon(icon, glyph, ink, IconSize);
    icon.anchorMin = {0.0F, 0.0F};
    icon.anchorMax = {0.0F, 1.0F};
    icon.pivot = {0.0F, 0.5F};
    icon.anchoredPosition = {size.y * 0.35F, 0.0F};
    icon.sizeDelta = {IconWidth, 0.0F};
    // For a button 112 high the icon spans 39.2 to 95.2 from the left. The label shifts right by
    // 39.2 and gives up 134.4 of width, which leaves 11.2 after the icon and 28 at the right edge.
    label.anchoredPosition = {IconWidth * 0.5F + size.y * 0.1F, 0.0F};
    label.sizeDelta = {-(IconWidth + size.y * 0.7F), 0.0F};
}

void LabelledButton::SetOffered(bool isOffered)
{
    button.isInteractable = isOffered;
    button.colour.a = isOffered ? 1.0F : FadedAlpha;
}

} // namespace drovenne::ui
