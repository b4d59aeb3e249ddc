#pragma once

#include "data/GameContext.h"
#include "kit/tween/GlideRequests.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icon.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "ui/ButtonHandler.h"

#include <memory>
#include <string>

namespace drovenne::ui {

// One button of the build panel: the kind's badge, its name and its price.
// Enabled while the coins cover the price; a disabled button fades to half.
class BuildButton {
public:
    explicit BuildButton(GameContext& context, platform::ui::RectTransform& parent);
    ~BuildButton();
    BuildButton(const BuildButton&) = delete;
    BuildButton& operator=(const BuildButton&) = delete;

    void SetLook(const char* glyph, glm::vec4 colour, std::string name);
    void SetPrice(int price);
    // Fades when the state changes; isImmediate skips the fade.
    void SetEnabled(bool isEnabled, bool isImmediate = false);

    int Price() const { return price_; }
    bool IsEnabled() const { return isEnabled_; }
    platform::ui::Button& Button() { return button_; }
    const platform::ui::Text& NameText() const { return name_; }
    const platform::ui::RichText& PriceText() const { return priceText_; }

    static constexpr float FadeTime = 0.5F;
    static constexpr float DisabledAlpha = 0.5F;

private:
    GameContext& context_;
    platform::ui::Button button_{"BuildButton"};
    platform::ui::Image badge_{"Badge"};
    platform::ui::Icon glyph_{"Glyph"};
    platform::ui::Text name_{"Name"};
    platform::ui::RichText priceText_{"Price"};
    std::unique_ptr<ButtonHandler> handler_;
    pebblekit::TweenHandle fadeTween_;
    int price_ = 0;
    bool isEnabled_ = true;
};

} // namespace drovenne::ui
