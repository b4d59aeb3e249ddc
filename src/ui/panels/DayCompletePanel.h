#pragma once

#include "data/GameContext.h"
#include "kit/audio/IRadio.h"
#include "kit/tween/GlideRequests.h"
#include "platform/core/Event.h"
#include "platform/core/Routines.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

#include <array>

namespace drovenne::ui {

// The banner shown when a day ends: it slides in from the left edge, counts
// the day's bonus up while coins fly off it, and slides out again.
class DayCompletePanel {
public:
    DayCompletePanel(GameContext& context, platform::ui::RectTransform& parent, pebblekit::IRadio& radio);
    ~DayCompletePanel();
    DayCompletePanel(const DayCompletePanel&) = delete;
    DayCompletePanel& operator=(const DayCompletePanel&) = delete;

    // After the banner has slid out again; it is inactive then.
    platform::Event<> AnimCompleteEvent;

    // Starts again from outside the screen when a banner is still showing.
    void ShowDayCompleteAnimation(int coins);
    void HideImmediately();

    bool IsShown() const { return banner_.IsActiveSelf(); }
    platform::ui::Image& Banner() { return banner_; }
    const platform::ui::RichText& Value() const { return value_; }

    static constexpr glm::vec2 Size{560.0F, 170.0F};
    static constexpr float ShownX = 100.0F;
    static constexpr float HiddenX = -(Size.x + 50.0F);
    static constexpr float SlideTime = 0.5F;
    static constexpr float CountTime = 0.5F;
    static constexpr float ParticleTime = 0.8F;

private:
    platform::Routine Play(int coins);
    void StartParticles();

    GameContext& context_;
    pebblekit::IRadio& radio_;
    platform::ui::Image banner_{"DayComplete"};
    platform::ui::Text title_{"DayCompleteTitle"};
    platform::ui::RichText value_{"DayCompleteValue"};
    std::array<platform::ui::RichText, 6> coins_;
    std::array<pebblekit::TweenHandle, 6> coinTweens_;
    std::array<pebblekit::TweenHandle, 6> coinFades_;
    int flyingCoins_ = 0;
    pebblekit::TweenHandle slideTween_;
};

} // namespace drovenne::ui
