/*
 * Checks the gameplay interface by running a real controller and a real GameplayUI against
 * recording fakes of the map, sound and the other collaborators. A test starts a game, raises map
 * events or clicks buttons where they are drawn, runs whole frames so that slides and fades move
 * on, and then reads the widgets, the game data or the journal of calls that reached the fakes.
 * The rule tables in RuntimeData are global: the fixture fills them when made and resets them when
 * it goes, so prices and levels are read while a fixture lives. Waits are set just short of or
 * just past an animation's length, so changing a duration in the interface can break tests that
 * look unrelated.
 */
#include "GameplayUIFixture.h"

#include "map/stations/CoinGenerator.h"
#include "map/stations/DistributionCentre.h"
#include "map/stations/Warehouse.h"
#include "platform/core/Log.h"
#include "ui/UiStyle.h"
#include "ui/gameplay/KeyboardShortcuts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace drovenne::testing {
namespace {

using ConfirmButtonState = ui::StationButtons::ConfirmButtonState;

// Reads the leading number of a label. std::stoi stops at the first character that is not a digit
// and throws when there is no number at the front, so it suits the plain coin counter but not
// price labels, which begin with a sprite tag.
int Shown(const platform::ui::Text& text) { return std::stoi(text.text); }

// Paris with a given number of pre-placed hubs.
void SetHubCount(int hubs)
{
    // Init takes all four tables together, so the changed levels go back in beside the other three
    // as they stand.
    LevelData levels = RuntimeData::LevelData();
    // assign replaces the whole list, so the count is exact whatever Paris had before, and 0
    // leaves it empty. The entries are all equal, because only their number matters to the delay.
    levels.levelConfigs[static_cast<std::size_t>(LevelId::Paris)]->dcLevelData.assign(
        static_cast<std::size_t>(hubs), DcLevelData{{14, 0}, 10});
    RuntimeData::Init(RuntimeData::GameParameters(), RuntimeData::MapData(), levels, RuntimeData::ObjectivesData());
}

// Looks at the bar 0.05 s before and 0.05 s after the moment it should start. With one hub that
// moment is 0.5 + 0.5 = 1.0 s, so the checks fall at 0.95 s and 1.05 s, and a last one at 1.55 s
// finds the slide finished.
TEST(GameplayUI, TheBarComesInHalfASecondPerPreplacedHubAfterAHalfSecond)
{
    for (const auto& [hubs, delay] : {std::pair{0, 0.5F}, std::pair{1, 1.0F}, std::pair{2, 1.5F}}) {
        GameContext context;
        GameplayUIFixture f{context};
        // Has to stand between the fixture, whose constructor fills RuntimeData, and StartGame,
        // which starts the delay under test.
        SetHubCount(hubs);
        f.controller.StartGame(LevelId::Paris, false);
        f.Run(delay - 0.05F);
        EXPECT_EQ(f.ui.Hud().UpperBar().anchoredPosition.y, ui::HUD::HiddenY) << hubs;
        EXPECT_EQ(f.ui.DestinationPanelState(), HUDPanelState::Hidden) << hubs;
        // The panel state changes as soon as the slide starts, while input stays shut until the
        // slide is over. That is why Close and not interactable hold together here.
        f.Run(0.1F);
        EXPECT_EQ(f.ui.DestinationPanelState(), HUDPanelState::Close) << hubs;
        EXPECT_FALSE(f.ui.IsInteractable()) << hubs;
        f.Run(0.5F);
        EXPECT_EQ(f.ui.Hud().UpperBar().anchoredPosition.y, 0.0F) << hubs;
        EXPECT_TRUE(f.ui.IsInteractable()) << hubs;
        EXPECT_TRUE(f.ui.TimeScaleButtons().IsShown()) << hubs;
    }
}

TEST(GameplayUI, TheTutorialShowsOnlyTheCoinsAndNoPauseButton)
{
    GameContext context;
    GameplayUIFixture f{context};
    f.controller.StartGame(LevelId::Paris, true);
    // The same wait that StartShown works out for one pre-placed hub: 0.5 * 2 + 0.6 = 1.6 s.
    f.Run(1.6F);
    EXPECT_FALSE(f.ui.Hud().PauseButton().IsActiveSelf());
    EXPECT_FALSE(f.ui.TimeScaleButtons().Holder().IsActiveSelf());
    // For the tutorial the coin bar is taken out of the upper bar and becomes its sibling, so it
    // can be seen while the bar itself stays away.
    EXPECT_EQ(f.ui.Hud().CoinBar().Parent(), f.ui.Hud().UpperBar().Parent());
    EXPECT_EQ(f.ui.Hud().CoinBar().anchoredPosition, ui::HUD::CoinsAlonePosition);
    f.ui.TutorialComplete();
    f.Run(0.4F);
    EXPECT_TRUE(f.ui.Hud().PauseButton().IsActiveSelf());
    EXPECT_TRUE(f.ui.TimeScaleButtons().IsShown());
    // The bar takes the coins back when it is next shown.
    f.ui.ShowUpperPanel();
    EXPECT_EQ(f.ui.Hud().CoinBar().Parent(), &f.ui.Hud().UpperBar());
}

TEST(GameplayUI, CountersFollowTheGameAndTheCoinsCountUpFromWhatIsShown)
{
    GameContext context;
    GameplayUIFixture f{context};
    f.StartShown();
    const ui::HUD& hud = f.ui.Hud();
    EXPECT_EQ(hud.CoinsText().text, "4000");
    EXPECT_EQ(hud.DayText().text, "Day 1");
    EXPECT_EQ(hud.LostText().text, "0/10");
    EXPECT_EQ(hud.DeliveredText().text, "0");

    f.Game().SetCURRENT_COINS(5000);
    EXPECT_EQ(hud.CoinsText().text, "4000"); // counting starts from the number on screen
    // Stops partway through the count, so the number must lie strictly between the old and the new
    // amount.
    f.Run(0.15F);
    const int midway = Shown(hud.CoinsText());
    EXPECT_GT(midway, 4000);
    EXPECT_LT(midway, 5000);
    // A change while counting restarts from the number on screen, not from 5000.
    f.Game().SetCURRENT_COINS(6000);
    // No frame has run since the second change, so the label must still show exactly what it
    // showed before it.
    EXPECT_EQ(Shown(hud.CoinsText()), midway);
    f.Run(0.35F);
    EXPECT_EQ(hud.CoinsText().text, "6000");

    // Losses read against the level's limit; the counter pulses once per change
    // and a change mid-pulse does not restart it.
    ConnectedStations warehouse(context, ConnectedStationType::Warehouse);
    // The fake map raises the event and the real controller does the counting. The label follows
    // at once, without a frame.
    f.map.PackageLostEvent.Raise(warehouse);
    EXPECT_EQ(hud.LostText().text, "1/10");
    f.Run(0.15F);
    const platform::SceneObject& lostPill = *hud.LostText().Parent();
    const float growing = lostPill.localScale.x;
    EXPECT_GT(growing, 1.0F);
    f.map.PackageLostEvent.Raise(warehouse);
    f.Run(0.1F);
    // The first pulse is now 0.25 s old. One begun again from scale 1 would be only 0.1 s old and
    // smaller than the first was at 0.15 s, so a greater scale shows that the first one ran on.
    EXPECT_GT(lostPill.localScale.x, growing);
    f.Run(0.4F);
    EXPECT_FLOAT_EQ(lostPill.localScale.x, 1.0F);
    // Skipping the second pulse must not skip the second loss in the count.
    EXPECT_EQ(hud.LostText().text, "2/10");

    f.Game().SetPACKAGES_DELIVERED(12);
    EXPECT_EQ(hud.DeliveredText().text, "12");
    // Steps of 0.25 s make this 120 frames in place of 1800. Run also updates the controller in
    // each frame, and that is what moves the day on.
    f.Run(30.0F, 0.25F);
    EXPECT_EQ(hud.DayText().text, "Day 2");
}

TEST(GameplayUI, TheSunCrossesTheDialOverTheDay)
{
    GameContext context;
    GameplayUIFixture f{context};
    f.StartShown();
    // Gets the turn about z back from the quaternion, whose z and w are the sine and cosine of
    // half the angle. For 42 degrees they are sin 21 and cos 21, and doubling the arc tangent
    // gives 42 again. This holds only while the arm turns about z alone.
    const auto turn = [&f] {
        const glm::quat q = f.ui.Hud().SunArm().localRotation;
        return glm::degrees(2.0F * std::atan2(q.z, q.w));
    };
    // The time is set by hand and only the interface is updated, because Run would also drive the
    // controller's day clock. The angle falls evenly from 42 to -42 degrees: 42 - 84 * 0.5 = 0 at
    // midday.
    f.Game().EFFECTIVE_DAY_TIME = 0.0F;
    f.ui.Update();
    EXPECT_NEAR(turn(), 42.0F, 1e-3F);
    f.Game().EFFECTIVE_DAY_TIME = 0.5F;
    f.ui.Update();
    EXPECT_NEAR(turn(), 0.0F, 1e-3F);
    f.Game().EFFECTIVE_DAY_TIME = 1.0F;
    f.ui.Update();
    EXPECT_NEAR(turn(), -42.0F, 1e-3F);
}

TEST(GameplayUI, TheDialShowsTheWeather)
{
    struct Case {
        std::vector<EnvironmentTypes> types;
        const char* body;
        bool isCloud;
    };
    // Day or night picks the body and rain adds the cloud, each without regard to the other, so
    // the four pairs cover both choices.
    for (const Case& c : {Case{{EnvironmentTypes::Day}, ui::Glyphs::Sun, false},
             Case{{EnvironmentTypes::Day, EnvironmentTypes::Rain}, ui::Glyphs::Sun, true},
             Case{{EnvironmentTypes::Night}, ui::Glyphs::Moon, false},
             Case{{EnvironmentTypes::Night, EnvironmentTypes::Rain}, ui::Glyphs::Moon, true}}) {
        GameContext context;
        GameplayUIFixture f{context};
        f.StartShown();
        // Written straight into the game data and followed by an interface update alone, so that
        // no controller frame comes between the setting and the check.
        f.Game().CURRENT_ENV_TYPES = c.types;
        f.ui.Update();
        const ui::HUD& hud = f.ui.Hud();
        EXPECT_EQ(hud.DialBody().glyph, c.body);
        EXPECT_EQ(hud.DialCloud().IsActiveSelf(), c.isCloud);
        // The night sky is dark behind the moon; by day the sky is light.
        const bool isNight = c.body == ui::Glyphs::Moon;
        EXPECT_EQ(hud.Dial().colour.b < 0.5F, isNight);
    }
}

// Follows one house button through its price, the loss and return of enough coins, and a bought
// house. Prices are read from the same rules the game uses, so a change to the price tables does
// not break the test.
TEST(GameplayUI, BuildButtonsShowPricesAndEnableWithTheCoins)
{
    GameContext context;
    GameplayUIFixture f{context};
    f.StartShown();
    ui::BuildPanel& panel = f.ui.BuildPanel();
    // Kinds holds the destinations only. The hub and the coin generator have buttons of their own
    // beside them.
    ASSERT_EQ(panel.Kinds().size(), 4U);
    EXPECT_EQ(panel.Kinds()[0], DestinationPackageType::House1);
    const int housePrice = f.context.GetDestinationPrice(DestinationPackageType::House1);
    const int hubPrice = RuntimeData::GetDCPrice(f.Game().CURRENT_DC());
    // The label keeps its sprite tag as text here. The tag is dealt with in drawing, where the
    // last test checks that no markup reaches the renderer.
    EXPECT_EQ(panel.DestinationButton(0).PriceText().text, "<sprite=0>" + std::to_string(housePrice));
    EXPECT_EQ(panel.HubButton().Price(), hubPrice);
    EXPECT_EQ(panel.CoinGeneratorButton().Price(), RuntimeData::GetCoinGeneratorsPrice(0));
    EXPECT_EQ(panel.HubButton().NameText().text, "Hub");
    EXPECT_EQ(panel.CoinGeneratorButton().NameText().text, "Pine trees");

    // Coins below a price disable its button, which fades to half over 0.5 s.
    f.Game().SetCURRENT_COINS(housePrice - 1);
    EXPECT_FALSE(panel.DestinationButton(0).IsEnabled());
    // The hub's price comes from another table than the house's. The check therefore binds only
    // when the hub costs more than the housePrice - 1 coins in hand; if they still cover it, an
    // enabled button passes.
    EXPECT_FALSE(panel.HubButton().IsEnabled() && hubPrice > housePrice - 1);
    f.Run(0.25F);
    const float fading = panel.DestinationButton(0).Button().colour.a;
    EXPECT_GT(fading, 0.5F);
    EXPECT_LT(fading, 1.0F);
    f.Run(0.3F);
    EXPECT_FLOAT_EQ(panel.DestinationButton(0).Button().colour.a, 0.5F);
    // Coins equal to the price are enough, so the comparison behind the button must include
    // equality.
    f.Game().SetCURRENT_COINS(housePrice);
    EXPECT_TRUE(panel.DestinationButton(0).IsEnabled());
    f.Run(0.6F);
    EXPECT_FLOAT_EQ(panel.DestinationButton(0).Button().colour.a, 1.0F);

    // A bought house raises its own price only.
    const std::string factoryPrice = panel.DestinationButton(1).PriceText().text;
    // Adds to the count of houses directly, without a placement on the map. The button must pick
    // up the new price at once, with no frame run in between.
    f.Game().AddDestination(DestinationPackageType::House1);
    EXPECT_EQ(panel.DestinationButton(0).Price(), f.context.GetDestinationPrice(DestinationPackageType::House1));
    EXPECT_GT(panel.DestinationButton(0).Price(), housePrice);
    EXPECT_EQ(panel.DestinationButton(1).PriceText().text, factoryPrice);
}

// Presses build buttons with the panel closed, open, open while the game is off, and hidden, and
// listens to the controller's applied actions to see which presses got through.
TEST(GameplayUI, BuildButtonsWorkOnlyOnAnOpenPanelOfARunningGame)
{
    GameContext context;
    GameplayUIFixture f{context};
    f.StartShown();
    std::vector<GameAction> pressed;
    f.controller.Actions().AppliedEvent.Subscribe([&](const GameAction& action) { pressed.push_back(action); });
    // True only when exactly one action was applied and it is the press of this choice. A doubled
    // press or a stray action fails it too, which is why the list is cleared before the hub is
    // tried.
    const auto isPressOf = [&pressed](BuildChoice choice) {
        const auto* press = pressed.size() == 1 ? std::get_if<PressBuildButton>(&pressed[0]) : nullptr;
        return press != nullptr && press->choice == choice;
    };
    // Subscribed after the bar has come in, so the first entry is the change made by the arrow and
    // not one from the start of the game.
    std::vector<HUDPanelState> states;
    f.ui.DestinationPanelStateChangeEvent.Subscribe([&](HUDPanelState s) { states.push_back(s); });
    ui::BuildPanel& panel = f.ui.BuildPanel();

    // Closed: the buttons are off screen and the panel is not interactable.
    panel.DestinationButton(0).Button().OnClick.Raise();
    // Raising OnClick by hand skips the hit test on the off-screen button, so it is the panel's
    // own refusal that is checked and not just a missed click.
    EXPECT_TRUE(pressed.empty());

    f.Click(panel.Panel().ArrowButton());
    EXPECT_EQ(states, std::vector{HUDPanelState::Open});
    f.Run(0.35F);
    EXPECT_TRUE(panel.Panel().IsInteractable());
    // Fully open, the panel stands out by exactly its own width.
    EXPECT_FLOAT_EQ(panel.Panel().Panel().anchoredPosition.x, panel.Panel().Panel().sizeDelta.x);

    // The panel stays open and the click lands on the button, so the game being off is the only
    // thing left to stop it.
    f.context.SetIsGameOn(false);
    f.Click(panel.DestinationButton(1).Button());
    EXPECT_TRUE(pressed.empty());
    f.context.SetIsGameOn(true);

    f.Click(panel.DestinationButton(1).Button());
    EXPECT_TRUE(isPressOf({BuildKind::Destination, DestinationPackageType::Factory}));
    // A build press puts the whole panel away, and it does not come back until something sets its
    // state.
    EXPECT_EQ(f.ui.DestinationPanelState(), HUDPanelState::Hidden);

    // Hidden, the arrow does nothing.
    f.Run(0.35F);
    f.Click(panel.Panel().ArrowButton());
    // The click may miss an arrow that has slid off screen, so the event is raised directly as
    // well. Neither may bring the panel out.
    panel.Panel().ArrowButton().OnClick.Raise();
    EXPECT_EQ(f.ui.DestinationPanelState(), HUDPanelState::Hidden);

    f.ui.SetDestinationPanelState(HUDPanelState::Open);
    f.Run(0.35F);
    pressed.clear();
    f.Click(panel.HubButton().Button());
    EXPECT_TRUE(isPressOf({BuildKind::Hub}));
}

// Limits the tutorial to one kind, checks that the limit outlives a change of coins, then lifts
// it.
TEST(GameplayUI, TheTutorialLetsOnlyItsKindBeBuilt)
{
    GameContext context;
    GameplayUIFixture f{context};
    f.controller.StartGame(LevelId::Paris, true);
    // The cast holds because the fixture gives the controller MakeStandInTutorial, and the game
    // must have been started with the tutorial on before there is a controller to fetch.
    auto& tutorial = static_cast<StandInTutorial&>(*f.controller.TutorialController());
    tutorial.onlyKind = DestinationPackageType::Factory;
    // onlyKind is a plain field and tells nobody when it changes, so the panel has to be asked to
    // look again.
    f.ui.RefreshDestinationPanelForTutorial();
    ui::BuildPanel& panel = f.ui.BuildPanel();
    EXPECT_FALSE(panel.DestinationButton(0).IsEnabled());
    EXPECT_TRUE(panel.DestinationButton(1).IsEnabled());
    EXPECT_FALSE(panel.HubButton().IsEnabled());
    // A change of coins makes the buttons judge themselves again, and having the money must not
    // override the tutorial's limit.
    f.Game().SetCURRENT_COINS(f.Game().CURRENT_COINS() + 1);
    EXPECT_FALSE(panel.DestinationButton(0).IsEnabled());
    tutorial.onlyKind.reset();
    f.ui.RefreshDestinationPanelForTutorial();
    EXPECT_TRUE(panel.DestinationButton(0).IsEnabled());
}

// One row of the table below. kind is the index into the test's stations array, so the two orders
// must agree; the three flags go to ShowButtons as they are, and what names the row when a check
// fails.
struct ConfirmCase {
    const char* what;
    int kind; // 0 destination, 1 hub, 2 warehouse, 3 coin generator
    bool isValid;
    bool isShowUpgrades;
    bool isShowCost;
    ConfirmButtonState state;
};

TEST(GameplayUI, ConfirmButtonsTakeTheirStateFromTheStationAndTheMove)
{
    // Shown upgrades give the one big Yes even on an invalid place, as the warehouse row has it.
    // Otherwise a shown cost means a new station that can be refused with No, and no cost means a
    // moved one that can be reset. The coin generator keeps Yes and No whatever its flags, and
    // validity decides whether Yes is active.
    const ConfirmCase cases[] = {
        {"new destination, valid", 0, true, false, true, ConfirmButtonState::YesActiveWithNo},
        {"new destination, invalid", 0, false, false, true, ConfirmButtonState::YesInactiveWithNo},
        {"selected destination", 0, true, true, false, ConfirmButtonState::BigYes},
        {"moved destination, valid", 0, true, false, false, ConfirmButtonState::YesActiveWithReset},
        {"moved destination, invalid", 0, false, false, false, ConfirmButtonState::YesInactiveWithReset},
        {"new hub, invalid", 1, false, false, true, ConfirmButtonState::YesInactiveWithNo},
        {"selected hub", 1, true, true, false, ConfirmButtonState::BigYes},
        {"warehouse", 2, false, true, false, ConfirmButtonState::BigYes},
        {"coin generator, valid", 3, true, true, false, ConfirmButtonState::YesActiveWithNo},
        {"coin generator, invalid", 3, false, false, true, ConfirmButtonState::YesInactiveWithNo},
    };
    // The context and the stations serve all the rows and are made before the loop, so they
    // outlive each row's fixture, whose interface points at them.
    GameContext context;
    Destination destination(context, DestinationPackageType::House1);
    ConnectedStations hub(context, ConnectedStationType::DC);
    ConnectedStations warehouse(context, ConnectedStationType::Warehouse);
    CoinGenerator generator{context};
    Station* stations[] = {&destination, &hub, &warehouse, &generator};
    for (const ConfirmCase& c : cases) {
        // A new fixture for each row also brings an empty journal, so a count of exactly one
        // confirm below belongs to this row alone.
        GameplayUIFixture f{context};
        f.StartShown();
        Station& station = *stations[c.kind];
        f.ShowButtons(station, c.isValid, c.isShowUpgrades, c.isShowCost);
        ui::StationButtons& buttons = f.ui.StationButtons();
        f.Run(0.5F);
        EXPECT_EQ(buttons.State(), c.state) << c.what;
        const bool isBig = c.state == ConfirmButtonState::BigYes;
        const bool hasReset =
            c.state == ConfirmButtonState::YesActiveWithReset || c.state == ConfirmButtonState::YesInactiveWithReset;
        EXPECT_EQ(buttons.BigYesButton().IsActiveSelf(), isBig) << c.what;
        EXPECT_EQ(buttons.NoButton().IsActiveSelf(), !isBig && !hasReset) << c.what;
        EXPECT_EQ(buttons.ResetButton().IsActiveSelf(), hasReset) << c.what;
        EXPECT_EQ(buttons.CostPill().IsActiveSelf(), c.isShowCost) << c.what;
        // The coin generator has no upgrades to offer, so they stay away even in the row that asks
        // for them.
        EXPECT_EQ(buttons.Upgrades().IsShown(), c.kind != 3 && c.isShowUpgrades) << c.what;
        EXPECT_NEAR(buttons.Root().localScale.x, 1.0F, 0.01F) << c.what;

        // Yes goes through the controller to the map only when it can be pressed.
        f.Click(isBig ? buttons.BigYesButton() : buttons.YesButton());
        const bool isConfirmed = std::count(f.journal.begin(), f.journal.end(), "map.Confirm") == 1;
        // The big Yes confirms without a valid place, so the warehouse row gets through although
        // its isValid is false.
        EXPECT_EQ(isConfirmed, c.isValid || isBig) << c.what;
        // A confirmed press puts the buttons away, while a refused one must leave them up for the
        // player to go on.
        EXPECT_EQ(buttons.IsShowingButtons(), !isConfirmed) << c.what;
    }
}

TEST(GameplayUI, ConfirmButtonsKeepTheirFirstStationAndFadeAwayAfterAChoice)
{
    GameContext context;
    Destination first(context, DestinationPackageType::House1);
    Destination second(context, DestinationPackageType::Factory);
    // Moves the first station off the origin, so that the position check below says something
    // about this station.
    first.localPosition = {1.0F, 0.0F, -1.0F};
    GameplayUIFixture f{context};
    f.StartShown();
    f.ShowButtons(first, true, false, true);
    // Comes while the first station still has the buttons. Had it taken them over, the invalid
    // place would have turned the state to YesInactiveWithNo.
    f.ShowButtons(second, false, false, true);
    ui::StationButtons& buttons = f.ui.StationButtons();
    EXPECT_EQ(buttons.TargetStation(), &first);
    EXPECT_EQ(buttons.State(), ConfirmButtonState::YesActiveWithNo);
    f.Run(0.5F);
    EXPECT_EQ(buttons.Root().anchoredPosition, f.ui.GetUIPosition(first.Position()));

    f.Click(buttons.NoButton());
    EXPECT_EQ(std::count(f.journal.begin(), f.journal.end(), "map.Cancel"), 1);
    EXPECT_EQ(f.ui.DestinationPanelState(), HUDPanelState::Close);
    // The station is let go only once the fade is over. Until then the buttons still belong to it,
    // so a test that shows them again has to wait this out.
    f.Run(0.6F);
    EXPECT_FALSE(buttons.Root().IsActiveSelf());
    EXPECT_EQ(buttons.TargetStation(), nullptr);
}

// Takes the storage button from affordable to too dear and back, then buys. The click must charge
// the coins, count the upgrade, tell the map, play the sound and close the buttons.
TEST(GameplayUI, UpgradeButtonsPriceTheNextLevelAndChargeThroughTheController)
{
    GameContext context;
    TestStation station(context, DestinationPackageType::House1);
    GameplayUIFixture f{context};
    f.StartShown();
    std::vector<pebblekit::EffectsTypes> before = f.radio.effects;
    f.ShowButtons(station, true, true, false);
    ui::UpgradeHolderButton& storage = f.ui.StationButtons().Upgrades().StorageButton();
    // The price depends on how many storage upgrades the station already has, so it must be read
    // before the purchase.
    const int price = RuntimeData::GetUpgradeValue(station.StorageUpgrades(), ConnectedStationType::Destination);
    EXPECT_EQ(storage.CurrentPrice(), price);
    EXPECT_EQ(storage.PriceText().text, "<sprite=0>" + std::to_string(price));
    EXPECT_EQ(storage.LevelText().text, "0");
    EXPECT_TRUE(storage.IsInteractable());

    f.Game().SetCURRENT_COINS(price - 1);
    EXPECT_FALSE(storage.IsInteractable());
    f.Run(0.35F);
    EXPECT_FLOAT_EQ(storage.LitImage().colour.a, 0.0F);
    // The extra 100 make the charge visible: exactly 100 must be left after the click.
    f.Game().SetCURRENT_COINS(price + 100);
    f.Run(0.35F);
    EXPECT_FLOAT_EQ(storage.LitImage().colour.a, 1.0F);

    f.Click(storage.Button());
    EXPECT_EQ(f.Game().CURRENT_COINS(), 100);
    EXPECT_EQ(f.Game().TOTAL_STORAGE_UPGRADES(), 1);
    EXPECT_EQ(std::count(f.journal.begin(), f.journal.end(), "map.StationUpgrade"), 1);
    EXPECT_EQ(f.radio.effects.back(), pebblekit::EffectsTypes::StorageUpgrade);
    EXPECT_FALSE(f.ui.StationButtons().IsShowingButtons());
}

TEST(GameplayUI, StorageGaugeFillsCountsAndTurnsRedPastSeventyPercent)
{
    GameContext context;
    TestStation station(context, DestinationPackageType::House1);
    GameplayUIFixture f{context};
    f.StartShown();
    // Set before the gauge is made, so its first width already comes from 20 places: 50 + (20 - 5)
    // * 3 = 95.
    station.SetCapacity(20);
    f.ui.ShowStationUI(station);
    f.ui.ShowStationUI(station); // joining again after a move keeps the one gauge
    ASSERT_EQ(f.ui.ActiveGauges().size(), 1U);
    const ui::StorageGauge& gauge = *f.ui.ActiveGauges()[0];
    EXPECT_FLOAT_EQ(gauge.TotalFillWidth(), 95.0F);
    EXPECT_EQ(gauge.CountText().text, "0/20");

    // 14 of 20 is exactly 70 %, and the fill is still turquoise, so red begins above the limit and
    // not on it.
    station.SetStored(14);
    f.Run(0.6F);
    EXPECT_FLOAT_EQ(gauge.Fill().sizeDelta.x, 0.7F * 95.0F);
    EXPECT_EQ(gauge.Fill().colour, RuntimeData::Turquoise());
    // A station can hold more than its capacity. The text tells the true count while the fill
    // stops at full width.
    station.SetStored(23);
    f.Run(0.6F);
    EXPECT_EQ(gauge.CountText().text, "23/20");
    EXPECT_FLOAT_EQ(gauge.Fill().sizeDelta.x, 95.0F); // full, not beyond
    EXPECT_EQ(gauge.Fill().colour, RuntimeData::Red());
    station.SetStored(5);
    f.Run(0.6F);
    EXPECT_EQ(gauge.Fill().colour, RuntimeData::Turquoise());

    station.ApplyStationUpgrade(ConnectedStationUpgradeType::Storage);
    f.Run(0.4F);
    // The same width rule as for the first size, now with the upgraded capacity: 50 units for 5
    // places and 3 more for each place beyond.
    const float wider = 50.0F + static_cast<float>(station.StorageCapacity() - 5) * 3.0F;
    EXPECT_FLOAT_EQ(gauge.Track().sizeDelta.x, wider);
    EXPECT_GE(gauge.Background().sizeDelta.x, wider + 10.0F);

    // The storage upgrade above must not leave a connection mark. Each connection upgrade adds
    // one, and the station starts at level 1 without any.
    EXPECT_TRUE(gauge.ConnectionUpgrades().empty());
    station.ApplyStationUpgrade(ConnectedStationUpgradeType::Connection);
    station.ApplyStationUpgrade(ConnectedStationUpgradeType::Connection);
    EXPECT_EQ(gauge.ConnectionUpgrades().size(), 2U); // level 3

    // Edit mode shrinks it away; the zoom sets its size.
    EXPECT_NEAR(gauge.Root().localScale.x, 1.0F, 0.01F); // orthographic size 5
    station.StationEditModeEvent.Raise(true);
    f.Run(1.0F);
    EXPECT_LT(gauge.Root().localScale.x, 0.01F);
    station.StationEditModeEvent.Raise(false);

    // Removal with false lets the gauge shrink away first, so it is gone only after some frames.
    // With true, as in the next test, it goes at once.
    station.StationRemovedEvent.Raise(false);
    f.Run(0.6F);
    EXPECT_TRUE(f.ui.ActiveGauges().empty());
}

TEST(GameplayUI, ParcelsWaitAsIconsAndJoinStorageWhenTheirIconHasGrown)
{
    GameContext context;
    Destination station(context, DestinationPackageType::House1);
    GameplayUIFixture f{context};
    f.StartShown();
    f.ui.ShowStationUI(station);
    const ui::StorageGauge& gauge = *f.ui.ActiveGauges().at(0);
    // Adding a parcel only makes its icon. The station counts it once the icon has grown, which is
    // why six icons stand beside zero stored parcels until frames have run.
    for (int i = 0; i < 6; ++i) {
        station.AddPackageToStation(
            std::make_shared<StationPackageData>(DestinationPackageType::Cafe, ConnectedStationType::Warehouse));
    }
    EXPECT_EQ(gauge.DestinationPackages().size(), 6U);
    EXPECT_EQ(station.PackagesOnStation(), 0);
    f.Run(0.35F);
    EXPECT_EQ(station.PackagesOnStation(), 6);
    // A row holds five icons, so the sixth opens a second row and adds 17 to the height of 65.
    // Once one parcel has left, five fit in a single row and the height is 65 again.
    EXPECT_FLOAT_EQ(gauge.Background().sizeDelta.y, 65.0F + 17.0F); // two rows of icons

    // The parcel sent on takes its own icon with it.
    const StationPackageDataPtr leaving = station.AllPackages()[0];
    // The local pointer keeps the parcel alive after its removal, so the search below compares
    // with a parcel that still exists.
    station.RemovePackage(leaving);
    EXPECT_EQ(gauge.DestinationPackages().size(), 5U);
    // Looks for the very parcel and not its kind, since all six are of the same kind.
    EXPECT_TRUE(std::none_of(gauge.DestinationPackages().begin(), gauge.DestinationPackages().end(),
        [&](const DestinationPackage* icon) { return icon->StationPackageData() == leaving; }));
    f.Run(0.35F);
    EXPECT_FLOAT_EQ(gauge.Background().sizeDelta.y, 65.0F);

    station.StationRemovedEvent.Raise(true);
    EXPECT_TRUE(f.ui.ActiveGauges().empty());
}

TEST(GameplayUI, FeedbackRisesOverTheStationAndGoesBackToItsPool)
{
    GameContext context;
    Destination station(context, DestinationPackageType::House1);
    GameplayUIFixture f{context};
    f.StartShown();
    f.map.PackageReceivedEvent.Raise(station, DestinationPackageType::House1, 35);
    ASSERT_EQ(f.ui.ActiveFeedback().size(), 1U);
    const ui::PackageFeedback& item = *f.ui.ActiveFeedback()[0];
    EXPECT_EQ(item.Text().text, "+ <sprite=0>35");
    // Read before any frame has run, so it is the height the rise starts from.
    const float startY = item.Content().anchoredPosition.y;
    f.Run(0.5F);
    EXPECT_GT(item.Content().anchoredPosition.y, startY);
    // Now 1.05 s old, the item has gone back to the pool, so the reference to it must not be read
    // any more.
    f.Run(0.55F);
    EXPECT_TRUE(f.ui.ActiveFeedback().empty());

    // The pool may hand the coin item out again, so the lost icon has to be switched on and the
    // old text switched off.
    f.map.PackageLostEvent.Raise(station);
    ASSERT_EQ(f.ui.ActiveFeedback().size(), 1U);
    EXPECT_TRUE(f.ui.ActiveFeedback()[0]->LostIcon().IsActiveSelf());
    EXPECT_FALSE(f.ui.ActiveFeedback()[0]->Text().IsActiveSelf());
}

TEST(GameplayUI, ALostParcelsMarkRisesClearOfItsStationsGauge)
{
    struct Case {
        const char* name;
        int icons;
    };
    // The icon counts give the gauge its different heights: none, one row with 3, and two rows
    // with 8, as a row holds five.
    for (const Case c : {Case{"hub", 0}, Case{"warehouse", 0}, Case{"destination", 0}, Case{"destination", 3},
             Case{"destination", 8}}) {
        SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(c.icons) + " icons");
        GameContext context;
        DistributionCentre hub(context);
        Warehouse warehouse(context);
        Destination destination(context, DestinationPackageType::House2);
        GameplayUIFixture f{context};
        f.StartShown();
        // The name both picks the station and labels the failure. A name that matches neither
        // string falls through to the destination. The casts give the branches one common type.
        ConnectedStations& station = std::string(c.name) == "hub" ? static_cast<ConnectedStations&>(hub)
            : std::string(c.name) == "warehouse"                  ? static_cast<ConnectedStations&>(warehouse)
                                                                  : destination;
        f.ui.ShowStationUI(station);
        station.ApplyStationUpgrade(ConnectedStationUpgradeType::Connection); // a pip over the gauge
        for (int i = 0; i < c.icons; ++i) {
            station.AddPackageToStation(
                std::make_shared<StationPackageData>(DestinationPackageType::Cafe, ConnectedStationType::Warehouse));
        }
        // Lets the icons grow and the gauge reach its full height before the mark appears, so the
        // mark is measured against the tallest gauge.
        f.Run(1.0F);
        const ui::StorageGauge& gauge = *f.ui.ActiveGauges().at(0);
        ASSERT_EQ(gauge.DestinationPackages().size(), static_cast<std::size_t>(c.icons));

        f.map.PackageLostEvent.Raise(station);
        ASSERT_EQ(f.ui.ActiveFeedback().size(), 1U);
        const ui::PackageFeedback& mark = *f.ui.ActiveFeedback()[0];
        // The upper edge in canvas units, where y grows upwards: the centre plus half the drawn
        // height.
        const auto top = [&](const platform::ui::RectTransform& element) {
            const platform::ui::Placement at = f.ui.Canvas().PlacementOf(element);
            return at.CanvasCentre().y + 0.5F * at.CanvasSize().y;
        };
        // Forty frames are about 0.67 s, short of the mark's whole life, so it is still on show in
        // each of them. Every frame is checked because the mark changes size and place as it goes.
        for (int frame = 0; frame < 40; ++frame) {
            f.Run(1.0F / 60.0F);
            const platform::ui::Placement at = f.ui.Canvas().PlacementOf(mark.Content());
            const float bottom = at.CanvasCentre().y - 0.5F * at.CanvasSize().y;
            EXPECT_GT(bottom, top(gauge.Background())) << "frame " << frame;
            EXPECT_GT(bottom, top(*gauge.ConnectionUpgrades().at(0))) << "frame " << frame;
        }
    }
}

TEST(GameplayUI, WhatFloatsOverAStationStaysUnderTheUpperBar)
{
    // Stations stand where the map camera puts them on screen: x and z are
    // the viewport point (0..1 from the bottom left).
    enum class Expect { AsAuthored, UnderTheBar, OnItsStation };
    struct Case {
        const char* where;
        float viewportY;
        Expect expect;
    };
    for (const Case c : {Case{"mid-screen", 0.5F, Expect::AsAuthored}, Case{"near the bar", 0.8F, Expect::UnderTheBar},
             Case{"under the bar", 0.97F, Expect::OnItsStation}}) {
        SCOPED_TRACE(c.where);
        GameContext context;
        DistributionCentre hub(context);
        hub.localPosition = {0.5F, 0.0F, c.viewportY};
        GameplayUIFixture f{context};
        // The first function takes a world point to the viewport, the second gives the camera's
        // size. Using x and z unchanged lets each case put its hub at a chosen screen height.
        f.ui.SetMapCamera([](glm::vec3 world) { return glm::vec2(world.x, world.z); }, [] { return 5.0F; });
        f.StartShown();
        f.ui.ShowStationUI(hub);
        f.Run(1.0F);
        const platform::ui::Canvas& canvas = f.ui.Canvas();
        // Returns the lower edge in x and the upper edge in y, so gauge.x and mark.x below are
        // bottoms and not horizontal places.
        const auto span = [&](const platform::ui::RectTransform& element) {
            const platform::ui::Placement at = canvas.PlacementOf(element);
            return glm::vec2(
                at.CanvasCentre().y - 0.5F * at.CanvasSize().y, at.CanvasCentre().y + 0.5F * at.CanvasSize().y);
        };
        const glm::vec2 gauge = span(f.ui.ActiveGauges().at(0)->Background());
        const float barBottom = canvas.PlacementOf(f.ui.Hud().UpperBar()).rect.min.y;
        // From the viewport's 0..1 to canvas units: on a canvas 1080 high, 0.8 is 864.
        const float stationY = c.viewportY * canvas.Size().y;
        switch (c.expect) {
        case Expect::AsAuthored:
            // With room above, the gauge keeps its full distance from the station: 150 * 4 / 5 =
            // 120 units when the offset factor is 1.
            EXPECT_NEAR(gauge.x, stationY + 150.0F * canvas.MapOffsetFactor() * 4.0F / 5.0F, 0.5F);
            break;
        case Expect::UnderTheBar: {
            // Too near the bar for the full distance, the gauge is pushed down to end below the
            // bar but still starts above its station.
            EXPECT_GT(gauge.x, stationY);
            EXPECT_LE(gauge.y, barBottom + 0.5F);
            // A lost parcel's mark pops up in view, over its station and drawn
            // over the gauge, before it rises and fades; its pop overshoots a
            // little.
            f.map.PackageLostEvent.Raise(hub);
            f.Run(0.2F);
            const glm::vec2 mark = span(f.ui.ActiveFeedback().at(0)->Content());
            EXPECT_GT(mark.x, stationY);
            EXPECT_LE(mark.y, barBottom + 1.5F);
            break;
        }
        case Expect::OnItsStation:
            // Never lower than its own station, so it never covers another.
            EXPECT_NEAR(gauge.x, stationY, 0.5F);
            break;
        }
    }
}

TEST(GameplayUI, TimeScaleButtonsAndThePauseButtonDriveTheGameClock)
{
    GameContext context;
    GameplayUIFixture f{context};
    f.StartShown();
    ui::GameplayTimeScaleUI& speed = f.ui.TimeScaleButtons();
    f.Click(speed.ButtonFor(GameplayTimeScaleState::FastForward));
    EXPECT_EQ(f.Game().GAME_TIME_SCALE, 2.0F);
    f.Click(speed.ButtonFor(GameplayTimeScaleState::Pause));
    EXPECT_EQ(f.Game().GAME_TIME_SCALE, 0.0F);
    f.Click(speed.ButtonFor(GameplayTimeScaleState::Play));
    EXPECT_EQ(f.Game().GAME_TIME_SCALE, 1.0F);

    // Fast forward is set first, so that pausing has a speed to put back: after the resume the
    // clock runs at 1 and not at 2.
    f.Click(speed.ButtonFor(GameplayTimeScaleState::FastForward));
    f.Click(f.ui.Hud().PauseButton());
    EXPECT_TRUE(f.ui.IsPausedByButton());
    EXPECT_EQ(f.Game().GAME_TIME_SCALE, 0.0F);
    EXPECT_EQ(speed.CurrentState(), GameplayTimeScaleState::Play); // put back by the controller
    EXPECT_NE(std::find(f.journal.begin(), f.journal.end(), "audio.Pause"), f.journal.end());
    // While paused the rest of the interface takes no presses.
    f.Click(speed.ButtonFor(GameplayTimeScaleState::FastForward));
    f.Click(f.ui.BuildPanel().Panel().ArrowButton());
    EXPECT_EQ(f.Game().GAME_TIME_SCALE, 0.0F);
    EXPECT_EQ(f.ui.DestinationPanelState(), HUDPanelState::Close);

    // The pause panel needs this time to come in before its resume button can be clicked where it
    // is drawn.
    f.Run(0.9F);
    f.Click(f.ui.Pause().ResumeButton());
    EXPECT_FALSE(f.ui.IsPausedByButton());
    EXPECT_EQ(f.Game().GAME_TIME_SCALE, 1.0F);
    f.Run(0.9F);
    EXPECT_TRUE(f.ui.IsInteractable());
}

TEST(GameplayUI, KeyboardShortcutsDoWhatTheButtonsDo)
{
    EXPECT_EQ(ShortcutKeyFromName("Space"), ShortcutKey::Space);
    EXPECT_EQ(ShortcutKeyFromName("Return"), ShortcutKey::Enter);
    EXPECT_EQ(ShortcutKeyFromName("Keypad Enter"), ShortcutKey::Enter);
    EXPECT_EQ(ShortcutKeyFromName("Q"), std::nullopt);

    GameContext context;
    Destination station(context, DestinationPackageType::House1);
    GameplayUIFixture f{context};
    KeyboardShortcuts keys(f.ui);
    f.controller.StartGame(LevelId::Paris, false);
    // KeyDown tells whether the key did something, so false means that the interface left it
    // alone.
    EXPECT_FALSE(keys.KeyDown(ShortcutKey::Space)); // the bar is not in yet
    f.Run(1.6F);

    EXPECT_TRUE(keys.KeyDown(ShortcutKey::Space));
    EXPECT_EQ(f.Game().GAME_TIME_SCALE, 0.0F);
    EXPECT_TRUE(keys.KeyDown(ShortcutKey::Space));
    EXPECT_EQ(f.Game().GAME_TIME_SCALE, 1.0F);
    EXPECT_TRUE(keys.KeyDown(ShortcutKey::F));
    EXPECT_EQ(f.Game().GAME_TIME_SCALE, 2.0F);
    // F switches between normal speed and double speed, as Space does between running and stopped.
    EXPECT_TRUE(keys.KeyDown(ShortcutKey::F));
    EXPECT_EQ(f.Game().GAME_TIME_SCALE, 1.0F);

    // Enter confirms only a valid placement; Esc cancels it.
    f.ShowButtons(station, false, false, true);
    EXPECT_FALSE(keys.KeyDown(ShortcutKey::Enter));
    EXPECT_TRUE(keys.KeyDown(ShortcutKey::Escape));
    EXPECT_EQ(std::count(f.journal.begin(), f.journal.end(), "map.Cancel"), 1);
    // The buttons hold on to their station until they have faded, so they can be shown afresh only
    // after this wait.
    f.Run(0.6F);
    f.ShowButtons(station, true, false, true);
    EXPECT_TRUE(keys.KeyDown(ShortcutKey::Enter));
    EXPECT_EQ(std::count(f.journal.begin(), f.journal.end(), "map.Confirm"), 1);

    // Esc closes an open build panel; with nothing left to cancel it opens
    // the pause panel.
    f.ui.SetDestinationPanelState(HUDPanelState::Open);
    f.Run(0.35F);
    EXPECT_TRUE(keys.KeyDown(ShortcutKey::Escape));
    EXPECT_EQ(f.ui.DestinationPanelState(), HUDPanelState::Close);
    f.Run(0.35F);
    EXPECT_TRUE(keys.KeyDown(ShortcutKey::Escape));
    EXPECT_TRUE(f.ui.IsPausedByButton());

    // On the pause panel, Space and Esc both resume.
    f.Run(0.9F);
    // While paused, the speed key is refused, so the speed cannot change behind the panel.
    EXPECT_FALSE(keys.KeyDown(ShortcutKey::F));
    EXPECT_TRUE(keys.KeyDown(ShortcutKey::Escape));
    EXPECT_EQ(f.Game().GAME_TIME_SCALE, 1.0F);
    f.Run(0.9F);
    f.Click(f.ui.Hud().PauseButton());
    f.Run(0.9F);
    EXPECT_TRUE(keys.KeyDown(ShortcutKey::Space));
    EXPECT_FALSE(f.ui.IsPausedByButton());
}

TEST(GameplayUI, PressesOnTheInterfaceStayOffTheMap)
{
    GameContext context;
    Destination station(context, DestinationPackageType::House1);
    GameplayUIFixture f{context};
    f.StartShown();
    f.ui.ShowStationUI(station);
    const float ppu = f.ui.Canvas().PixelsPerUnit();
    // Pointer positions are in screen pixels while placements are in canvas units, so the centre
    // is scaled by the pixels per unit.
    const auto screen = [&](const platform::ui::RectTransform& element) {
        return f.ui.Canvas().PlacementOf(element).CanvasCentre() * ppu;
    };
    EXPECT_TRUE(f.ui.IsPointerOverUI(screen(f.ui.Hud().PauseButton())));
    EXPECT_TRUE(f.ui.IsPointerOverUI(screen(f.ui.Hud().CoinBar())));
    EXPECT_TRUE(f.ui.IsPointerOverUI(screen(f.ui.TimeScaleButtons().Holder())));
    // The map in the middle, and the gauge floating over a station, are the map's.
    EXPECT_FALSE(f.ui.IsPointerOverUI(f.ui.Canvas().Size() * 0.5F * ppu + glm::vec2(0.0F, -200.0F)));
    EXPECT_FALSE(f.ui.IsPointerOverUI(screen(f.ui.ActiveGauges()[0]->Root())));
}

TEST(GameplayUI, GameOverPutsTheControlsAway)
{
    GameContext context;
    GameplayUIFixture f{context};
    f.StartShown();
    ConnectedStations warehouse(context, ConnectedStationType::Warehouse);
    // Ten losses reach this level's limit, the 10 of the counter's 0/10, and the tenth ends the
    // game.
    for (int i = 0; i < 10; ++i) {
        f.map.PackageLostEvent.Raise(warehouse);
    }
    EXPECT_FALSE(f.ui.IsInteractable());
    EXPECT_EQ(f.ui.DestinationPanelState(), HUDPanelState::Hidden);
    EXPECT_FALSE(f.ui.TimeScaleButtons().IsShown());
    f.Run(0.4F);
    EXPECT_FLOAT_EQ(f.ui.Hud().PauseButton().anchoredPosition.x, -100.0F);
    // The button has slid off to the left, and a click at its place must not set the stopped clock
    // going.
    f.Click(f.ui.Hud().PauseButton());
    EXPECT_EQ(f.Game().GAME_TIME_SCALE, 0.0F);

    // The next game shows everything again.
    f.controller.ResetGameplay();
    f.StartShown();
    EXPECT_TRUE(f.ui.IsInteractable());
    EXPECT_FLOAT_EQ(f.ui.Hud().PauseButton().anchoredPosition.x, ui::HUD::PauseX);
}

TEST(GameplayUI, DrawsTheHudThroughTheRendererWithoutMarkup)
{
    GameContext context;
    GameplayUIFixture f{context};
    f.StartShown();
    // A smaller screen than the fixture's 1920 by 1080, so that drawing has to take the renderer's
    // size over into the canvas.
    platform::NullRenderer renderer({1280, 720});
    renderer.BeginFrame({});
    f.ui.Draw(renderer);
    renderer.EndFrame();
    int quads = 0;
    std::vector<std::string> texts;
    // Each entry of the frame is either a quad or a text. std::get throws on anything else, so a
    // new kind of draw would make this loop fail.
    for (const auto& draw : renderer.LastFrame().ui) {
        if (std::holds_alternative<platform::UiQuad>(draw)) {
            ++quads;
        } else {
            texts.push_back(std::get<platform::TextDraw>(draw).text);
        }
    }
    EXPECT_GT(quads, 20);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Day 1"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "4000"), texts.end());
    for (const std::string& text : texts) {
        EXPECT_EQ(text.find('<'), std::string::npos) << text;
    }
    // The layout stays 1920 units wide, so at 1280 pixels one unit is 1280 / 1920, about 0.67 of a
    // pixel.
    EXPECT_FLOAT_EQ(f.ui.Canvas().PixelsPerUnit(), 1280.0F / 1920.0F);
}

} // namespace
} // namespace drovenne::testing
