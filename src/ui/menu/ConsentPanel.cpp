/*
 * Lays out the consent card and turns presses on its three buttons into menu actions. The
 * constructor sets positions and handlers but no wording, so Refresh has to run before the card is
 * shown and again after a language change or an attempt to open a page. The panel keeps no record
 * of consent itself; accepting is just another submitted press.
 */
#include "ui/menu/ConsentPanel.h"

#include "data/RuntimeData.h"
#include "kit/text/Lingly.h"
#include "ui/UiStyle.h"

namespace drovenne::ui {
namespace {

void Line(platform::ui::Text& text, platform::ui::RectTransform& parent, float y, float height, float size)
{
    text.SetParent(&parent);
    StyleText(text, size);
    text.anchorMin = {0.0F, 1.0F};
    text.anchorMax = {1.0F, 1.0F};
    text.pivot = {0.5F, 1.0F};
    // The anchors span the parent's width, so -100 leaves a margin of 50 on each side: 1000 units
    // of text on the 1100-wide card.
    text.sizeDelta = {-100.0F, height};
    text.anchoredPosition = {0.0F, y};
}

} // namespace

ConsentPanel::ConsentPanel(platform::ui::RectTransform& parent, IMenuActions& menus)
    : menus_(menus),
      terms_(card_, "Terms", Colours::PanelMuted, Colours::Ink),
      privacy_(card_, "Privacy", Colours::PanelMuted, Colours::Ink),
      accept_(card_, "Accept", RuntimeData::Turquoise(), Colours::Ink)
{
    card_.SetParent(&parent);
    card_.sizeDelta = {1100.0F, 760.0F};
    StylePanel(card_, 48.0F);
    Line(title_, card_, -50.0F, 90.0F, 64.0F);
    Line(description_, card_, -160.0F, 250.0F, 36.0F);
    description_.isWrapping = true;
    // The longer languages shrink to fit rather than run over the links.
    description_.isAutoSizing = true;
    description_.fontSizeMax = 36.0F;
    description_.verticalAlignment = platform::ui::VerticalAlignment::Top;
    for (auto* link : {&terms_, &privacy_}) {
        link->Root().AnchorAt({0.5F, 0.0F});
        link->Root().sizeDelta = {440.0F, 96.0F};
        // At 440 wide, the links end at -20 and begin at 20, a gap of 40.
        link->Root().anchoredPosition = {link == &terms_ ? -240.0F : 240.0F, 270.0F};
    }
    accept_.Root().AnchorAt({0.5F, 0.0F});
    accept_.Root().anchoredPosition = {0.0F, 60.0F};
    Line(location_, card_, -420.0F, 60.0F, 26.0F);
    location_.colour = Colours::InkSoft;
    location_.isAutoSizing = true;
    location_.fontSizeMax = 26.0F;
    terms_.OnClick().Subscribe([this] { menus_.Submit(PressMenuButton{MenuButton::Terms}); });
    privacy_.OnClick().Subscribe([this] { menus_.Submit(PressMenuButton{MenuButton::Privacy}); });
    accept_.OnClick().Subscribe([this] { menus_.Submit(PressMenuButton{MenuButton::Accept}); });
}

LabelButton& ConsentPanel::Button(MenuButton button)
{
    // Any value other than Terms or Privacy yields the accept button.
    return button == MenuButton::Terms ? terms_ : button == MenuButton::Privacy ? privacy_ : accept_;
}

void ConsentPanel::Refresh()
{
    title_.text = pebblekit::Lingly::GetLocal("GDPR_TITLE");
    description_.text = pebblekit::Lingly::GetLocal("GDPR_DESC");
    terms_.SetLabel(pebblekit::Lingly::GetLocal("GDPR_TOS"));
    privacy_.SetLabel(pebblekit::Lingly::GetLocal("GDPR_PP"));
    accept_.SetLabel(pebblekit::Lingly::GetLocal("GDPR_ACCEPT"));
    const auto& page = menus_.LastOpenedPage();
    // Cleared again once a later page opens, so an old location does not linger.
    location_.text = page && !page->isOpened ? page->location : "";
}

} // namespace drovenne::ui
