/*
 * Builds one build button from a coloured badge with an icon, a name and a price, and switches it
 * between enabled and disabled. The constructor lays out the parts with an empty icon; SetLook and
 * SetPrice fill them in later. SetEnabled drives both the press state and the fade, keeping at
 * most one fade running.
 */
#include "ui/gameplay/BuildButton.h"

#include "ui/UiStyle.h"

namespace drovenne::ui {

BuildButton::BuildButton(GameContext& context, platform::ui::RectTransform& parent) : context_(context)
{
    button_.SetParent(&parent);
    StyleButton(button_, Colours::PanelMuted, 22.0F);
    // StyleButton turns the shadow on, so this has to follow it.
    button_.hasShadow = false;
    button_.isGroupAlpha = true;

    badge_.SetParent(&button_);
    badge_.anchorMin = {0.0F, 0.5F};
    badge_.anchorMax = {0.0F, 0.5F};
    badge_.pivot = {0.0F, 0.5F};
    badge_.anchoredPosition = {12.0F, 0.0F};
    badge_.sizeDelta = glm::vec2(72.0F);
    badge_.cornerRadius = 20.0F;
    glyph_.SetParent(&badge_);
    StyleIcon(glyph_, "", Colours::White, 36.0F);

    name_.SetParent(&button_);
    StyleText(name_, 26.0F);
    // Replaces the full stretch from StyleText with the button's upper half. The left inset of 96
    // is the badge's 12 + 72 plus a gap of 12, and the width gives up 108 to leave 12 on the right
    // as well.
    name_.anchorMin = {0.0F, 0.5F};
    name_.anchorMax = {1.0F, 1.0F};
    name_.pivot = {0.0F, 0.5F};
    name_.anchoredPosition = {96.0F, -4.0F};
    name_.sizeDelta = {-108.0F, -8.0F};
    name_.horizontalAlignment = platform::ui::HorizontalAlignment::Left;
    name_.isAutoSizing = true;
    name_.fontSizeMax = 26.0F;
    // A long name takes a second line rather than shrinking past reading.
    name_.isWrapping = true;

    priceText_.SetParent(&button_);
    StyleText(priceText_, 28.0F);
    priceText_.anchorMin = {0.0F, 0.0F};
    priceText_.anchorMax = {1.0F, 0.5F};
    priceText_.pivot = {0.0F, 0.5F};
    priceText_.anchoredPosition = {96.0F, 6.0F};
    priceText_.sizeDelta = {-108.0F, -8.0F};
    priceText_.horizontalAlignment = platform::ui::HorizontalAlignment::Left;

    handler_ = std::make_unique<ButtonHandler>(context_, button_, ButtonPressAnimationType::Scale);
}

// The fade's completion callback captures this, so a running fade must not outlive the button.
BuildButton::~BuildButton()
{
    if (fadeTween_) {
        fadeTween_->AbortTween();
    }
}

void BuildButton::SetLook(const char* glyph, glm::vec4 colour, std::string name)
{
    glyph_.glyph = glyph;
    badge_.colour = colour;
    name_.text = std::move(name);
}

void BuildButton::SetPrice(int price)
{
    price_ = price;
    priceText_.text = CoinText(price);
}

void BuildButton::SetEnabled(bool isEnabled, bool isImmediate)
{
    const float alpha = isEnabled ? 1.0F : DisabledAlpha;
    // Presses follow the new state at once, even while the alpha is still fading.
    button_.isInteractable = isEnabled;
    if (isImmediate) {
        // A fade left running would go on changing the alpha set below.
        if (fadeTween_) {
            fadeTween_->AbortTween();
            fadeTween_.reset();
        }
        isEnabled_ = isEnabled;
        button_.colour.a = alpha;
        return;
    }
    // Repeating the current state leaves a running fade alone instead of restarting it.
    if (isEnabled == isEnabled_) {
        return;
    }
    isEnabled_ = isEnabled;
    if (fadeTween_) {
        fadeTween_->AbortTween();
    }
    fadeTween_ = pebblekit::GlideColorAlpha(context_.Tweens(), button_, alpha, FadeTime, pebblekit::EaseType::EaseInOut,
        0.0F, [this] { fadeTween_.reset(); });
}

} // namespace drovenne::ui
