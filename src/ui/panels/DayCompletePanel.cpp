/*
 * Runs the day-complete banner as one routine, Play, which slides it in, counts the bonus up,
 * waits for the coins to fly off and slides it out. The coins run on tweens of their own and
 * report back through flyingCoins_, which Play polls. HideImmediately undoes all of this at any
 * point, and each new show begins with it.
 */
#include "ui/panels/DayCompletePanel.h"

#include "kit/text/Lingly.h"
#include "kit/tween/StopTween.h"
#include "ui/UiStyle.h"

#include <algorithm>
#include <cmath>

namespace drovenne::ui {
namespace {

std::string ValueText(int amount) { return "+ " + CoinText(amount); }

} // namespace

DayCompletePanel::DayCompletePanel(GameContext& context, platform::ui::RectTransform& parent, pebblekit::IRadio& radio)
    : context_(context), radio_(radio)
{
    // Under the upper bar, at the left edge.
    banner_.SetParent(&parent);
    banner_.AnchorAt({0.0F, 1.0F});
    banner_.pivot = {0.0F, 1.0F};
    banner_.sizeDelta = Size;
    // HiddenX is -(560 + 50) = -610; with the pivot on the left edge, the banner's right edge
    // rests 50 units outside the screen.
    banner_.anchoredPosition = {HiddenX, -150.0F};
    StylePanel(banner_, 40.0F);
    banner_.isRaycastTarget = false;

    title_.SetParent(&banner_);
    title_.AnchorAt({0.5F, 1.0F});
    title_.pivot = {0.5F, 0.5F};
    title_.anchoredPosition = {0.0F, -42.0F};
    title_.sizeDelta = {Size.x - 60.0F, 56.0F};
    title_.fontSize = 40.0F;
    title_.isAutoSizing = true;
    title_.fontSizeMax = 40.0F;
    title_.colour = Colours::InkSoft;
    value_.SetParent(&banner_);
    value_.AnchorAt({0.5F, 0.0F});
    value_.pivot = {0.5F, 0.5F};
    value_.anchoredPosition = {0.0F, 55.0F};
    value_.sizeDelta = {Size.x - 60.0F, 70.0F};
    value_.fontSize = 56.0F;
    value_.colour = Colours::Ink;

    for (platform::ui::RichText& coin : coins_) {
        coin.SetParent(&banner_);
        coin.AnchorAt({0.5F, 0.0F});
        coin.sizeDelta = glm::vec2(60.0F);
        coin.fontSize = 44.0F;
        coin.text = CoinSprite;
        coin.SetActive(false);
    }
    banner_.SetActive(false);
}

// Play uses the panel's members each time it resumes, so it must not outlive the panel.
DayCompletePanel::~DayCompletePanel() { context_.Routines().StopAll(this); }

// Clearing first keeps two Play routines from moving the same banner. The interrupted run never
// raises AnimCompleteEvent.
void DayCompletePanel::ShowDayCompleteAnimation(int coins)
{
    HideImmediately();
    banner_.SetActive(true);
    context_.Routines().Start(this, Play(coins));
}

platform::Routine DayCompletePanel::Play(int coins)
{
    title_.text = pebblekit::Lingly::GetLocal(pebblekit::LinglyKeys::DAY_COMPLETE);
    value_.text = "+  " + CoinText(0);
    banner_.anchoredPosition.x = HiddenX;
    slideTween_ = pebblekit::GlideRtMove(context_.Tweens(), banner_, {ShownX, banner_.anchoredPosition.y}, SlideTime,
        pebblekit::EaseType::BackEaseInOut);
    radio_.PlayEffect(pebblekit::EffectsTypes::DayCompleteEnter);
    co_await platform::WaitForSeconds(SlideTime);

    StartParticles();
    // The count follows the clock, not the number of frames. The cap at 1 makes the last text the
    // exact amount: 37 coins show 19 after 0.25 s and 37 from 0.5 s.
    const double countStart = context_.Clock().Now();
    for (;;) {
        const double t = std::min(1.0, (context_.Clock().Now() - countStart) / CountTime);
        value_.text = ValueText(static_cast<int>(std::lround(t * coins)));
        if (t >= 1.0) {
            break;
        }
        co_await platform::WaitForFrame();
    }
    // The last coin lands 1.1 s after the start (0.3 delay + 0.8 flight), later than the count
    // ends, so sliding out waits for it in steps of a quarter second.
    while (flyingCoins_ > 0) {
        co_await platform::WaitForSeconds(0.25F);
    }

    slideTween_ = pebblekit::GlideRtMove(context_.Tweens(), banner_, {HiddenX, banner_.anchoredPosition.y}, SlideTime,
        pebblekit::EaseType::BackEaseInOut);
    co_await platform::WaitForSeconds(SlideTime);
    // Switched off before the event, so that listeners find IsShown() false.
    banner_.SetActive(false);
    AnimCompleteEvent.Raise();
}

void DayCompletePanel::StartParticles()
{
    flyingCoins_ = static_cast<int>(coins_.size());
    for (std::size_t i = 0; i < coins_.size(); ++i) {
        platform::ui::RichText& coin = coins_[i];
        // Out of the amount and off the banner's end in a fan, fading.
        const float fan = (static_cast<float>(i) - 2.5F) * 28.0F;
        const float delay = static_cast<float>(i) * 0.06F;
        coin.SetActive(true);
        coin.anchoredPosition = {120.0F, 55.0F};
        // The previous run faded the coin to nothing.
        coin.colour.a = 1.0F;
        // Ends fan out from (330, -15) for the first coin to (410, 125) for the sixth. The
        // callback keeps a reference to the element of coins_, and its decrement is what lets Play
        // go on.
        coinTweens_[i] =
            pebblekit::GlideRtMove(context_.Tweens(), coin, {330.0F + static_cast<float>(i) * 16.0F, 55.0F + fan},
                ParticleTime, pebblekit::EaseType::EaseOut, delay, [this, &coin] {
                    coin.SetActive(false);
                    --flyingCoins_;
                });
        // The fade waits out the first 0.32 s of the flight and takes the other 0.48 s, so both
        // end together.
        coinFades_[i] = pebblekit::GlideColorAlpha(context_.Tweens(), coin, 0.0F, ParticleTime * 0.6F,
            pebblekit::EaseType::Linear, delay + ParticleTime * 0.4F);
    }
}

// Also runs before the first show, when no tween has been started yet.
void DayCompletePanel::HideImmediately()
{
    context_.Routines().StopAll(this);
    pebblekit::StopTween(slideTween_);
    for (std::size_t i = 0; i < coins_.size(); ++i) {
        pebblekit::StopTween(coinTweens_[i]);
        pebblekit::StopTween(coinFades_[i]);
        coins_[i].SetActive(false);
    }
    // Reset by hand after the tweens are stopped, so the next run doesn't inherit coins that never
    // landed.
    flyingCoins_ = 0;
    banner_.SetActive(false);
}

} // namespace drovenne::ui
