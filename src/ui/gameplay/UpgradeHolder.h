#pragma once

#include "data/Enums.h"
#include "data/GameContext.h"
#include "game/actions/ActionOffers.h"
#include "kit/tween/GlideRequests.h"
#include "platform/core/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icon.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "ui/ButtonHandler.h"

#include <memory>

namespace drovenne::ui {

// One upgrade of the selected station: faster connections or more storage.
// It shows the price of the next level and the levels bought, and lights up
// while the game offers it.
class UpgradeHolderButton {
public:
    UpgradeHolderButton(GameContext& context, platform::ui::RectTransform& parent, ConnectedStationUpgradeType type);
    ~UpgradeHolderButton();
    UpgradeHolderButton(const UpgradeHolderButton&) = delete;
    UpgradeHolderButton& operator=(const UpgradeHolderButton&) = delete;

    // Where presses go and offers come from; not owned.
    void SetActions(IGameActions* actions) { actions_ = actions; }
    // Price, level and lit state; the lights fade only on a change unless forced.
    void RefreshButton(bool isForceRefresh);
    // The tutorial's name of the upgrade, in the current language.
    void FillTag();

    ConnectedStationUpgradeType StationUpgradeType() const { return type_; }
    int CurrentPrice() const { return currentPrice_; }
    bool IsInteractable() const { return isInteractable_; }
    platform::ui::Button& Button() { return button_; }
    const platform::ui::RichText& PriceText() const { return upgradePriceValue_; }
    const platform::ui::Text& LevelText() const { return stationUpgradeValueText_; }
    const platform::ui::Image& LitImage() const { return lit_; }
    const platform::ui::Image& TutorialTag() const { return tag_; }
    const platform::ui::Text& TutorialTagText() const { return tagText_; }

    static constexpr float FadeTime = 0.3F;

private:
    void Click();
    void Fade(pebblekit::TweenHandle& tween, platform::ui::Image& image, float alpha);

    GameContext& context_;
    ConnectedStationUpgradeType type_;
    IGameActions* actions_ = nullptr;
    int currentPrice_ = 0;
    bool isInteractable_ = false;
    bool isTutShown_ = false;
    platform::ui::Button button_{"UpgradeButton"};
    platform::ui::Image unlit_{"Unlit"};
    platform::ui::Image lit_{"Lit"};
    platform::ui::Icon glyph_{"Glyph"};
    platform::ui::Image levelBadge_{"LevelBadge"};
    platform::ui::Text stationUpgradeValueText_{"Level"};
    platform::ui::Image pricePill_{"PricePill"};
    platform::ui::RichText upgradePriceValue_{"Price"};
    platform::ui::Image tag_{"TutorialTag"};
    platform::ui::Text tagText_{"TutorialTagText"};
    std::unique_ptr<ButtonHandler> handler_;
    pebblekit::TweenHandle litTween_;
    pebblekit::TweenHandle unlitTween_;
};

// The two upgrade buttons of the selected station.
class UpgradeHolder {
public:
    explicit UpgradeHolder(GameContext& context, platform::ui::RectTransform& parent);

    void SetActions(IGameActions* actions);
    // Both buttons, for the station just selected.
    void Refresh();
    void SetShown(bool isShown) { root_.SetActive(isShown); }
    bool IsShown() const { return root_.IsActiveSelf(); }
    void SetY(float y) { root_.anchoredPosition.y = y; }

    UpgradeHolderButton& ConnectionsButton() { return connectionsButton_; }
    UpgradeHolderButton& StorageButton() { return storageButton_; }

private:
    GameContext& context_;
    platform::ui::RectTransform root_{"UpgradeHolder"};
    UpgradeHolderButton connectionsButton_;
    UpgradeHolderButton storageButton_;
    platform::ScopedSubscriptions subscriptions_;
};

} // namespace drovenne::ui
