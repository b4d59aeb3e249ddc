/*
 * Plays the opening splash from a time supplied by the caller: the two logos slide and fade in,
 * one starting after the other, and a separate hide value draws the two halves apart. Follow sets
 * the positions afresh from its arguments, so the screen keeps no clock; without a time it is just
 * switched off.
 */
#include "ui/menu/SplashScreen.h"

#include "kit/tween/Equations.h"
#include "ui/UiStyle.h"

#include <algorithm>

namespace drovenne::ui {
namespace {

// When each logo starts to move, and for how long; the splash is done a
// second after the second one is in.
constexpr float GameLogoDelay = 0.5F;
constexpr float StudioLogoDelay = 1.5F;
constexpr float LogoMoveTime = 1.0F;
constexpr float LogoTravel = 280.0F;

// At a time of 2.0 the game logo is clamped to 1 while the studio logo, started at 1.5, is at 0.5.
float Progress(float time, float delay) { return std::clamp((time - delay) / LogoMoveTime, 0.0F, 1.0F); }

void Half(platform::ui::Image& holder, platform::ui::RectTransform& parent, float anchorX)
{
    holder.SetParent(&parent);
    holder.anchorMin = {anchorX, 0.0F};
    holder.anchorMax = {anchorX + 0.5F, 1.0F};
    holder.pivot = {0.5F, 0.5F};
    holder.sizeDelta = {0.0F, 0.0F};
    holder.colour = Colours::Panel;
    holder.isRaycastTarget = true;
}

} // namespace

SplashScreen::SplashScreen(platform::ui::RectTransform& parent) : gameLogo_(gameLogoFade_), studioLogo_(studioLogoFade_)
{
    root_.SetParent(&parent);
    root_.Stretch();
    Half(leftHolder_, root_, 0.0F);
    Half(rightHolder_, root_, 0.5F);
    for (auto* fade : {&gameLogoFade_, &studioLogoFade_}) {
        fade->SetParent(fade == &gameLogoFade_ ? &leftHolder_ : &rightHolder_);
        fade->sizeDelta = {0.0F, 0.0F};
        fade->colour = {1.0F, 1.0F, 1.0F, 0.0F};
        fade->isGroupAlpha = true;
    }
    gameLogo_.Root().localScale = glm::vec3(0.85F);
    root_.SetActive(false);
}

void SplashScreen::Follow(std::optional<float> splashTime, float hide, float canvasWidth)
{
    root_.SetActive(splashTime.has_value());
    if (!splashTime) {
        return;
    }
    const auto move = [](platform::ui::Image& fade, float progress) {
        const float eased = pebblekit::Equations::GetValue(progress, pebblekit::EaseType::BackEaseInOut);
        fade.anchoredPosition.x = LogoTravel * (1.0F - eased);
        // Opacity runs at twice the pace of the move and is full halfway: a progress of 0.25 gives
        // 0.5.
        fade.colour.a = std::clamp(progress * 2.0F, 0.0F, 1.0F);
    };
    move(gameLogoFade_, Progress(*splashTime, GameLogoDelay));
    move(studioLogoFade_, Progress(*splashTime, StudioLogoDelay));
    const float parted = pebblekit::Equations::GetValue(hide, pebblekit::EaseType::EaseInOut);
    // At a hide of 1 each half has moved a full canvas width, twice its own, so it is well off the
    // screen.
    leftHolder_.anchoredPosition.x = -canvasWidth * parted;
    rightHolder_.anchoredPosition.x = canvasWidth * parted;
}

} // namespace drovenne::ui
