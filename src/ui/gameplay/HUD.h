#pragma once

#include "data/GameContext.h"
#include "kit/tween/GlideRequests.h"
#include "platform/core/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "ui/ButtonHandler.h"
#include "ui/gameplay/Pulse.h"

#include <memory>

namespace drovenne::ui {

// The upper bar: the pause button and level name on the left; the day with
// its dial, parcels delivered, parcels lost and the coin balance on the
// right. Counters follow the game's counters, the coins counting up and
// every counter pulsing once per change.
class HUD {
public:
    explicit HUD(GameContext& context, platform::ui::RectTransform& parent);
    ~HUD();
    HUD(const HUD&) = delete;
    HUD& operator=(const HUD&) = delete;

    // The pause button was pressed.
    platform::Event<> PauseClickEvent;

    // Fills the level name and the four counters at once, and puts the bar
    // out of view above the screen (with the coin bar back in it).
    void Reset();
    // Slides the bar in; onShown runs when it is in place.
    void SlideIn(std::function<void()> onShown);
    // The tutorial shows the coins alone, in the corner.
    void ShowOnlyCoins();
    void SetPauseButtonShown(bool isShown);
    // Pause button and level name slide to these x positions.
    void SlidePauseAndName(float pauseX, float nameX);
    // Every frame: the sun, or the moon at night, crosses the day dial, under
    // a cloud when it rains.
    void Update();

    void RefreshDay(bool isAnimated);
    void RefreshDelivered(bool isAnimated);
    void RefreshLost(bool isAnimated);
    void RefreshCoins(bool isAnimated);
    void RefreshLevelName();

    platform::ui::RectTransform& UpperBar() { return upperBar_; }
    // How far down from the canvas's top the bar reaches now; 0 or less once
    // it is out of view.
    float BarDepth() const { return BarHeight - upperBar_.anchoredPosition.y; }
    platform::ui::Button& PauseButton() { return pauseButton_; }
    const platform::ui::Text& LevelNameText() const { return levelName_; }
    const platform::ui::Text& DayText() const { return dayText_; }
    const platform::ui::Text& DeliveredText() const { return deliveredText_; }
    const platform::ui::Text& LostText() const { return lostText_; }
    const platform::ui::Text& CoinsText() const { return coinsText_; }
    platform::ui::Image& CoinBar() { return coinBar_; }
    const platform::ui::RectTransform& SunArm() const { return sunArm_; }
    const platform::ui::Image& Dial() const { return dial_; }
    const platform::ui::Icon& DialBody() const { return sun_; }
    const platform::ui::Icon& DialCloud() const { return cloud_; }

    static constexpr float BarHeight = 100.0F;
    static constexpr float HiddenY = 200.0F;
    static constexpr float SlideTime = 0.5F;
    static constexpr float DialAngle = 42.0F;
    static constexpr float CountUpTime = 0.3F;
    static constexpr glm::vec2 CoinsAlonePosition{-115.0F, -50.0F};
    static constexpr float PauseX = 100.0F;
    static constexpr float LevelNameX = 200.0F;

private:
    void MakeCounterPill(platform::ui::Image& pill, float x, float width);
    void PutCoinBarInBar();

    GameContext& context_;
    platform::ui::RectTransform& parent_;
    platform::ui::RectTransform upperBar_{"UpperBar"};
    platform::ui::Button pauseButton_{"PauseButton"};
    platform::ui::Icon pauseIcon_{"PauseIcon"};
    platform::ui::Image levelNamePill_{"LevelName"};
    platform::ui::Text levelName_{"LevelNameText"};

    platform::ui::Image dayPill_{"Day"};
    platform::ui::Image dial_{"DayDial"};
    platform::ui::RectTransform sunArm_{"SunArm"};
    platform::ui::Icon sun_{"Sun"};
    platform::ui::Icon cloud_{"Cloud"};
    platform::ui::Text dayText_{"DayText"};

    platform::ui::Image deliveredPill_{"Delivered"};
    platform::ui::Icon deliveredIcon_{"DeliveredIcon"};
    platform::ui::Text deliveredText_{"DeliveredText"};

    platform::ui::Image lostPill_{"Lost"};
    platform::ui::Icon lostIcon_{"LostIcon"};
    platform::ui::Text lostText_{"LostText"};

    platform::ui::Image coinBar_{"CoinBar"};
    platform::ui::RichText coinIcon_{"CoinIcon"};
    platform::ui::Text coinsText_{"CoinsText"};

    std::unique_ptr<ButtonHandler> pauseHandler_;
    Pulse dayPulse_{context_, dayPill_};
    Pulse deliveredPulse_{context_, deliveredPill_};
    Pulse lostPulse_{context_, lostPill_};
    Pulse coinsPulse_{context_, coinBar_};
    pebblekit::TweenHandle coinsTween_;
    pebblekit::TweenHandle barTween_;
    pebblekit::TweenHandle coinBarTween_;
    pebblekit::TweenHandle pauseTween_;
    pebblekit::TweenHandle nameTween_;
    bool isCoinBarAlone_ = false;
};

} // namespace drovenne::ui
