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
constexpr int ButtonCount = BuildPanel::DestinationButtonCount + 2;

GameplayData& Game() { return RuntimeData::CurrentGameplayData(); }

} // namespace

BuildPanel::BuildPanel(platform::ui::RectTransform& parent, pebblekit::IRadio& radio)
    : radio_(radio), panel_(parent, radio, true)
{
    // A build button acts on the press: the new station is dragged onto the
    // map by the same finger.
    for (int i = 0; i < DestinationButtonCount; ++i) {
        auto& button = destinationButtons_[static_cast<std::size_t>(i)];
        button = std::make_unique<BuildButton>(panel_.Panel());
        button->Button().PointerDownEvent.Subscribe([this, i] { DestinationClick(i); });
    }
    hubButton_ = std::make_unique<BuildButton>(panel_.Panel());
    hubButton_->Button().PointerDownEvent.Subscribe([this] { StationAddClick(StationAddButtonType::Hub); });
    coinGeneratorButton_ = std::make_unique<BuildButton>(panel_.Panel());
    coinGeneratorButton_->Button().PointerDownEvent.Subscribe(
        [this] { StationAddClick(StationAddButtonType::CoinGenerator); });

    // Each button takes an equal share of the panel's height.
    std::vector<BuildButton*> all;
    for (auto& button : destinationButtons_) {
        all.push_back(button.get());
    }
    all.push_back(hubButton_.get());
    all.push_back(coinGeneratorButton_.get());
    for (int i = 0; i < ButtonCount; ++i) {
        auto& rt = all[static_cast<std::size_t>(i)]->Button();
        const float top = 1.0F - static_cast<float>(i) / ButtonCount;
        const float bottom = 1.0F - static_cast<float>(i + 1) / ButtonCount;
        rt.anchorMin = {0.0F, bottom};
        rt.anchorMax = {1.0F, top};
        rt.pivot = {0.5F, 0.5F};
        rt.anchoredPosition = {0.0F, 0.0F};
        rt.sizeDelta = {-2.0F * Padding, -Padding};
    }
    Layout(1080.0F);

    subscriptions_.Add(GameplayData::CurrentCoinsChangeEvent, [this] { RefreshEnabled(); });
    subscriptions_.Add(GameplayData::CurrentDestinationsChangeEvent, [this](DestinationPackageType) {
        RefreshPrices();
        RefreshEnabled();
    });
    subscriptions_.Add(GameplayData::CurrentDcChangeEvent, [this] {
        RefreshPrices();
        RefreshEnabled();
    });
    subscriptions_.Add(GameplayData::CurrentCoinGeneratorChangeEvent, [this] {
        RefreshPrices();
        RefreshEnabled();
    });
    subscriptions_.Add(pebblekit::Lingly::LinglyLanguageChangeEvent, [this] {
        if (RuntimeData::HasCurrentGameplayData()) {
            Fill();
        }
    });
}

BuildPanel::~BuildPanel() = default;

void BuildPanel::Layout(float canvasHeight)
{
    // Room is left for the upper bar and the time-scale buttons.
    const float height = std::clamp(canvasHeight - 260.0F, 360.0F, MaxPanelHeight);
    panel_.SetSize({PanelWidth, height});
}

void BuildPanel::Fill()
{
    const auto& level = RuntimeData::LevelData().GetLevelConfig(Game().CURRENT_LEVEL_ID());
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
        const std::string name =
            config != nullptr ? pebblekit::Lingly::GetLocal(config->destinationUIName) : EnumNameString(kind);
        button.SetLook(DestinationGlyph(kind), DestinationColour(kind), name);
    }
    hubButton_->SetLook(Glyphs::Sitemap, HubColour, pebblekit::Lingly::GetLocal(pebblekit::LinglyKeys::HUB));
    const CoinGeneratorType generator = level.CoinGeneratorType();
    coinGeneratorButton_->SetLook(CoinGeneratorGlyph(generator), CoinGeneratorColour,
        pebblekit::Lingly::GetLocal(generator == CoinGeneratorType::PineTree ? pebblekit::LinglyKeys::PINE_TREE_CG
                                                                             : pebblekit::LinglyKeys::GEO_PARK_CG));
    RefreshPrices();
    RefreshEnabled(true);
}

void BuildPanel::RefreshPrices()
{
    if (!RuntimeData::HasCurrentGameplayData()) {
        return;
    }
    for (std::size_t i = 0; i < kinds_.size() && i < destinationButtons_.size(); ++i) {
        destinationButtons_[i]->SetPrice(RuntimeData::GetDestinationPrice(kinds_[i]));
    }
    hubButton_->SetPrice(RuntimeData::GetDCPrice(Game().CURRENT_DC()));
    coinGeneratorButton_->SetPrice(RuntimeData::GetCoinGeneratorsPrice(Game().CURRENT_COIN_GENERATORS()));
}

bool BuildPanel::IsAllowed(std::optional<DestinationPackageType> kind) const
{
    if (!tutorialKind_ || !RuntimeData::IsTutorial()) {
        return true;
    }
    return kind == tutorialKind_;
}

void BuildPanel::RefreshEnabled(bool isImmediate)
{
    if (!RuntimeData::HasCurrentGameplayData()) {
        return;
    }
    const int coins = Game().CURRENT_COINS();
    for (std::size_t i = 0; i < kinds_.size() && i < destinationButtons_.size(); ++i) {
        BuildButton& button = *destinationButtons_[i];
        button.SetEnabled(coins >= button.Price() && IsAllowed(kinds_[i]), isImmediate);
    }
    hubButton_->SetEnabled(coins >= hubButton_->Price() && IsAllowed(std::nullopt), isImmediate);
    coinGeneratorButton_->SetEnabled(coins >= coinGeneratorButton_->Price() && IsAllowed(std::nullopt), isImmediate);
}

bool BuildPanel::CanPress(BuildButton& button) const
{
    return button.IsEnabled() && panel_.IsInteractable() && RuntimeData::IsGameOn();
}

void BuildPanel::DestinationClick(int index)
{
    BuildButton& button = *destinationButtons_[static_cast<std::size_t>(index)];
    if (!CanPress(button) || index >= static_cast<int>(kinds_.size())) {
        return;
    }
    panel_.SetPanelState(HUDPanelState::Hidden);
    DestinationButtonClickEvent.Raise(kinds_[static_cast<std::size_t>(index)]);
    radio_.PlayEffect(pebblekit::EffectsTypes::UIButtonClick);
}

void BuildPanel::StationAddClick(StationAddButtonType kind)
{
    BuildButton& button = kind == StationAddButtonType::Hub ? *hubButton_ : *coinGeneratorButton_;
    if (!CanPress(button)) {
        return;
    }
    panel_.SetPanelState(HUDPanelState::Hidden);
    StationAddButtonClickEvent.Raise(kind);
    radio_.PlayEffect(pebblekit::EffectsTypes::UIButtonClick);
}

} // namespace drovenne::ui
