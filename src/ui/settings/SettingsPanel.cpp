/*
 * Builds the settings card and moves it each frame after the state that menus_ reports. A press
 * goes through Press to menus_ as an action and changes nothing here; Refresh later reads the new
 * state and animates towards it. slide_ carries the card in and out, swap_ trades the switches for
 * the language list, and Press checks both before it lets an action through. Refresh must run
 * every frame, since it also switches root_ on and off and refills the texts.
 */
#include "ui/settings/SettingsPanel.h"

#include "data/RuntimeData.h"
#include "kit/text/Lingly.h"
#include "kit/tween/Equations.h"
#include "ui/UiStyle.h"

#include <algorithm>

namespace drovenne::ui {
namespace {

using pebblekit::LinglyKeys;

constexpr glm::vec4 Dim{0.0F, 0.0F, 0.0F, 0.45F};
constexpr float RoundButton = 96.0F;
// The two pages below the title.
constexpr float PageTop = 170.0F;
constexpr float PageBottom = 40.0F;
constexpr float RowHeight = 130.0F;

constexpr const char* MusicGlyph = "\xEF\x80\x81"; // U+F001
constexpr const char* EffectsGlyph = "\xEF\x80\xA8"; // U+F028
constexpr const char* VibrationGlyph = "\xEF\x84\x8B"; // U+F10B
constexpr const char* GlobeGlyph = "\xEF\x82\xAC"; // U+F0AC
constexpr const char* GamepadGlyph = "\xEF\x84\x9B"; // U+F11B

// Switch() in the header looks up switches_ by the enum's value, while the constructor fills it in
// this order, so the two orders must agree.
constexpr std::array<SettingsSwitch, 3> Switches{
    SettingsSwitch::Music, SettingsSwitch::Effects, SettingsSwitch::Vibration};

LinglyKeys LabelOf(SettingsSwitch which)
{
    switch (which) {
    case SettingsSwitch::Music:
        return LinglyKeys::MUSIC;
    case SettingsSwitch::Effects:
        return LinglyKeys::EFFECTS;
    case SettingsSwitch::Vibration:
        return LinglyKeys::VIBRATION;
    }
    return LinglyKeys::MUSIC;
}

const char* GlyphOf(SettingsSwitch which)
{
    return which == SettingsSwitch::Music  ? MusicGlyph
        : which == SettingsSwitch::Effects ? EffectsGlyph
                                           : VibrationGlyph;
}

void StylePage(platform::ui::Image& page, platform::ui::RectTransform& card)
{
    page.SetParent(&card);
    page.anchorMin = {0.0F, 0.0F};
    page.anchorMax = {1.0F, 1.0F};
    // On the 820 high card this leaves a page of 610, and the shift of -65 puts the 170 at the top
    // and the 40 at the bottom.
    page.sizeDelta = {0.0F, -(PageTop + PageBottom)};
    page.anchoredPosition = {0.0F, (PageBottom - PageTop) * 0.5F};
    // The page's fill is the card's, so only its alpha shows: it fades
    // everything on it.
    page.colour = Colours::Panel;
    page.isGroupAlpha = true;
}

void StyleRoundButton(platform::ui::Button& button, platform::ui::Icon& icon, platform::ui::RectTransform& card,
    glm::vec2 corner, const char* glyph, glm::vec4 fill, glm::vec4 ink)
{
    button.SetParent(&card);
    button.AnchorAt(corner);
    button.sizeDelta = glm::vec2(RoundButton);
    button.anchoredPosition = {
        corner.x < 0.5F ? 40.0F + RoundButton * 0.5F : -40.0F - RoundButton * 0.5F, -40.0F - RoundButton * 0.5F};
    StyleButton(button, fill, RoundButton * 0.5F);
    icon.SetParent(&button);
    StyleIcon(icon, glyph, ink, 44.0F);
}

} // namespace

// signIn_ and languageList_ are handed the two pages as parents while the members are still being
// built, so both pages must stay declared ahead of them in the class.
SettingsPanel::SettingsPanel(platform::ui::RectTransform& parent, IMenuActions& menus)
    : menus_(menus),
      signIn_(defaultPanel_, "SignIn", Colours::PanelMuted, Colours::Ink),
      languageList_(languagesPanel_, menus)
{
    root_.SetParent(&parent);
    root_.Stretch();
    blocker_.SetParent(&root_);
    blocker_.Stretch();
    blocker_.colour = Dim;
    card_.SetParent(&root_);
    card_.sizeDelta = CardSize;
    StylePanel(card_, 48.0F);
    title_.SetParent(&card_);
    StyleText(title_, 64.0F);
    title_.anchorMin = {0.0F, 1.0F};
    title_.anchorMax = {1.0F, 1.0F};
    title_.pivot = {0.5F, 1.0F};
    // Takes 176 off each side, which leaves 808 of the card's 1160 and keeps the title clear of
    // the round buttons.
    title_.sizeDelta = {-2.0F * (RoundButton + 80.0F), 100.0F};
    title_.anchoredPosition = {0.0F, -38.0F};
    title_.isAutoSizing = true;
    title_.fontSizeMax = 64.0F;
    StylePage(defaultPanel_, card_);
    for (std::size_t i = 0; i < Switches.size(); ++i) {
        // The middles of the rows, measured down from the page's top: -105, -235 and -365.
        const float y = -RowHeight * (static_cast<float>(i) + 0.5F) - 40.0F;
        SwitchRow& row = rows_[i];
        row.icon.SetParent(&defaultPanel_);
        StyleIcon(row.icon, GlyphOf(Switches[i]), Colours::InkSoft, 48.0F);
        row.icon.AnchorAt({0.0F, 1.0F});
        row.icon.pivot = {0.5F, 0.5F};
        row.icon.sizeDelta = {90.0F, RowHeight};
        row.icon.anchoredPosition = {110.0F, y};
        row.label.SetParent(&defaultPanel_);
        StyleText(row.label, 48.0F);
        row.label.AnchorAt({0.0F, 1.0F});
        row.label.pivot = {0.0F, 0.5F};
        row.label.sizeDelta = {CardSize.x - 480.0F, RowHeight};
        row.label.anchoredPosition = {170.0F, y};
        row.label.horizontalAlignment = platform::ui::HorizontalAlignment::Left;
        row.label.isAutoSizing = true;
        row.label.fontSizeMax = 48.0F;
        switches_[i] = std::make_unique<ToggleButton>(defaultPanel_, "Switch");
        ToggleButton& toggle = *switches_[i];
        toggle.Root().AnchorAt({1.0F, 1.0F});
        toggle.Root().pivot = {0.5F, 0.5F};
        toggle.Root().anchoredPosition = {-200.0F, y};
        const SettingsSwitch which = Switches[i];
        // The state is read at the press, not when the handler is made, so each press asks for the
        // opposite of what holds then.
        toggle.OnClick().Subscribe([this, which] { Press(SetSettingsSwitch{which, !menus_.IsSwitchOn(which)}); });
    }
    signIn_.Root().AnchorAt({0.5F, 0.0F});
    signIn_.Root().sizeDelta = {600.0F, 110.0F};
    signIn_.Root().pivot = {0.5F, 0.5F};
    signIn_.Root().anchoredPosition = {0.0F, 120.0F};
    signIn_.SetGlyph(GamepadGlyph);
    signIn_.OnClick().Subscribe([this] { Press(PressMenuButton{MenuButton::SignIn}); });

    StylePage(languagesPanel_, card_);
    // The round buttons last, so the pages never cover their shadows.
    StyleRoundButton(home_, homeIcon_, card_, {0.0F, 1.0F}, Glyphs::Home, Colours::PanelMuted, Colours::Ink);
    StyleRoundButton(languages_, languagesIcon_, card_, {1.0F, 1.0F}, GlobeGlyph, Colours::Ink, Colours::White);
    languageList_.ChooseEvent.Subscribe([this](pebblekit::LanguageType language) { Press(ChooseLanguage{language}); });

    home_.OnClick.Subscribe([this] { Press(PressMenuButton{MenuButton::CloseSettings}); });
    blocker_.OnClick.Subscribe([this] { Press(PressMenuButton{MenuButton::CloseSettings}); });
    languages_.OnClick.Subscribe([this] { Press(PressMenuButton{MenuButton::Languages}); });
    root_.SetActive(false);
}

void SettingsPanel::Press(const MenuAction& action)
{
    // Nothing takes a press while the card or its pages move.
    const float target = menus_.IsShowingLanguages() ? 1.0F : 0.0F;
    // The exact comparison works because FollowLanguages clamps with min and max, so swap_ lands
    // on 0 or 1 itself and not near it.
    if (slide_ < 1.0F || swap_ != target) {
        return;
    }
    menus_.Submit(action);
}

void SettingsPanel::Refresh(float dt, glm::vec2 canvasSize)
{
    const bool isShown = menus_.IsSettingsShown();
    // True only in the frame the settings open. Reopening while the card still slides out counts
    // too: swap_ and the switches jump to their opening state, but slide_ goes on from where it
    // is.
    if (isShown && !wasShown_) {
        // It always opens on the switches, as they are now.
        root_.SetActive(true);
        swap_ = 0.0F;
        for (std::size_t i = 0; i < Switches.size(); ++i) {
            switches_[i]->SetButtonStateImmediate(menus_.IsSwitchOn(Switches[i]));
        }
        languageList_.ShowChosenImmediately();
    }
    wasShown_ = isShown;
    // The distance that hides the card: on a canvas 1920 wide it is 960 + 580 + 60 = 1600, which
    // leaves the card's right edge 60 beyond the screen's left one.
    FollowSlide(dt, canvasSize.x * 0.5F + CardSize.x * 0.5F + 60.0F);
    if (!root_.IsActiveSelf()) {
        return;
    }
    FollowLanguages(dt);
    for (std::size_t i = 0; i < Switches.size(); ++i) {
        // Asked every frame, but a state already set returns at once and does not restart the
        // animation.
        switches_[i]->SetButtonState(menus_.IsSwitchOn(Switches[i]));
        switches_[i]->Update(dt);
    }
    languageList_.Refresh(dt);
    Fill();
}

void SettingsPanel::FollowSlide(float dt, float travel)
{
    const float target = menus_.IsSettingsShown() ? 1.0F : 0.0F;
    slide_ = target > slide_ ? std::min(target, slide_ + dt / SlideTime) : std::max(target, slide_ - dt / SlideTime);
    const float eased = pebblekit::Equations::GetValue(slide_, pebblekit::EaseType::BackEaseInOut);
    card_.anchoredPosition = {-travel * (1.0F - eased), 0.0F};
    blocker_.colour.a = Dim.a * std::clamp(slide_, 0.0F, 1.0F);
    // Both tests matter: in the opening frame slide_ may still be 0 when dt is 0, and the target
    // of 1 keeps the root on.
    if (slide_ <= 0.0F && target <= 0.0F) {
        root_.SetActive(false);
    }
}

void SettingsPanel::FollowLanguages(float dt)
{
    const float target = menus_.IsShowingLanguages() ? 1.0F : 0.0F;
    swap_ = target > swap_ ? std::min(target, swap_ + dt / SwapTime) : std::max(target, swap_ - dt / SwapTime);
    const float eased = pebblekit::Equations::GetValue(swap_, pebblekit::EaseType::BackEaseInOut);
    // The pages stay one card width of 1160 apart: with eased at 0 the switches are at 0 and the
    // list at 1160, with it at 1 they are at -1160 and 0.
    defaultPanel_.anchoredPosition.x = -CardSize.x * eased;
    languagesPanel_.anchoredPosition.x = CardSize.x * (1.0F - eased);
    defaultPanel_.colour.a = std::clamp(1.0F - swap_, 0.0F, 1.0F);
    languagesPanel_.colour.a = std::clamp(swap_, 0.0F, 1.0F);
    // Both pages are on only while they trade places; at rest the one out of sight is off.
    defaultPanel_.SetActive(swap_ < 1.0F);
    languagesPanel_.SetActive(swap_ > 0.0F);
    const float tint = pebblekit::Equations::GetValue(swap_, pebblekit::EaseType::EaseInOut);
    languagesIcon_.colour = Colours::White + (RuntimeData::Turquoise() - Colours::White) * tint;
}

void SettingsPanel::Fill()
{
    // Fetched anew every frame, so a change of language or sign-in reaches the open card without
    // any event.
    title_.text = pebblekit::Lingly::GetLocal(LinglyKeys::SETTINGS);
    for (std::size_t i = 0; i < Switches.size(); ++i) {
        rows_[i].label.text = pebblekit::Lingly::GetLocal(LabelOf(Switches[i]));
    }
    signIn_.SetLabel(pebblekit::Lingly::GetLocal(menus_.IsSignedIn() ? LinglyKeys::SIGN_OUT : LinglyKeys::SIGN_IN));
    signIn_.SetEnabled(menus_.IsButtonEnabled(MenuButton::SignIn));
}

} // namespace drovenne::ui
