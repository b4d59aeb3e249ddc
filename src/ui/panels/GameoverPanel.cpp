/*
 * Stages the end of a game in steps that the owner calls in order: SetupGameover fills in the
 * report, ShowPanel pops up a pulsing game-over button, PlayCard swaps it for the result card, and
 * HidePanel clears everything. Pressing the button only submits GameoverConfirm; the card waits
 * for PlayCard. Two routine owners keep the parts separate: this for the card's sequence and
 * &gameoverButton_ for the pulse. filledStars_ links setup and sequence, counting the stars lit so
 * far.
 */
#include "ui/panels/GameoverPanel.h"

#include "data/GameplayData.h"
#include "data/RuntimeData.h"
#include "kit/text/Lingly.h"
#include "kit/tween/StopTween.h"
#include "platform/ui/Canvas.h"
#include "ui/UiStyle.h"

#include <algorithm>

namespace drovenne::ui {
namespace {

using pebblekit::EaseType;
using pebblekit::EffectsTypes;
using pebblekit::LinglyKeys;

constexpr const char* StarGlyph = "\xEF\x80\x85"; // U+F005
constexpr glm::vec4 Backdrop{0.10F, 0.14F, 0.20F, 0.0F};
constexpr glm::vec4 LockedStar{0.80F, 0.83F, 0.87F, 1.0F};
constexpr glm::vec4 Badge{1.0F, 0.93F, 0.70F, 1.0F};
constexpr float LeftColumnX = -360.0F;
constexpr float BlinkTime = 0.45F;
constexpr float BlinkScale = 1.08F;
// Below the bottom of the tallest canvas a window shape makes.
constexpr float HiddenCardY = -platform::ui::Canvas::ReferenceSize.x * 2.0F;

} // namespace

// Everything hangs under background_, directly or through the card, so its active flag alone shows
// or hides the whole panel.
GameoverPanel::GameoverPanel(GameContext& context, platform::ui::RectTransform& parent, pebblekit::IRadio& radio)
    : context_(context),
      radio_(radio),
      objectives_(card_, LeftColumnX - 320.0F, -565.0F, 640.0F),
      chart_(context, card_, {370.0F, -150.0F}, {620.0F, 500.0F}),
      buttons_(context),
      rating_(context, promptLayer_)
{
    background_.SetParent(&parent);
    background_.Stretch();
    background_.colour = Backdrop;
    // Catches the pointer over the whole screen, so that what lies beneath can't be pressed, even
    // while the backdrop is still transparent.
    background_.isRaycastTarget = true;

    gameoverButton_.Build(background_, {0.5F, 0.5F}, glm::vec2(0.0F), {640.0F, 150.0F}, RuntimeData::Red(),
        Colours::White, Glyphs::ChevronRight);
    gameoverButton_.label.fontSize = 60.0F;
    gameoverButton_.label.fontSizeMax = 60.0F;
    // Locked only once the request is allowed: a refused press can be tried again, while an
    // accepted one can't be sent twice.
    gameoverButton_.button.OnClick.Subscribe([this] {
        if (actions_ != nullptr && gameoverButton_.button.isInteractable &&
            actions_->Submit(GameoverConfirm{}) == Refusal::Allowed) {
            gameoverButton_.button.isInteractable = false;
        }
    });

    card_.SetParent(&background_);
    card_.AnchorAt({0.5F, 0.5F});
    card_.sizeDelta = CardSize;
    StylePanel(card_, 56.0F);
    PlaceCardText(heading_, card_, {0.0F, -75.0F}, {1300.0F, 96.0F}, 72.0F, Colours::Ink);
    PlaceCardText(levelName_, card_, {LeftColumnX, -160.0F}, {640.0F, 60.0F}, 44.0F, Colours::InkSoft);

    scoreIcon_.SetParent(&card_);
    scoreIcon_.AnchorAt({0.5F, 1.0F});
    scoreIcon_.pivot = {0.5F, 0.5F};
    scoreIcon_.anchoredPosition = {LeftColumnX - 170.0F, -265.0F};
    scoreIcon_.sizeDelta = {100.0F, 110.0F};
    scoreIcon_.glyph = Glyphs::Cube;
    scoreIcon_.colour = RuntimeData::Turquoise();
    scoreIcon_.fontSize = 72.0F;
    PlaceCardText(score_, card_, {LeftColumnX + 40.0F, -265.0F}, {360.0F, 120.0F}, 104.0F, Colours::Ink);

    badge_.SetParent(&card_);
    badge_.AnchorAt({0.5F, 1.0F});
    badge_.pivot = {0.5F, 0.5F};
    badge_.anchoredPosition = {LeftColumnX, -365.0F};
    badge_.sizeDelta = {440.0F, 70.0F};
    badge_.colour = Badge;
    badge_.cornerRadius = 35.0F;
    badgeText_.SetParent(&badge_);
    StyleText(badgeText_, 40.0F);

    for (std::size_t i = 0; i < stars_.size(); ++i) {
        platform::ui::Icon& star = stars_[i];
        star.SetParent(&card_);
        star.AnchorAt({0.5F, 1.0F});
        star.pivot = {0.5F, 0.5F};
        // The stars' centres are at -500, -360 and -220, the middle one on the left column's axis.
        star.anchoredPosition = {LeftColumnX + (static_cast<float>(i) - 1.0F) * 140.0F, -462.0F};
        star.sizeDelta = glm::vec2(110.0F);
        star.glyph = StarGlyph;
        star.fontSize = 88.0F;
    }

    restart_.Build(card_, {0.5F, 0.0F}, {-210.0F, 95.0F}, {380.0F, 112.0F}, RuntimeData::Turquoise(), Colours::White,
        Glyphs::Undo);
    home_.Build(
        card_, {0.5F, 0.0F}, {210.0F, 95.0F}, {380.0F, 112.0F}, Colours::PanelMuted, Colours::Ink, Glyphs::Home);
    buttons_.Add(restart_.button, [this] { Press(RestartGame{}); });
    buttons_.Add(home_.button, [this] { Press(GoHome{}); });
    promptLayer_.SetParent(&background_);
    promptLayer_.Stretch();
    // When the rating prompt is shown, Play ends without calling CardReady; closing the prompt is
    // then what brings the buttons in.
    rating_.ClosedEvent.Subscribe([this] { CardReady(); });

    background_.SetActive(false);
}

GameoverPanel::~GameoverPanel()
{
    context_.Routines().StopAll(this);
    context_.Routines().StopAll(&gameoverButton_);
}

// Null is accepted: each use here tests the pointer, and without it a press submits nothing.
void GameoverPanel::SetActions(IGameActions* actions)
{
    actions_ = actions;
    rating_.SetActions(actions);
}

void GameoverPanel::SetupGameover(const GameoverReport& report, glm::vec2 canvasSize)
{
    // Comes first because a sequence still running from an earlier game reads report_ and
    // filledStars_, which are replaced below.
    HidePanel(true);
    report_ = report;
    const GameplayData& game = context_.CurrentGameplayData();
    const LevelConfig& level = RuntimeData::LevelData().GetLevelConfig(game.CURRENT_LEVEL_ID());
    heading_.text =
        pebblekit::Lingly::GetLocal(context_.IsTutorial() ? LinglyKeys::TUT_GAMEOVER : LinglyKeys::GAMEOVER);
    gameoverButton_.label.text = heading_.text;
    levelName_.text = pebblekit::Lingly::GetLocal(level.LevelUIName());
    badgeText_.text = pebblekit::Lingly::ForDisplay(
        "<sprite=1> " + pebblekit::Lingly::GetLocalUnFixed(pebblekit::LinglyKeyName(LinglyKeys::HIGHSCORE)));
    restart_.label.text = pebblekit::Lingly::GetLocal(LinglyKeys::RESTART);
    home_.label.text = pebblekit::Lingly::GetLocal(LinglyKeys::HOME);
    score_.text = "0";
    badge_.SetActive(false);
    // Larger on narrower screens, but always inside the canvas.
    const glm::vec2 room = canvasSize * 0.94F / CardSize;
    // Narrower canvases ask for more: 1920 x 1080 asks for 1.125, and 1.25 is the ceiling. The two
    // room terms then hold the card to 94% of the canvas in each direction. Both canvas sides must
    // be above zero.
    cardScale_ = std::min({2.0F / (canvasSize.x / canvasSize.y), 1.25F, room.x, room.y});

    // Stars met before this game are filled at once; new ones fill as the
    // card plays.
    objectives_.Fill(level);
    filledStars_ = 0;
    // Ticks belong to objectives, but stars fill from the left by count. If the second objective
    // was met earlier and the third is new, the second is ticked and the first star lit here; Play
    // later ticks the third and lights the second star.
    for (int i = 0; i < 3; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const bool isShownMet = report.completed[at] && !report.animate[at];
        objectives_.SetMet(i, isShownMet);
        filledStars_ += isShownMet ? 1 : 0;
    }
    // A separate loop, because FillStar compares with the final count.
    for (int i = 0; i < 3; ++i) {
        FillStar(i, false);
    }
    chart_.Show(report.days);
}

// Sets one star from filledStars_, so the count must be up to date before the call. The old tween
// is stopped first, or it would go on overwriting the scale set here.
void GameoverPanel::FillStar(int index, bool isAnimated)
{
    platform::ui::Icon& star = stars_.at(static_cast<std::size_t>(index));
    const bool isFilled = index < filledStars_;
    star.colour = isFilled ? Colours::Sun : LockedStar;
    const float scale = isFilled ? FilledStarScale : 1.0F;
    auto& tween = starTweens_.at(static_cast<std::size_t>(index));
    pebblekit::StopTween(tween);
    if (!isAnimated) {
        star.localScale = glm::vec3(scale, scale, 0.0F);
        return;
    }
    star.localScale = glm::vec3(0.0F);
    tween = pebblekit::GlideRtScale(context_.Tweens(), star, glm::vec2(scale), 0.4F, EaseType::BackEaseOut);
}

// Leaves the backdrop transparent and the card off, so at first only the button shows over the
// game.
void GameoverPanel::ShowPanel()
{
    background_.SetActive(true);
    background_.colour.a = 0.0F;
    card_.SetActive(false);
    gameoverButton_.button.SetActive(true);
    gameoverButton_.button.isInteractable = true;
    gameoverButton_.button.localScale = glm::vec3(0.0F);
    // The pulse starts from the end of the pop-up, so that two tweens never drive the button's
    // scale at once.
    buttonTween_ = pebblekit::GlideRtScale(context_.Tweens(), gameoverButton_.button, glm::vec2(1.0F), 0.3F,
        EaseType::BackEaseOut, 0.0F, [this] { context_.Routines().Start(&gameoverButton_, Blink()); });
}

// Runs until the routines of &gameoverButton_ are stopped. Each wait matches its tween, giving one
// pulse every 0.9 s.
platform::Routine GameoverPanel::Blink()
{
    for (;;) {
        buttonTween_ = pebblekit::GlideRtScale(
            context_.Tweens(), gameoverButton_.button, glm::vec2(BlinkScale), BlinkTime, EaseType::EaseInOut);
        co_await platform::WaitForSeconds(BlinkTime);
        buttonTween_ = pebblekit::GlideRtScale(
            context_.Tweens(), gameoverButton_.button, glm::vec2(1.0F), BlinkTime, EaseType::EaseInOut);
        co_await platform::WaitForSeconds(BlinkTime);
    }
}

void GameoverPanel::PlayCard()
{
    background_.SetActive(true);
    // The routine goes before its tween; left running, it would start another and the button would
    // swell again while shrinking away.
    context_.Routines().StopAll(&gameoverButton_);
    pebblekit::StopTween(buttonTween_);
    buttonTween_ = pebblekit::GlideRtScale(context_.Tweens(), gameoverButton_.button, glm::vec2(0.0F), 0.3F,
        EaseType::BackEaseIn, 0.0F, [this] { gameoverButton_.button.SetActive(false); });
    backgroundTween_ =
        pebblekit::GlideColorAlpha(context_.Tweens(), background_, BackgroundAlpha, 0.5F, EaseType::Linear);
    context_.Routines().StopAll(this);
    context_.Routines().Start(this, Play());
}

// The card arrives 0.8 s in, the score starts at 1.3 s and the stars at 1.6 s, or 2.0 s with a
// highscore. Each new star adds 0.75 s, so a highscore with two of them takes 3.5 s before the
// buttons or the rating prompt.
platform::Routine GameoverPanel::Play()
{
    // Lets the game-over button finish shrinking before the card comes up.
    co_await platform::WaitForSeconds(0.3F);
    card_.SetActive(true);
    card_.localScale = glm::vec3(cardScale_, cardScale_, 0.0F);
    card_.anchoredPosition = {0.0F, HiddenCardY};
    cardTween_ = pebblekit::GlideRtMove(context_.Tweens(), card_, glm::vec2(0.0F), 0.5F, EaseType::BackEaseOut);
    radio_.PlayEffect(EffectsTypes::LevelCardAnim);
    co_await platform::WaitForSeconds(0.5F);
    // The bars grow for longer than the wait that follows, so the score starts counting while they
    // are still rising.
    chart_.Grow(0.6F);

    co_await platform::WaitForSeconds(0.5F);
    scoreTween_ = pebblekit::GlideChangeNumber(context_.Tweens(), score_, 0, report_.score, 0.3F, EaseType::EaseOut);
    co_await platform::WaitForSeconds(0.3F);
    if (report_.isHighscore) {
        badge_.SetActive(true);
        badge_.localScale = glm::vec3(0.0F);
        badgeTween_ = pebblekit::GlideRtScale(context_.Tweens(), badge_, glm::vec2(1.0F), 0.3F, EaseType::BackEaseOut);
        radio_.PlayEffect(EffectsTypes::Highscore);
        co_await platform::WaitForSeconds(0.4F);
    }

    // Each objective met for the first time: its tick, then the next star.
    for (int i = 0; i < 3; ++i) {
        // Objectives met earlier already have their tick from SetupGameover, and unmet ones stay
        // without.
        if (!report_.animate.at(static_cast<std::size_t>(i))) {
            continue;
        }
        co_await platform::WaitForSeconds(0.35F);
        objectives_.SetMet(i, true);
        platform::ui::Icon& tick = objectives_.Tick(i);
        tick.localScale = glm::vec3(0.0F);
        tickTweens_.at(static_cast<std::size_t>(i)) =
            pebblekit::GlideRtScale(context_.Tweens(), tick, glm::vec2(1.0F), 0.3F, EaseType::BackEaseOut);
        radio_.PlayEffect(EffectsTypes::StarEarned);
        // Raised before the call, so that the star at the new last index passes FillStar's test.
        // An objective is counted either in setup or here, never in both, so the index stays
        // within the three stars.
        ++filledStars_;
        FillStar(filledStars_ - 1, true);
        co_await platform::WaitForSeconds(0.4F);
    }

    // Asked only now, after the stars, so it goes by the panel open at this moment and not at
    // setup.
    if (actions_ != nullptr && actions_->Panels().open == GamePanel::Rating) {
        co_await platform::WaitForSeconds(0.4F);
        rating_.SlideIn();
    } else {
        CardReady();
    }
}

// Last step of the card, reached from Play or from the closing prompt. Whether home is offered is
// settled before the buttons slide in.
void GameoverPanel::CardReady()
{
    if (actions_ != nullptr) {
        home_.SetOffered(actions_->Check(GoHome{}) == Refusal::Allowed);
    }
    buttons_.SlideIn();
}

void GameoverPanel::RatingAnswered(bool isThanked) { rating_.Answered(isThanked); }

// The prompt is asked only while the panel is shown; the result says whether it took the back
// press.
bool GameoverPanel::Back() { return IsShown() && rating_.Back(); }

void GameoverPanel::Press(const GameAction& action)
{
    if (actions_ != nullptr && actions_->Submit(action) == Refusal::Allowed) {
        radio_.PlayEffect(EffectsTypes::UIButtonClick);
        return;
    }
    // Refused, or nowhere to send it: the buttons are opened again so that the player can choose
    // once more.
    buttons_.SetInteractable(true);
}

void GameoverPanel::StopTweens()
{
    for (pebblekit::TweenHandle* tween : {&buttonTween_, &backgroundTween_, &cardTween_, &scoreTween_, &badgeTween_}) {
        pebblekit::StopTween(*tween);
    }
    for (std::size_t i = 0; i < 3; ++i) {
        pebblekit::StopTween(starTweens_[i]);
        pebblekit::StopTween(tickTweens_[i]);
        // A tick stopped while popping up would keep its partial size into the next game. Stars
        // need no such reset, as SetupGameover sets their scale again.
        objectives_.Tick(static_cast<int>(i)).localScale = glm::vec3(1.0F);
    }
}

// Routines are stopped before tweens, since a routine that resumed could start new ones. A panel
// that is already off skips the slide out.
void GameoverPanel::HidePanel(bool isImmediate)
{
    context_.Routines().StopAll(this);
    context_.Routines().StopAll(&gameoverButton_);
    buttons_.Stop();
    rating_.HideImmediately();
    StopTweens();
    if (isImmediate || !background_.IsActiveSelf()) {
        background_.SetActive(false);
        return;
    }
    // The backdrop stays until the card has left. Keeping the handle in cardTween_ matters: if a
    // new setup comes during the slide, it stops this tween, whose ending would otherwise switch
    // off the new panel.
    cardTween_ = pebblekit::GlideRtMove(context_.Tweens(), card_, {0.0F, HiddenCardY}, 0.5F, EaseType::BackEaseIn, 0.0F,
        [this] { background_.SetActive(false); });
}

} // namespace drovenne::ui
