/*
 * Lays out the title screen and plays its entrance. The constructor makes one button for each
 * entry of Buttons, and a press submits that entry's id. Refresh runs no timeline of its own: it
 * works the positions out from the seconds since the menu came up, so the logo's drop and the
 * buttons' slides stay in step. The quit hint's alpha, in contrast, builds on its value from the
 * frame before.
 */
#include "ui/menu/MainMenu.h"

#include "data/RuntimeData.h"
#include "kit/text/Lingly.h"
#include "kit/tween/Equations.h"
#include "ui/UiStyle.h"

#include <algorithm>

namespace drovenne::ui {
namespace {

// Measured from top to top: buttons 110 high leave 20 between them.
constexpr float ButtonGap = 130.0F;
// The first showing: buttons slide in from the left, the last first.
constexpr float FirstDelay = 1.5F;
constexpr float Stagger = 0.125F;
constexpr float SlideIn = 0.5F;
constexpr float SlideFrom = -160.0F;
constexpr float HintFadeTime = 0.5F;
constexpr float LogoY = -60.0F;
constexpr float LogoDrop = 400.0F;

const char* GlyphOf(MenuButton button)
{
    switch (button) {
    case MenuButton::Play:
        return Glyphs::Play;
    case MenuButton::Guidebook:
        return Glyphs::Book;
    case MenuButton::Leaderboards:
        return "\xEF\x82\x91"; // U+F091 trophy
    case MenuButton::Achievements:
        return "\xEF\x82\xA3"; // U+F0A3 certificate
    // Settings is the entry that lands here. A button added to Buttons needs its own case here and
    // in KeyOf, or it takes the settings' icon and label.
    default:
        return Glyphs::Cog;
    }
}

const char* KeyOf(MenuButton button)
{
    switch (button) {
    case MenuButton::Play:
        return "PLAY";
    case MenuButton::Guidebook:
        return "GUIDEBOOK";
    case MenuButton::Leaderboards:
        return "LEADERBOARDS";
    case MenuButton::Achievements:
        return "ACHEIVEMENTS";
    default:
        return "SETTINGS";
    }
}

} // namespace

// The logo takes logoHolder_ as its parent while the members are being built, so the holder has to
// stay declared first.
MainMenu::MainMenu(platform::ui::RectTransform& parent, IMenuActions& menus) : menus_(menus), logo_(logoHolder_)
{
    root_.SetParent(&parent);
    root_.Stretch();
    logoHolder_.SetParent(&root_);
    logoHolder_.AnchorAt({0.5F, 1.0F});
    logoHolder_.sizeDelta = {900.0F, 260.0F};
    column_.SetParent(&root_);
    column_.AnchorAt({0.5F, 0.5F});
    column_.pivot = {0.5F, 0.5F};
    column_.sizeDelta = {560.0F, ButtonGap * static_cast<float>(Buttons.size())};
    column_.anchoredPosition = {0.0F, -110.0F};
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        const MenuButton id = Buttons[i];
        const bool isPlay = id == MenuButton::Play;
        buttons_[i] = std::make_unique<LabelButton>(
            column_, std::string(EnumName(id)), isPlay ? RuntimeData::Turquoise() : Colours::Panel, Colours::Ink);
        LabelButton& button = *buttons_[i];
        button.Root().AnchorAt({0.5F, 1.0F});
        button.Root().anchoredPosition = {0.0F, -ButtonGap * static_cast<float>(i)};
        button.SetGlyph(GlyphOf(id));
        button.OnClick().Subscribe([this, id] { menus_.Submit(PressMenuButton{id}); });
        highlight_.Add(button);
    }
    quitHint_.SetParent(&root_);
    StyleText(quitHint_, 36.0F, Colours::Ink);
    quitHint_.anchorMin = {0.0F, 0.0F};
    quitHint_.anchorMax = {1.0F, 0.0F};
    quitHint_.pivot = {0.5F, 0.0F};
    quitHint_.sizeDelta = {0.0F, 70.0F};
    quitHint_.anchoredPosition = {0.0F, 40.0F};
}

LabelButton& MainMenu::Button(MenuButton button)
{
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        if (Buttons[i] == button) {
            return *buttons_[i];
        }
    }
    // An id outside the column gets the play button, so the reference is valid but may not be the
    // button asked for.
    return *buttons_[0];
}

void MainMenu::Refresh(float shownFor, bool isFirstShowing, float dt)
{
    // The logo drops in from above the screen on the first showing.
    const float logoIn = isFirstShowing ? std::clamp(shownFor / FirstDelay, 0.0F, 1.0F) : 1.0F;
    // The back ease runs past its end before settling. The logo starts at y -60 + 400 = 340, above
    // the top edge, and dips slightly below -60 before it rests there.
    const float logoEased = pebblekit::Equations::GetValue(logoIn, pebblekit::EaseType::BackEaseInOut);
    logoHolder_.anchoredPosition = {0.0F, LogoY + LogoDrop * (1.0F - logoEased)};
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        LabelButton& button = *buttons_[i];
        button.SetLabel(pebblekit::Lingly::GetLocal(KeyOf(Buttons[i])));
        button.SetEnabled(menus_.IsButtonEnabled(Buttons[i]));
        float slide = 1.0F;
        if (isFirstShowing) {
            // With five buttons the bottom one starts at 1.5 s and the top one at 1.5 + 4 * 0.125
            // = 2.0 s, coming to rest at 2.5 s.
            const float delay = FirstDelay + static_cast<float>(Buttons.size() - 1 - i) * Stagger;
            slide = std::clamp((shownFor - delay) / SlideIn, 0.0F, 1.0F);
        }
        const float eased = pebblekit::Equations::GetValue(slide, pebblekit::EaseType::BackEaseInOut);
        // Only x is written; y keeps the place in the column given by the constructor.
        button.Root().anchoredPosition.x = SlideFrom * (1.0F - eased);
        // A button stays inactive until its slide begins, so it can't be seen waiting off to the
        // left.
        button.Root().SetActive(slide > 0.0F);
    }
    highlight_.Update(dt);
    quitHint_.text = pebblekit::Lingly::GetLocal("BACK_EXIT");
    // The hint fades in on the first back press.
    const float target = menus_.IsQuitHintShown() ? 1.0F : 0.0F;
    // Fades in over half a second, a frame of 0.1 s adding 0.2, but vanishes at once when no
    // longer due.
    hintAlpha_ = target > hintAlpha_ ? std::min(target, hintAlpha_ + dt / HintFadeTime) : target;
    quitHint_.colour.a = hintAlpha_;
}

} // namespace drovenne::ui
