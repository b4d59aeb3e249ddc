/*
 * Shows the guidebook page by page and animates the change from one page to the next. The current
 * page belongs to the menu actions: buttons only submit a press, and Refresh, called with the
 * frame's time, notices that the menu's page differs from shownPage_ and starts a turn. FollowTurn
 * takes the turn through fading out, waiting and fading in, and swaps the content while it is
 * invisible. The dots and the hint are eased separately in Refresh, from the state the turn is in.
 */
#include "ui/settings/GuidebookPanel.h"

#include "kit/text/Lingly.h"
#include "ui/UiStyle.h"
#include "ui/settings/GuidebookText.h"

#include <algorithm>

namespace drovenne::ui {
namespace {

constexpr float HeaderHeight = 140.0F;
constexpr float FooterHeight = 140.0F;
constexpr float Gap = 20.0F;
constexpr float PictureWidth = 700.0F;
// What the header, the footer and the gap beside each of them leave: the card's height less 320.
constexpr float BodyHeight = GuidebookPanel::CardSize.y - HeaderHeight - FooterHeight - 2.0F * Gap;
constexpr float RoundButton = 100.0F;
constexpr float DotSize = 24.0F;
constexpr float DotSpacing = 44.0F;
// The first page's hint sits over the dots, which move down to make room.
constexpr float HintHeight = 56.0F;
constexpr float DotsY = -36.0F;

// A white rounded band of the card, from its top-left corner.
void Band(platform::ui::Image& band, platform::ui::RectTransform& card, glm::vec2 topLeft, glm::vec2 size)
{
    // The corner is given with y growing downwards, while anchored positions grow upwards, hence
    // the change of sign.
    band.SetParent(&card);
    band.AnchorAt({0.0F, 1.0F});
    band.sizeDelta = size;
    band.anchoredPosition = {topLeft.x, -topLeft.y};
    StylePanel(band, 36.0F);
}

void StyleRoundButton(platform::ui::Button& button, platform::ui::Icon& icon, platform::ui::RectTransform& parent,
    glm::vec2 anchor, float x, const char* glyph)
{
    // With the pivot in the middle, x places the button's centre. An x of 30 + 50 = 80 from the
    // left edge therefore leaves a margin of 30, and the right-hand button uses the same number
    // negated.
    button.SetParent(&parent);
    button.AnchorAt(anchor);
    button.pivot = {0.5F, 0.5F};
    button.sizeDelta = glm::vec2(RoundButton);
    button.anchoredPosition = {x, 0.0F};
    StyleButton(button, Colours::PanelMuted, RoundButton * 0.5F);
    icon.SetParent(&button);
    StyleIcon(icon, glyph, Colours::Ink, 44.0F);
}

} // namespace

GuidebookPanel::GuidebookPanel(platform::ui::RectTransform& parent, IMenuActions& menus) : menus_(menus)
{
    root_.SetParent(&parent);
    root_.sizeDelta = CardSize;
    // The card is clear where the picture is: its bands carry the colour.
    root_.colour = {1.0F, 1.0F, 1.0F, 0.0F};

    Band(header_, root_, {0.0F, 0.0F}, {CardSize.x, HeaderHeight});
    title_.SetParent(&header_);
    StyleText(title_, 64.0F);
    // Leaves 160 free on either side: the close button reaches to 130, so a long title shrinks
    // before it comes closer than 30.
    title_.sizeDelta = {-2.0F * (RoundButton + 60.0F), -20.0F};
    title_.isAutoSizing = true;
    title_.fontSizeMax = 64.0F;
    StyleRoundButton(close_, closeIcon_, header_, {0.0F, 0.5F}, 30.0F + RoundButton * 0.5F, Glyphs::Home);

    picture_.SetParent(&root_);
    picture_.AnchorAt({0.0F, 1.0F});
    picture_.sizeDelta = {PictureWidth, BodyHeight};
    picture_.anchoredPosition = {0.0F, -(HeaderHeight + Gap)};
    // White over the picture while a page turns, so it fades like the text.
    pictureCover_.SetParent(&picture_);
    pictureCover_.Stretch();
    pictureCover_.colour = Colours::Panel;
    pictureCover_.cornerRadius = 36.0F;

    Band(body_, root_, {PictureWidth + Gap, HeaderHeight + Gap}, {CardSize.x - PictureWidth - Gap, BodyHeight});
    description_.SetParent(&body_);
    StyleText(description_, 40.0F);
    description_.Stretch(50.0F);
    description_.isWrapping = true;
    description_.isAutoSizing = true;
    description_.fontSizeMax = 40.0F;

    Band(footer_, root_, {0.0F, CardSize.y - FooterHeight}, {CardSize.x, FooterHeight});
    StyleRoundButton(left_, leftIcon_, footer_, {0.0F, 0.5F}, 30.0F + RoundButton * 0.5F, Glyphs::ChevronLeft);
    StyleRoundButton(right_, rightIcon_, footer_, {1.0F, 0.5F}, -30.0F - RoundButton * 0.5F, Glyphs::ChevronRight);
    const int pages = GuidebookPageCount;
    for (int i = 0; i < pages; ++i) {
        auto dot = std::make_unique<platform::ui::Image>("Dot");
        dot->SetParent(&footer_);
        dot->sizeDelta = glm::vec2(DotSize);
        // Centres the row whatever the number of pages: five would stand at -88, -44, 0, 44 and
        // 88.
        dot->anchoredPosition = {(static_cast<float>(i) - static_cast<float>(pages - 1) * 0.5F) * DotSpacing, DotsY};
        dot->cornerRadius = DotSize * 0.5F;
        dot->colour = Colours::Ink;
        dots_.push_back(std::move(dot));
    }

    hint_.SetParent(&footer_);
    StyleText(hint_, 34.0F, Colours::InkSoft);
    hint_.sizeDelta = {CardSize.x - 2.0F * (RoundButton + 60.0F), HintHeight};
    // Its centre is at 28 - 8 = 20, so the hint reaches down to -8, while the dots end at -36 + 12
    // = -24, 16 below it.
    hint_.anchoredPosition = {0.0F, HintHeight * 0.5F - 8.0F};
    hint_.isAutoSizing = true;
    hint_.fontSizeMax = 34.0F;

    left_.OnClick.Subscribe([this] { Press(MenuButton::GuidebookLeft); });
    right_.OnClick.Subscribe([this] { Press(MenuButton::GuidebookRight); });
    close_.OnClick.Subscribe([this] { Press(MenuButton::CloseGuidebook); });
    // The page's text and its alignment follow the language at once.
    subscriptions_.Add(pebblekit::Lingly::LinglyLanguageChangeEvent, [this] { Fill(); });
}

// Presses are dropped during a turn, and also in the moment after the menu's page has changed but
// before Refresh has seen it. One quick double press therefore cannot skip a page. Close is held
// back in the same way.
void GuidebookPanel::Press(MenuButton button)
{
    if (turn_ == Turn::None && menus_.GuidebookPage() == shownPage_) {
        menus_.Submit(PressMenuButton{button});
    }
}

// Uses shownPage_ and not the menu's page, so a language change in the middle of a turn does not
// reveal the next page early. It leaves the alphas alone, which lets it run at any point of a
// fade.
void GuidebookPanel::Fill()
{
    title_.text = GuidebookTitle(shownPage_);
    hint_.text = pebblekit::Lingly::GetLocal(pebblekit::LinglyKeys::GB_HINT);
    description_.text = GuidebookDescription(shownPage_);
    // Arabic reads from the right.
    description_.horizontalAlignment = pebblekit::Lingly::IsRightToLeft() ? platform::ui::HorizontalAlignment::Right
                                                                          : platform::ui::HorizontalAlignment::Left;
}

// The picture is hidden by its cover, which runs opposite to the text: at alpha 0.25 the text is a
// quarter visible and the cover three quarters opaque.
void GuidebookPanel::ShowAlpha(float alpha)
{
    title_.colour.a = alpha;
    description_.colour.a = alpha;
    pictureCover_.colour.a = 1.0F - alpha;
}

// It has to run while the panel is hidden too: wasShown_ is cleared only here, and without that
// the next opening would not be noticed and would carry on from the old page and turn.
void GuidebookPanel::Refresh(float dt, glm::vec2 canvasSize)
{
    // Narrow windows get a smaller card rather than one cut off at the sides.
    const float scale = std::min(1.0F, canvasSize.x * 0.96F / CardSize.x);
    root_.localScale = glm::vec3(scale, scale, 1.0F);
    const bool isShown = root_.IsActiveInHierarchy();
    if (isShown && !wasShown_) {
        // It opens on its page at once, however the last visit ended.
        shownPage_ = menus_.GuidebookPage();
        turn_ = Turn::None;
        Fill();
        ShowAlpha(1.0F);
        // Set outright on opening, since easing from the last visit's values would show the wrong
        // dot fading.
        for (std::size_t i = 0; i < dots_.size(); ++i) {
            dots_[i]->colour.a = static_cast<int>(i) == shownPage_ ? 1.0F : DimmedDot;
        }
        hint_.colour.a = shownPage_ == 0 ? 1.0F : 0.0F;
    }
    wasShown_ = isShown;
    if (!isShown) {
        return;
    }
    // Comes before the dots and the hint, so that they react to a new state in the same frame.
    FollowTurn(dt);
    // The page's own dot lights once its content is in.
    const bool isDotLit = turn_ == Turn::None || turn_ == Turn::FadingIn;
    for (std::size_t i = 0; i < dots_.size(); ++i) {
        const float target = isDotLit && static_cast<int>(i) == shownPage_ ? 1.0F : DimmedDot;
        float& alpha = dots_[i]->colour.a;
        // A share of the whole range in proportion to dt, so a dot takes FadeTime from dimmed to
        // full at any frame rate. The min and max below stop it at the target when a long frame
        // would overshoot.
        const float step = (1.0F - DimmedDot) * dt / FadeTime;
        alpha = target > alpha ? std::min(target, alpha + step) : std::max(target, alpha - step);
    }
    // The hint leaves as soon as a turn away from the first page starts and
    // comes back with its dot.
    const float hintTarget = isDotLit && shownPage_ == 0 ? 1.0F : 0.0F;
    float& hintAlpha = hint_.colour.a;
    const float hintStep = dt / FadeTime;
    hintAlpha = hintTarget > hintAlpha ? std::min(hintTarget, hintAlpha + hintStep)
                                       : std::max(hintTarget, hintAlpha - hintStep);
}

// One step of the turn for each call. Time beyond the end of a state is dropped when the next one
// starts, so a turn lasts at least two FadeTimes and one WaitTime, and a long frame cannot skip a
// state.
void GuidebookPanel::FollowTurn(float dt)
{
    if (turn_ == Turn::None) {
        if (menus_.GuidebookPage() == shownPage_) {
            return;
        }
        // Control goes on into the switch, so the fade already moves in the frame that notices the
        // new page.
        turn_ = Turn::FadingOut;
        turnTime_ = 0.0F;
    }
    turnTime_ += dt;
    switch (turn_) {
    case Turn::FadingOut:
        ShowAlpha(std::max(0.0F, 1.0F - turnTime_ / FadeTime));
        if (turnTime_ >= FadeTime) {
            turn_ = Turn::Waiting;
            turnTime_ = 0.0F;
        }
        break;
    case Turn::Waiting:
        if (turnTime_ >= WaitTime) {
            // The page is read only now, so changes made during the fade or the wait end in a
            // single turn to the latest page. A change that comes while fading in is picked up by
            // a new turn once this one is over.
            shownPage_ = menus_.GuidebookPage();
            Fill();
            turn_ = Turn::FadingIn;
            turnTime_ = 0.0F;
        }
        break;
    case Turn::FadingIn:
        ShowAlpha(std::min(1.0F, turnTime_ / FadeTime));
        if (turnTime_ >= FadeTime) {
            turn_ = Turn::None;
        }
        break;
    case Turn::None:
        break;
    }
}

} // namespace drovenne::ui
