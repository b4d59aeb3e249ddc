/*
 * Builds the bar's widgets once in the constructor, then copies the game's counters into them on
 * request. The refresh methods read the current gameplay data and write text, and an animated call
 * adds a pulse, while Update polls the time and weather for the day dial alone. The coin pill has
 * two homes, the bar or the bar's own parent, and isCoinBarAlone_ records which, so Reset and
 * SlideIn can fetch it back first. Tween handles are kept as members so that a new movement can
 * stop the one before it.
 */
#include "ui/gameplay/HUD.h"

#include "data/GameplayData.h"
#include "data/RuntimeData.h"
#include "kit/text/Lingly.h"
#include "kit/tween/StopTween.h"
#include "ui/UiStyle.h"
#include "ui/gameplay/TextFormat.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <charconv>

namespace drovenne::ui {
namespace {

constexpr float PillHeight = 76.0F;
constexpr float PillRadius = 38.0F;

// Reads the text as one whole int. Empty text, a number too large for int or leftover characters
// give 0, so "250" gives 250 but "2/5" gives 0.
int ShownNumber(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Icon at the pill's left, value filling the rest.
// The value shrinks to stay clear of the icon once it has more digits than
// the pill was made for (a late game's coins run to seven).
void LayOutIconAndValue(platform::ui::RectTransform& icon, platform::ui::Text& value)
{
    // The icon takes x 18 to 70 from the pill's left edge and stretches to the pill's height.
    icon.anchorMin = {0.0F, 0.0F};
    icon.anchorMax = {0.0F, 1.0F};
    icon.pivot = {0.0F, 0.5F};
    icon.anchoredPosition = {18.0F, 0.0F};
    icon.sizeDelta = {52.0F, 0.0F};
    // The value is 80 narrower than the pill and shifted 30 to the right, so it starts at 70,
    // where the icon ends, and stops 10 short of the right edge. In a pill 190 wide that leaves
    // 110 for the digits.
    value.anchorMin = {0.0F, 0.0F};
    value.anchorMax = {1.0F, 1.0F};
    value.pivot = {0.5F, 0.5F};
    value.anchoredPosition = {30.0F, 0.0F};
    value.sizeDelta = {-80.0F, 0.0F};
    // The cap is the font size the text has now, so the text must be styled before this is called.
    value.fontSizeMax = value.fontSize;
    value.isAutoSizing = true;
}

} // namespace

HUD::HUD(GameContext& context, platform::ui::RectTransform& parent) : context_(context), parent_(parent)
{
    upperBar_.SetParent(&parent);
    upperBar_.anchorMin = {0.0F, 1.0F};
    upperBar_.anchorMax = {1.0F, 1.0F};
    upperBar_.pivot = {0.5F, 1.0F};
    upperBar_.sizeDelta = {0.0F, BarHeight};
    // The bar hangs from its top edge, so at HiddenY its 100 units of height span 100 to 200 above
    // the canvas top.
    upperBar_.anchoredPosition = {0.0F, HiddenY};

    pauseButton_.SetParent(&upperBar_);
    pauseButton_.AnchorAt({0.0F, 0.5F});
    pauseButton_.pivot = {0.5F, 0.5F};
    pauseButton_.sizeDelta = glm::vec2(PillHeight);
    pauseButton_.anchoredPosition = {PauseX, 0.0F};
    StyleButton(pauseButton_, Colours::Panel, PillRadius);
    pauseIcon_.SetParent(&pauseButton_);
    StyleIcon(pauseIcon_, Glyphs::Pause, Colours::Ink, 34.0F);
    pauseHandler_ = std::make_unique<ButtonHandler>(context_, pauseButton_, ButtonPressAnimationType::Scale);
    // The press is only passed on as an event; the bar itself pauses nothing.
    pauseButton_.OnClick.Subscribe([this] { PauseClickEvent.Raise(); });

    levelNamePill_.SetParent(&upperBar_);
    levelNamePill_.AnchorAt({0.0F, 0.5F});
    levelNamePill_.pivot = {0.0F, 0.5F};
    levelNamePill_.sizeDelta = {320.0F, PillHeight};
    levelNamePill_.anchoredPosition = {LevelNameX, 0.0F};
    StylePanel(levelNamePill_, PillRadius);
    levelName_.SetParent(&levelNamePill_);
    StyleText(levelName_, 36.0F);
    levelName_.sizeDelta = {-48.0F, 0.0F};
    levelName_.isAutoSizing = true;
    levelName_.fontSizeMax = 36.0F;

    // Pill positions are centres measured from the bar's right edge. The day pill spans -920 to
    // -660, delivered -640 to -450, lost -430 to -230 and coins -210 to -20, which keeps gaps of
    // 20. Widening one means moving its neighbours.
    MakeCounterPill(dayPill_, -790.0F, 260.0F);
    dial_.SetParent(&dayPill_);
    dial_.anchorMin = {0.0F, 0.5F};
    dial_.anchorMax = {0.0F, 0.5F};
    dial_.pivot = {0.5F, 0.0F};
    dial_.sizeDelta = {64.0F, 32.0F};
    dial_.anchoredPosition = {52.0F, -14.0F};
    dial_.colour = Colours::Sky;
    dial_.cornerRadius = 16.0F;
    sunArm_.SetParent(&dial_);
    // The arm has no width and turns about the middle of the dial's base. The sun sits on its far
    // end, so rotating the arm carries the sun along an arc of radius 30.
    sunArm_.AnchorAt({0.5F, 0.0F});
    sunArm_.sizeDelta = {0.0F, 30.0F};
    sunArm_.pivot = {0.5F, 0.0F};
    sun_.SetParent(&sunArm_);
    sun_.AnchorAt({0.5F, 1.0F});
    sun_.pivot = {0.5F, 0.5F};
    sun_.sizeDelta = glm::vec2(26.0F);
    sun_.glyph = Glyphs::Sun;
    sun_.colour = Colours::Sun;
    sun_.fontSize = 24.0F;
    cloud_.SetParent(&dial_);
    cloud_.AnchorAt({0.5F, 0.0F});
    cloud_.pivot = {0.5F, 0.0F};
    cloud_.sizeDelta = {40.0F, 26.0F};
    cloud_.anchoredPosition = {6.0F, 2.0F};
    cloud_.glyph = Glyphs::Cloud;
    cloud_.colour = Colours::White;
    cloud_.fontSize = 24.0F;
    cloud_.SetActive(false);
    dayText_.SetParent(&dayPill_);
    StyleText(dayText_, 34.0F);
    dayText_.anchoredPosition = {40.0F, 0.0F};
    dayText_.sizeDelta = {-100.0F, 0.0F};
    dayText_.isAutoSizing = true;
    dayText_.fontSizeMax = 34.0F;

    MakeCounterPill(deliveredPill_, -545.0F, 190.0F);
    deliveredIcon_.SetParent(&deliveredPill_);
    StyleIcon(deliveredIcon_, Glyphs::Cube, RuntimeData::Turquoise(), 32.0F);
    deliveredText_.SetParent(&deliveredPill_);
    StyleText(deliveredText_, 36.0F);
    LayOutIconAndValue(deliveredIcon_, deliveredText_);

    MakeCounterPill(lostPill_, -330.0F, 200.0F);
    lostIcon_.SetParent(&lostPill_);
    StyleIcon(lostIcon_, Glyphs::Warning, RuntimeData::Red(), 30.0F);
    lostText_.SetParent(&lostPill_);
    StyleText(lostText_, 36.0F);
    LayOutIconAndValue(lostIcon_, lostText_);

    // The pill has the same x in the bar as alone, and the y of -50 used alone is half of
    // BarHeight, so both resting places coincide once the bar is fully in.
    MakeCounterPill(coinBar_, CoinsAlonePosition.x, 190.0F);
    coinIcon_.SetParent(&coinBar_);
    StyleText(coinIcon_, 44.0F);
    coinIcon_.text = CoinSprite;
    coinsText_.SetParent(&coinBar_);
    StyleText(coinsText_, 36.0F);
    LayOutIconAndValue(coinIcon_, coinsText_);
}

// The tweens run in the context's tween service and most of their callbacks capture this, so none
// may still be running when the widgets go.
HUD::~HUD()
{
    StopTween(coinsTween_);
    StopTween(barTween_);
    StopTween(coinBarTween_);
    StopTween(pauseTween_);
    StopTween(nameTween_);
}

void HUD::MakeCounterPill(platform::ui::Image& pill, float x, float width)
{
    pill.SetParent(&upperBar_);
    pill.AnchorAt({1.0F, 0.5F});
    pill.pivot = {0.5F, 0.5F};
    pill.sizeDelta = {width, PillHeight};
    pill.anchoredPosition = {x, 0.0F};
    StylePanel(pill, PillRadius);
}

// Needs current gameplay data: the level name and day skip their refresh without it, but the other
// three counters read it directly.
void HUD::Reset()
{
    // A slide still running would carry the bar back into view after it is placed at HiddenY.
    StopTween(barTween_);
    PutCoinBarInBar();
    upperBar_.anchoredPosition = {0.0F, HiddenY};
    pauseButton_.anchoredPosition.x = PauseX;
    levelNamePill_.anchoredPosition.x = LevelNameX;
    SetPauseButtonShown(true);
    RefreshLevelName();
    RefreshDay(false);
    RefreshDelivered(false);
    RefreshLost(false);
    RefreshCoins(false);
}

void HUD::SlideIn(std::function<void()> onShown)
{
    PutCoinBarInBar();
    StopTween(barTween_);
    barTween_ = pebblekit::GlideRtMove(context_.Tweens(), upperBar_, glm::vec2(0.0F), SlideTime,
        pebblekit::EaseType::BackEaseInOut, 0.0F, [this, onShown = std::move(onShown)] {
            // The handle is cleared before onShown runs, so a slide started from inside onShown
            // keeps its own handle.
            barTween_.reset();
            if (onShown) {
                onShown();
            }
        });
}

void HUD::ShowOnlyCoins()
{
    // Out of the bar and into the corner, where it stays while the bar is away.
    coinBar_.SetParent(&parent_);
    coinBar_.AnchorAt({1.0F, 1.0F});
    coinBar_.pivot = {0.5F, 0.5F};
    // It starts above the canvas top and drops to 50 below it.
    coinBar_.anchoredPosition = {CoinsAlonePosition.x, HiddenY};
    isCoinBarAlone_ = true;
    StopTween(coinBarTween_);
    coinBarTween_ = pebblekit::GlideRtMove(
        context_.Tweens(), coinBar_, CoinsAlonePosition, SlideTime, pebblekit::EaseType::BackEaseInOut);
}

void HUD::PutCoinBarInBar()
{
    if (!isCoinBarAlone_) {
        return;
    }
    // A drop still running aims at y -50, which inside the bar would pull the pill off the bar's
    // middle line, so it stops before the parent changes.
    StopTween(coinBarTween_);
    coinBar_.SetParent(&upperBar_);
    // Anchors are relative to the parent, so the placement from MakeCounterPill has to be restored
    // along with it.
    coinBar_.AnchorAt({1.0F, 0.5F});
    coinBar_.pivot = {0.5F, 0.5F};
    coinBar_.anchoredPosition = {CoinsAlonePosition.x, 0.0F};
    isCoinBarAlone_ = false;
}

void HUD::SetPauseButtonShown(bool isShown) { pauseButton_.SetActive(isShown); }

// Only x changes; each target repeats the widget's current y. Earlier slides are stopped first so
// that two tweens never pull one widget to different places.
void HUD::SlidePauseAndName(float pauseX, float nameX)
{
    StopTween(pauseTween_);
    StopTween(nameTween_);
    constexpr float time = 0.3F;
    pauseTween_ = pebblekit::GlideRtMove(context_.Tweens(), pauseButton_, {pauseX, pauseButton_.anchoredPosition.y},
        time, pebblekit::EaseType::EaseInOut, 0.0F, [this] { pauseTween_.reset(); });
    nameTween_ = pebblekit::GlideRtMove(context_.Tweens(), levelNamePill_, {nameX, levelNamePill_.anchoredPosition.y},
        time, pebblekit::EaseType::EaseInOut, 0.0F, [this] { nameTween_.reset(); });
}

void HUD::Update()
{
    if (!context_.HasCurrentGameplayData()) {
        return;
    }
    const GameplayData& game = context_.CurrentGameplayData();
    const auto holds = [&game](EnvironmentTypes type) {
        return std::find(game.CURRENT_ENV_TYPES.begin(), game.CURRENT_ENV_TYPES.end(), type) !=
            game.CURRENT_ENV_TYPES.end();
    };
    const bool isNight = holds(EnvironmentTypes::Night);
    const bool isRain = holds(EnvironmentTypes::Rain);
    // Night wins over rain for the sky colour, while the cloud depends on rain alone. A rainy
    // night therefore shows the night sky, the moon and the cloud.
    dial_.colour = isNight ? Colours::NightSky : isRain ? Colours::RainSky : Colours::Sky;
    sun_.glyph = isNight ? Glyphs::Moon : Glyphs::Sun;
    sun_.colour = isNight ? Colours::Moon : Colours::Sun;
    cloud_.SetActive(isRain);
    const float t = std::clamp(game.EFFECTIVE_DAY_TIME, 0.0F, 1.0F);
    // The angle runs from 42 degrees at t = 0 through 0 at t = 0.5 to -42 at t = 1. Positive
    // angles lean left, so the body crosses from left to right.
    const float degrees = DialAngle + (-DialAngle - DialAngle) * t;
    sunArm_.localRotation = glm::angleAxis(glm::radians(degrees), glm::vec3(0.0F, 0.0F, 1.0F));
}

void HUD::RefreshLevelName()
{
    if (!context_.HasCurrentGameplayData()) {
        return;
    }
    const auto& level = RuntimeData::LevelData().GetLevelConfig(context_.CurrentGameplayData().CURRENT_LEVEL_ID());
    levelName_.text = pebblekit::Lingly::GetLocal(level.LevelUIName());
}

void HUD::RefreshDay(bool isAnimated)
{
    if (!context_.HasCurrentGameplayData()) {
        return;
    }
    dayText_.text =
        WithNumber(pebblekit::Lingly::GetLocal(pebblekit::LinglyKeys::DAY), context_.CurrentGameplayData().DAY());
    if (isAnimated) {
        dayPulse_.Play();
    }
}

void HUD::RefreshDelivered(bool isAnimated)
{
    deliveredText_.text = std::to_string(context_.CurrentGameplayData().PACKAGES_DELIVERED());
    if (isAnimated) {
        deliveredPulse_.Play();
    }
}

// Shows the losses against the level's limit: 2 lost where 5 end the game reads "2/5".
void HUD::RefreshLost(bool isAnimated)
{
    const GameplayData& game = context_.CurrentGameplayData();
    const auto& level = RuntimeData::LevelData().GetLevelConfig(game.CURRENT_LEVEL_ID());
    lostText_.text = std::to_string(game.PACKAGES_LOST()) + "/" + std::to_string(level.PackagesToLoseForGameover());
    if (isAnimated) {
        lostPulse_.Play();
    }
}

void HUD::RefreshCoins(bool isAnimated)
{
    // Stopped even for a plain refresh, as a count still running would overwrite the new text on
    // its next step.
    StopTween(coinsTween_);
    const int coins = context_.CurrentGameplayData().CURRENT_COINS();
    if (!isAnimated) {
        coinsText_.text = std::to_string(coins);
        return;
    }
    // Counting starts from the number on screen, not from the previous balance. If a count from
    // 100 to 150 has reached 120 when the balance becomes 90, the new one runs from 120 down to 90
    // without a jump.
    coinsTween_ = pebblekit::GlideChangeNumber(context_.Tweens(), coinsText_, ShownNumber(coinsText_.text), coins,
        CountUpTime, pebblekit::EaseType::EaseInOut, 0.0F, [this] { coinsTween_.reset(); });
    coinsPulse_.Play();
}

} // namespace drovenne::ui
