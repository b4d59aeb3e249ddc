/*
 * Draws the pair of upgrade buttons and keeps them in step with what the game offers. Both ask one
 * shared actions object for an offer, write its price and level, and cross-fade between a lit and
 * an unlit image when its enabled state flips; a press goes back through the same object as an
 * Upgrade. Coin changes reach the buttons only while the holder is shown, so Refresh has to follow
 * SetActions, a new selection or a spell of being hidden.
 */
#include "ui/gameplay/UpgradeHolder.h"

#include "data/GameplayData.h"
#include "data/RuntimeData.h"
#include "kit/text/Lingly.h"
#include "kit/tween/StopTween.h"
#include "ui/UiStyle.h"

namespace drovenne::ui {
namespace {

constexpr float ButtonSize = 92.0F;
// Distance of each button's centre from the holder's: the centres lie 340 apart, which leaves 40
// units between the two 300-wide tags.
constexpr float ButtonSpacing = 170.0F;

} // namespace

UpgradeHolderButton::UpgradeHolderButton(
    GameContext& context, platform::ui::RectTransform& parent, ConnectedStationUpgradeType type)
    : context_(context), type_(type)
{
    const bool isConnection = type == ConnectedStationUpgradeType::Connection;
    button_.SetParent(&parent);
    button_.AnchorAt({0.5F, 0.5F});
    button_.sizeDelta = glm::vec2(ButtonSize);
    button_.anchoredPosition = {isConnection ? -ButtonSpacing : ButtonSpacing, 0.0F};
    button_.colour = glm::vec4(0.0F); // the lit and unlit images show it
    button_.cornerRadius = ButtonSize * 0.5F;

    for (platform::ui::Image* image : {&unlit_, &lit_}) {
        image->SetParent(&button_);
        image->Stretch();
        image->cornerRadius = ButtonSize * 0.5F;
    }
    unlit_.colour = Colours::PanelMuted;
    unlit_.hasShadow = true;
    lit_.colour = RuntimeData::Turquoise();
    // Starts transparent to agree with isInteractable_ being false, so a first unforced refresh
    // with a disabled offer can return early and still look right.
    lit_.colour.a = 0.0F;
    glyph_.SetParent(&button_);
    StyleIcon(glyph_, isConnection ? Glyphs::Bolt : Glyphs::Archive, Colours::Ink, 40.0F);

    levelBadge_.SetParent(&button_);
    levelBadge_.AnchorAt({1.0F, 1.0F});
    levelBadge_.pivot = {0.5F, 0.5F};
    levelBadge_.anchoredPosition = {-8.0F, -8.0F};
    levelBadge_.sizeDelta = glm::vec2(40.0F);
    levelBadge_.cornerRadius = 20.0F;
    levelBadge_.colour = Colours::Ink;
    stationUpgradeValueText_.SetParent(&levelBadge_);
    StyleText(stationUpgradeValueText_, 26.0F, Colours::White);

    pricePill_.SetParent(&button_);
    pricePill_.AnchorAt({0.5F, 0.0F});
    pricePill_.pivot = {0.5F, 1.0F};
    pricePill_.anchoredPosition = {0.0F, -8.0F};
    pricePill_.sizeDelta = {130.0F, 44.0F};
    StylePanel(pricePill_, 22.0F);
    pricePill_.isRaycastTarget = false;
    upgradePriceValue_.SetParent(&pricePill_);
    StyleText(upgradePriceValue_, 26.0F);

    tag_.SetParent(&button_);
    tag_.AnchorAt({0.5F, 1.0F});
    tag_.pivot = {0.5F, 0.0F};
    tag_.anchoredPosition = {0.0F, 14.0F};
    // Wide enough for the longest name of an upgrade, clear of the
    // pill's round ends; the two tags still leave a gap between them.
    tag_.sizeDelta = {300.0F, 48.0F};
    StylePanel(tag_, 24.0F);
    tag_.colour = Colours::Ink;
    tag_.isRaycastTarget = false;
    tagText_.SetParent(&tag_);
    StyleText(tagText_, 26.0F, Colours::White);
    tagText_.sizeDelta = {-28.0F, 0.0F};
    tag_.SetActive(false);

    handler_ = std::make_unique<ButtonHandler>(context_, button_, ButtonPressAnimationType::Scale);
    button_.OnClick.Subscribe([this] { Click(); });
}

UpgradeHolderButton::~UpgradeHolderButton()
{
    // A running fade's completion callback refers to one of these handle members, so both fades
    // have to end before the members go.
    StopTween(litTween_);
    StopTween(unlitTween_);
}

void UpgradeHolderButton::Fade(pebblekit::TweenHandle& tween, platform::ui::Image& image, float alpha)
{
    // An offer can flip back within the fade time; stopping the earlier fade keeps two of them
    // from pulling the same alpha in opposite directions.
    StopTween(tween);
    // The callback captures the handle by reference, so callers must pass one that outlives the
    // fade, as the two members do.
    tween = pebblekit::GlideColorAlpha(
        context_.Tweens(), image, alpha, FadeTime, pebblekit::EaseType::EaseInOut, 0.0F, [&tween] { tween.reset(); });
}

void UpgradeHolderButton::RefreshButton(bool isForceRefresh)
{
    if (actions_ == nullptr || !context_.HasCurrentGameplayData()) {
        return;
    }
    // Price and level are written before the early return below because they can change while the
    // enabled state does not, as when a level is bought and the next is still affordable.
    const UpgradeOffer offer = actions_->OfferFor(type_);
    currentPrice_ = offer.price;
    upgradePriceValue_.text = CoinText(currentPrice_);
    stationUpgradeValueText_.text = std::to_string(offer.level);

    const bool isEnabled = offer.isEnabled;
    if (isEnabled == isInteractable_ && !isForceRefresh) {
        return;
    }
    isInteractable_ = isEnabled;
    button_.isInteractable = isEnabled;
    Fade(litTween_, lit_, isEnabled ? 1.0F : 0.0F);
    Fade(unlitTween_, unlit_, isEnabled ? 0.0F : 1.0F);
    glyph_.colour = isEnabled ? Colours::White : Colours::InkSoft;

    // The tutorial names each upgrade the first time it can be bought.
    const bool isTagShown = context_.IsTutorial() && isEnabled && !isTutShown_;
    if (isTagShown) {
        isTutShown_ = true;
        FillTag();
    }
    tag_.SetActive(isTagShown);
}

void UpgradeHolderButton::FillTag()
{
    tagText_.text = pebblekit::Lingly::GetLocal(type_ == ConnectedStationUpgradeType::Connection
            ? pebblekit::LinglyKeys::CONNECTION_UPGRADE
            : pebblekit::LinglyKeys::STORAGE_UPGRADE);
}

void UpgradeHolderButton::Click()
{
    // Checks the state of the last refresh, not a new offer.
    if (isInteractable_ && actions_ != nullptr) {
        actions_->Submit(Upgrade{type_});
    }
}

// The buttons take root_ as their parent, so root_ has to stay declared before them in the class.
UpgradeHolder::UpgradeHolder(GameContext& context, platform::ui::RectTransform& parent)
    : context_(context),
      connectionsButton_(context, root_, ConnectedStationUpgradeType::Connection),
      storageButton_(context, root_, ConnectedStationUpgradeType::Storage)
{
    root_.SetParent(&parent);
    root_.AnchorAt({0.5F, 0.5F});
    root_.sizeDelta = glm::vec2(0.0F);
    subscriptions_.Add(context_.Events().CurrentCoinsChangeEvent, [this] {
        if (IsShown()) {
            connectionsButton_.RefreshButton(false);
            storageButton_.RefreshButton(false);
        }
    });
    // The settings open over a paused game, so a tag may be up.
    subscriptions_.Add(pebblekit::Lingly::LinglyLanguageChangeEvent, [this] {
        connectionsButton_.FillTag();
        storageButton_.FillTag();
    });
}

void UpgradeHolder::SetActions(IGameActions* actions)
{
    connectionsButton_.SetActions(actions);
    storageButton_.SetActions(actions);
}

void UpgradeHolder::Refresh()
{
    // Forced, because another station may have the same enabled state, and an unforced call would
    // then leave the previous station's tutorial tag up.
    connectionsButton_.RefreshButton(true);
    storageButton_.RefreshButton(true);
}

} // namespace drovenne::ui
