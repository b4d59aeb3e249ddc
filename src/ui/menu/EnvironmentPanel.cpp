/*
 * Shows the card for starting a level, with switches for night view and rain above the back and
 * start buttons. Presses are submitted to the menu actions, which hold the switch states and the
 * current card; the panel stores neither. Refresh reads them back to set title, colours and
 * labels, so it has to run after each change for the card to show it.
 */
#include "ui/menu/EnvironmentPanel.h"

#include "data/LevelConfig.h"
#include "data/RuntimeData.h"
#include "kit/text/Lingly.h"
#include "ui/UiStyle.h"

namespace drovenne::ui {
namespace {

} // namespace

EnvironmentPanel::EnvironmentPanel(platform::ui::RectTransform& parent, IMenuActions& menus)
    : menus_(menus),
      night_(card_, "NightView", Colours::PanelMuted, Colours::Ink),
      rain_(card_, "Rain", Colours::PanelMuted, Colours::Ink),
      back_(card_, "Back", Colours::PanelMuted, Colours::Ink),
      start_(card_, "Start", RuntimeData::Turquoise(), Colours::Ink)
{
    card_.SetParent(&parent);
    card_.sizeDelta = {900.0F, 700.0F};
    StylePanel(card_, 48.0F);
    StyleCardTitle(title_, card_, 64.0F, 80.0F, 100.0F);
    title_.isAutoSizing = true;
    title_.fontSizeMax = 64.0F;
    for (auto* toggle : {&night_, &rain_}) {
        toggle->Root().AnchorAt({0.5F, 1.0F});
        toggle->Root().sizeDelta = {640.0F, 110.0F};
        // The tops are 140 apart and each switch is 110 high, leaving 30 between them.
        toggle->Root().anchoredPosition = {0.0F, toggle == &night_ ? -190.0F : -330.0F};
    }
    night_.SetGlyph(Glyphs::Moon);
    rain_.SetGlyph(Glyphs::Cloud);
    for (auto* button : {&back_, &start_}) {
        button->Root().AnchorAt({0.5F, 0.0F});
        button->Root().sizeDelta = {340.0F, 110.0F};
        button->Root().anchoredPosition = {button == &back_ ? -200.0F : 200.0F, 60.0F};
    }
    start_.SetGlyph(Glyphs::Play);
    night_.OnClick().Subscribe([this] {
        // The new value is the opposite of the state read at the moment of the press, so it cannot
        // drift from what the menu holds.
        menus_.Submit(SetEnvironmentSwitch{EnvironmentSwitch::NightView, !menus_.NightView()});
    });
    rain_.OnClick().Subscribe([this] { menus_.Submit(SetEnvironmentSwitch{EnvironmentSwitch::Rain, !menus_.Rain()}); });
    back_.OnClick().Subscribe([this] { menus_.Submit(PressMenuButton{MenuButton::Back}); });
    start_.OnClick().Subscribe([this] { menus_.Submit(PressMenuButton{MenuButton::Start}); });
}

void EnvironmentPanel::Refresh()
{
    const LevelCardOffer card = menus_.Card(menus_.CurrentCard());
    // A card that is coming soon gets an empty title, and its level's configuration is not looked
    // up.
    title_.text = card.isComingSoon
        ? std::string()
        : pebblekit::Lingly::GetLocal(RuntimeData::LevelData().GetLevelConfig(card.level).LevelUIName());
    // A switch that is on shows in the accent colour.
    const auto show = [](LabelButton& toggle, bool isOn, const std::string& name) {
        // Both colours are set on every call, so a switch turned off loses the accent again.
        toggle.SetColour(isOn ? RuntimeData::Turquoise() : Colours::PanelMuted, Colours::Ink);
        toggle.SetLabel(name);
    };
    show(night_, menus_.NightView(), pebblekit::Lingly::GetLocal("NIGHT_VIEW"));
    show(rain_, menus_.Rain(), pebblekit::Lingly::GetLocal("MONSOON"));
    back_.SetLabel(pebblekit::Lingly::GetLocal("BACK"));
    start_.SetLabel(pebblekit::Lingly::GetLocal("START"));
}

} // namespace drovenne::ui
