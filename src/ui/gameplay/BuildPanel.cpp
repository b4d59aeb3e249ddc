/*
 * Makes a column of build buttons, fills them from the running level and the game's offers, and
 * turns a press into a submitted action. The constructor makes the buttons and hooks up the
 * events. Fill then picks kinds, names and colours and ends in Refresh, which asks actions_ for
 * prices and enabled states. Until SetActions has run and a game exists, Refresh does nothing;
 * without actions_ a press is dropped as well. kinds_ ties a destination button's index to what it
 * builds.
 */
#include "ui/gameplay/BuildPanel.h"

#include "data/GameplayData.h"
#include "data/RuntimeData.h"
#include "kit/text/Lingly.h"
#include "ui/UiStyle.h"
#include "ui/gameplay/KindIcons.h"

#include <algorithm>

namespace drovenne::ui {
namespace {

constexpr float PanelWidth = 270.0F;
constexpr float MaxPanelHeight = 820.0F;
constexpr float Padding = 14.0F;
// Four destination buttons plus the hub and the coin generator make six. The list built in the
// constructor must hold exactly this many, as the layout loop indexes it up to this count.
constexpr int ButtonCount = BuildPanel::DestinationButtonCount + 2;

} // namespace

BuildPanel::BuildPanel(GameContext& context, platform::ui::RectTransform& parent, pebblekit::IRadio& radio)
    : context_(context), radio_(radio), panel_(context, parent, radio, true)
{
    // A build button acts on the press: the new station is dragged onto the
    // map by the same finger.
    for (int i = 0; i < DestinationButtonCount; ++i) {
        auto& button = destinationButtons_[static_cast<std::size_t>(i)];
        button = std::make_unique<BuildButton>(context_, panel_.Panel());
        // The subscription keeps only the index. The kind is looked up at press time, so a new
        // Fill needs no new subscription.
        button->Button().PointerDownEvent.Subscribe([this, i] { DestinationClick(i); });
    }
    hubButton_ = std::make_unique<BuildButton>(context_, panel_.Panel());
    hubButton_->Button().PointerDownEvent.Subscribe([this] { Press(*hubButton_, {BuildKind::Hub}); });
    coinGeneratorButton_ = std::make_unique<BuildButton>(context_, panel_.Panel());
    coinGeneratorButton_->Button().PointerDownEvent.Subscribe(
        [this] { Press(*coinGeneratorButton_, {BuildKind::CoinGenerator}); });

    // Each button takes an equal share of the panel's height.
    std::vector<BuildButton*> all;
    // The order of this list is the order on screen, from top to bottom.
    for (auto& button : destinationButtons_) {
        all.push_back(button.get());
    }
    all.push_back(hubButton_.get());
    all.push_back(coinGeneratorButton_.get());
    for (int i = 0; i < ButtonCount; ++i) {
        auto& rt = all[static_cast<std::size_t>(i)]->Button();
        // Anchors count from the bottom, so the first button gets the highest band: with six
        // buttons, i = 0 spans 5/6 to 1 and i = 5 spans 0 to 1/6.
        const float top = 1.0F - static_cast<float>(i) / ButtonCount;
        const float bottom = 1.0F - static_cast<float>(i + 1) / ButtonCount;
        rt.anchorMin = {0.0F, bottom};
        rt.anchorMax = {1.0F, top};
        rt.pivot = {0.5F, 0.5F};
        rt.anchoredPosition = {0.0F, 0.0F};
        // On stretched anchors a negative size shrinks the button inside its band: 28 off the
        // width and 14 off the height, which leaves 14 between neighbours.
        rt.sizeDelta = {-2.0F * Padding, -Padding};
    }
    Layout(1080.0F);

    subscriptions_.Add(context_.Events().CurrentCoinsChangeEvent, [this] { Refresh(); });
    subscriptions_.Add(context_.Events().CurrentDestinationsChangeEvent, [this](DestinationPackageType) { Refresh(); });
    subscriptions_.Add(context_.Events().CurrentDcChangeEvent, [this] { Refresh(); });
    subscriptions_.Add(context_.Events().CurrentCoinGeneratorChangeEvent, [this] { Refresh(); });
    // Names are looked up only in Fill, so a language change needs the whole fill. Fill itself
    // doesn't check for a running game, hence the test here.
    subscriptions_.Add(pebblekit::Lingly::LinglyLanguageChangeEvent, [this] {
        if (context_.HasCurrentGameplayData()) {
            Fill();
        }
    });
}

BuildPanel::~BuildPanel() = default;

// A canvas 900 high gives a panel of 640. From 1080 up it stays at 820, and from 620 down at 360.
void BuildPanel::Layout(float canvasHeight)
{
    // Room is left for the upper bar and the time-scale buttons.
    const float height = std::clamp(canvasHeight - 260.0F, 360.0F, MaxPanelHeight);
    panel_.SetSize({PanelWidth, height});
}

void BuildPanel::Fill()
{
    const auto& level = RuntimeData::LevelData().GetLevelConfig(context_.CurrentGameplayData().CURRENT_LEVEL_ID());
    kinds_.clear();
    for (const auto& entry : level.DestinationPackageTypeData()) {
        kinds_.push_back(entry.destinationPackageType);
    }
    for (int i = 0; i < DestinationButtonCount; ++i) {
        BuildButton& button = *destinationButtons_[static_cast<std::size_t>(i)];
        const bool isUsed = i < static_cast<int>(kinds_.size());
        button.Button().SetActive(isUsed);
        if (!isUsed) {
            continue;
        }
        const DestinationPackageType kind = kinds_[static_cast<std::size_t>(i)];
        const auto* config = RuntimeData::MapData().GetDestinationPackageConfig(kind);
        // A kind without a config shows its enum name, so the button is never left with the last
        // level's label.
        const std::string name =
            config != nullptr ? pebblekit::Lingly::GetLocal(config->destinationUIName) : EnumNameString(kind);
        button.SetLook(DestinationGlyph(kind), DestinationColour(kind), name);
    }
    hubButton_->SetLook(Glyphs::Sitemap, HubColour, pebblekit::Lingly::GetLocal(pebblekit::LinglyKeys::HUB));
    const CoinGeneratorType generator = level.CoinGeneratorType();
    coinGeneratorButton_->SetLook(CoinGeneratorGlyph(generator), CoinGeneratorColour,
        pebblekit::Lingly::GetLocal(generator == CoinGeneratorType::PineTree ? pebblekit::LinglyKeys::PINE_TREE_CG
                                                                             : pebblekit::LinglyKeys::GEO_PARK_CG));
    // A new level's states appear at once; a fade here would show the last level's state changing.
    Refresh(true);
}

void BuildPanel::Refresh(bool isImmediate)
{
    if (actions_ == nullptr || !context_.HasCurrentGameplayData()) {
        return;
    }
    const auto show = [this, isImmediate](BuildButton& button, BuildChoice choice) {
        const BuildOffer offer = actions_->OfferFor(choice);
        button.SetPrice(offer.price);
        button.SetEnabled(offer.isEnabled, isImmediate);
    };
    // Stops at the shorter of the two lists: with three kinds the fourth button is inactive and
    // gets no offer.
    for (std::size_t i = 0; i < kinds_.size() && i < destinationButtons_.size(); ++i) {
        show(*destinationButtons_[i], {BuildKind::Destination, kinds_[i]});
    }
    show(*hubButton_, {BuildKind::Hub});
    show(*coinGeneratorButton_, {BuildKind::CoinGenerator});
}

// Press relies on the null test here before it uses actions_.
bool BuildPanel::CanPress(BuildButton& button) const
{
    return actions_ != nullptr && button.IsEnabled() && panel_.IsInteractable();
}

void BuildPanel::DestinationClick(int index)
{
    if (index < static_cast<int>(kinds_.size())) {
        Press(*destinationButtons_[static_cast<std::size_t>(index)],
            {BuildKind::Destination, kinds_[static_cast<std::size_t>(index)]});
    }
}

// The game has the last word: an enabled button can still be refused, and then no sound plays.
void BuildPanel::Press(BuildButton& button, BuildChoice choice)
{
    if (!CanPress(button) || actions_->Submit(PressBuildButton{choice, std::nullopt}) != Refusal::Allowed) {
        return;
    }
    radio_.PlayEffect(pebblekit::EffectsTypes::UIButtonClick);
}

} // namespace drovenne::ui
