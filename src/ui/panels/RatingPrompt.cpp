/*
 * Asks the player for a rating and passes the answer to the game. SlideIn resets the prompt and
 * brings it up, a press submits the chosen answer, and the prompt then waits for Answered before
 * it leaves. Answered starts the routine that holds the thanks if there are any, slides the panel
 * away and raises ClosedEvent last.
 */
#include "ui/panels/RatingPrompt.h"

#include "data/RuntimeData.h"
#include "kit/text/Lingly.h"
#include "kit/tween/StopTween.h"
#include "platform/ui/Canvas.h"
#include "ui/UiStyle.h"

namespace drovenne::ui {
namespace {

using pebblekit::LinglyKeys;

constexpr const char* Star = "\xEF\x80\x85"; // U+F005

} // namespace

RatingPrompt::RatingPrompt(GameContext& context, platform::ui::RectTransform& parent)
    : context_(context), buttons_(context)
{
    panel_.SetParent(&parent);
    panel_.AnchorAt({0.5F, 0.0F});
    panel_.sizeDelta = Size;
    StylePanel(panel_, 48.0F);

    description_.SetParent(&panel_);
    description_.AnchorAt({0.5F, 1.0F});
    description_.anchoredPosition = {0.0F, -40.0F};
    description_.sizeDelta = {Size.x - 120.0F, 160.0F};
    description_.fontSize = 44.0F;
    description_.isWrapping = true;
    description_.isAutoSizing = true;
    description_.fontSizeMax = 44.0F;
    description_.colour = Colours::Ink;
    description_.pivot = {0.5F, 1.0F};
    // The thanks text stands at the height of the button row, so the two are never meant to show
    // together: SlideIn and Answered swap them.
    thanks_.SetParent(&panel_);
    thanks_.AnchorAt({0.5F, 0.0F});
    thanks_.anchoredPosition = {0.0F, 100.0F};
    thanks_.sizeDelta = {Size.x - 120.0F, 110.0F};
    thanks_.fontSize = 56.0F;
    thanks_.colour = Colours::Ink;

    rate_.Build(
        panel_, {0.5F, 0.0F}, {-400.0F, 100.0F}, {360.0F, 110.0F}, RuntimeData::Turquoise(), Colours::White, Star);
    later_.Build(panel_, {0.5F, 0.0F}, {0.0F, 100.0F}, {360.0F, 110.0F}, Colours::PanelMuted, Colours::Ink, nullptr);
    no_.Build(panel_, {0.5F, 0.0F}, {400.0F, 100.0F}, {360.0F, 110.0F}, Colours::PanelMuted, Colours::Ink, nullptr);
    buttons_.Add(rate_.button, [this] { Press(RatingButtonType::Rate); });
    buttons_.Add(later_.button, [this] { Press(RatingButtonType::Later); });
    buttons_.Add(no_.button, [this] { Press(RatingButtonType::No); });
    panel_.SetActive(false);
}

RatingPrompt::~RatingPrompt() { context_.Routines().StopAll(this); }

// Texts are fetched on each showing, so they follow the current language. The thanks text is
// hidden and the buttons are brought back because a thanked answer leaves them the other way
// round.
void RatingPrompt::SlideIn()
{
    description_.text = pebblekit::Lingly::GetLocal(LinglyKeys::RATING_DESC);
    thanks_.text = pebblekit::Lingly::GetLocal(LinglyKeys::THANKS_FOR_RATING);
    rate_.label.text = pebblekit::Lingly::GetLocal(LinglyKeys::RATE);
    later_.label.text = pebblekit::Lingly::GetLocal(LinglyKeys::MAYBE_LATER);
    no_.label.text = pebblekit::Lingly::GetLocal(LinglyKeys::NO_THANKS);
    thanks_.SetActive(false);
    for (LabelledButton* button : {&rate_, &later_, &no_}) {
        button->button.SetActive(true);
    }
    panel_.SetActive(true);
    // The slide runs from -420 - 100 = -520 up to ShownY, 60.
    panel_.anchoredPosition = {0.0F, -Size.y - 100.0F};
    pebblekit::StopTween(slideTween_);
    slideTween_ = pebblekit::GlideRtMove(
        context_.Tweens(), panel_, {0.0F, ShownY}, SlideTime, pebblekit::EaseType::BackEaseInOut);
    buttons_.SlideIn();
}

void RatingPrompt::Answered(bool isThanked)
{
    buttons_.Stop();
    if (isThanked) {
        for (LabelledButton* button : {&rate_, &later_, &no_}) {
            button->button.SetActive(false);
        }
        thanks_.SetActive(true);
    }
    // The prompt closes about 1.7 s after a thanked answer, 1.2 s of thanks and 0.5 s of slide,
    // and about 0.5 s after any other.
    context_.Routines().StopAll(this);
    context_.Routines().Start(this, SlideOut(isThanked ? ThanksTime : 0.0F));
}

platform::Routine RatingPrompt::SlideOut(float delay)
{
    co_await platform::WaitForSeconds(delay);
    // Out over the top of the tallest canvas a window shape makes.
    pebblekit::StopTween(slideTween_);
    slideTween_ = pebblekit::GlideRtMove(context_.Tweens(), panel_,
        {0.0F, platform::ui::Canvas::ReferenceSize.x * 2.0F}, SlideTime, pebblekit::EaseType::BackEaseInOut);
    co_await platform::WaitForSeconds(SlideTime);
    // Hidden before the event, so a listener that asks IsShown already gets false.
    panel_.SetActive(false);
    ClosedEvent.Raise();
}

// The routine is stopped before it can raise ClosedEvent, so whoever hides the prompt this way
// must not wait for that event.
void RatingPrompt::HideImmediately()
{
    context_.Routines().StopAll(this);
    buttons_.Stop();
    pebblekit::StopTween(slideTween_);
    panel_.SetActive(false);
}

// Esc goes through Later's own click and so meets the same checks as a press. It returns false
// while the prompt is hidden, sliding in or already answered.
bool RatingPrompt::Back()
{
    if (!IsShown() || !buttons_.IsInteractable()) {
        return false;
    }
    later_.button.OnClick.Raise();
    return true;
}

// The buttons closed themselves before this call. They open again if there are no actions or the
// answer is refused; an accepted one keeps them closed until the next SlideIn.
void RatingPrompt::Press(RatingButtonType button)
{
    if (actions_ == nullptr || actions_->Submit(RatingButton{button}) != Refusal::Allowed) {
        buttons_.SetInteractable(true);
    }
}

} // namespace drovenne::ui
