/*
 * Checks how the game controller starts, runs, charges for, ends and leaves a game, without a real
 * map, screen or sound. Apart from the price test, each test builds a GameplayFixture, starts or
 * loads a game, then raises events on the fakes or calls the controller. Results are read from the
 * game data, from values the fakes keep, and from one shared journal that shows the order of calls
 * across collaborators. Tests that compare the whole journal clear it first, so that only the step
 * under test is in it.
 */
#include "GameplayFixture.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace drovenne::testing {
namespace {

// Gives the position of the first match, or journal.size() when the entry is absent. Presence is
// therefore tested by comparing with size(), and an absent entry ranks after every entry that is
// there.
std::size_t IndexOf(const Journal& journal, const std::string& entry)
{
    return static_cast<std::size_t>(std::find(journal.begin(), journal.end(), entry) - journal.begin());
}

TEST(StartingCoins, HalfOfTheFirstPricesRoundedToHundredsHalvesToEven)
{
    InitRuntimeData();
    // A copy, so the change to the fourth kind below stays out of the shared tuning.
    // InitRuntimeData builds all its levels alike, so this one is priced like Paris.
    LevelConfig level = *RuntimeData::LevelData().LevelConfigs()[1];
    // One hub (next hub 3000) and four kinds at 1000: 1500 + 2000 = 3500.
    EXPECT_EQ(GameplayController::StartingCoins(level), 4000);
    // Kinds at 1000, 1000, 1000 and 500 (Garage): 1500 + 1750 = 3250, and
    // 32.5 hundreds round to 32.
    level.destinationPackageTypeData[3].destinationPackageType = DestinationPackageType::Garage;
    // Both expected values lie 500 above the rounded sum: 3500 gives 4000, and 3250 rounds to 3200
    // and gives 3700. Rounding halves up would give 3800 here.
    EXPECT_EQ(GameplayController::StartingCoins(level), 3700);
    // This test has no fixture whose destructor would reset the shared tuning, so it does so
    // itself.
    RuntimeData::Reset();
}

TEST(GameplayController, StartGameSetsUpAFreshGame)
{
    GameplayFixture f;
    // The settings must be on before StartGame, which picks the environment from them.
    f.progress.nightView = true;
    f.progress.weather = true;
    f.controller.StartGame(LevelId::Paris, false);
    EXPECT_TRUE(f.context.IsGameOn());
    EXPECT_EQ(f.Game().CURRENT_COINS(), 4000);
    EXPECT_EQ(f.Game().DAY(), 1);
    // Vector equality also fixes the order: night comes before rain.
    EXPECT_EQ(f.Game().CURRENT_ENV_TYPES, (std::vector{EnvironmentTypes::Night, EnvironmentTypes::Rain}));
    EXPECT_LT(IndexOf(f.journal, "map.SetupLevel"), IndexOf(f.journal, "audio.Play"));
    EXPECT_LT(IndexOf(f.journal, "audio.Play"), IndexOf(f.journal, "radio.PlayRain"));
    EXPECT_EQ(f.Game().GAME_TIME_SCALE, 1.0F);
}

TEST(GameplayController, EnvironmentIsDayWhenNoSettingIsOnAndInTheTutorial)
{
    GameplayFixture f;
    f.controller.StartGame(LevelId::Paris, false);
    EXPECT_EQ(f.Game().CURRENT_ENV_TYPES, (std::vector{EnvironmentTypes::Day}));
    f.progress.weather = true;
    // Starts a second game on the same controller, this time as a tutorial; the weather setting is
    // still on but must not count.
    f.controller.StartGame(LevelId::Paris, true);
    EXPECT_EQ(f.Game().CURRENT_ENV_TYPES, (std::vector{EnvironmentTypes::Day}));
    // A tutorial game starts paused.
    EXPECT_EQ(f.Game().GAME_TIME_SCALE, 0.0F);
}

TEST(GameplayController, ATutorialGameIsRefusedWithoutATutorialToLeadIt)
{
    GameplayFixture f{GameplayFixture::WithoutTutorial};
    // A copy taken before the attempt, because f.journal itself would go on growing.
    const Journal before = f.journal;
    // The refusal has to come before the map, the sound or the context is touched; the two checks
    // below would catch a game left half set up.
    EXPECT_THROW(f.controller.StartGame(LevelId::Paris, true), std::logic_error);
    EXPECT_FALSE(f.context.IsGameOn());
    EXPECT_EQ(f.journal, before) << "nothing of a game is set up";
    // An ordinary game still starts.
    f.controller.StartGame(LevelId::Paris, false);
    EXPECT_TRUE(f.context.IsGameOn());
}

TEST(GameplayController, DaysEndEveryThirtySecondsWithRisingRewards)
{
    GameplayFixture f;
    f.controller.StartGame(LevelId::Paris, false);
    // Quarter-second frames sum exactly, so day 2 starts on frame 120.
    f.Run(119, 0.25F);
    // 119 frames make 29.75 s, one frame short of the 30 s day.
    EXPECT_EQ(f.Game().DAY(), 1);
    // The day time is a fraction of the day, here 29.75 / 30, or about 0.992.
    EXPECT_NEAR(f.Game().EFFECTIVE_DAY_TIME, 29.75F / 30.0F, 1e-6);
    f.Run(1, 0.25F);
    EXPECT_EQ(f.Game().DAY(), 2);
    EXPECT_EQ(f.Game().COINS_EARNED(), 100);
    // The reward goes to the purse as well as to the total earned: 4000 + 100.
    EXPECT_EQ(f.Game().CURRENT_COINS(), 4100);
    // 480 frames make 120 s, four more days, and each day's reward is 100 times its number.
    f.Run(4 * 120, 0.25F);
    EXPECT_EQ(f.Game().DAY(), 6);
    // 100 + 200 + 300 + 400 + 500
    EXPECT_EQ(f.Game().COINS_EARNED(), 1500);
    EXPECT_NE(std::find(f.journal.begin(), f.journal.end(), "ui.DayComplete 500"), f.journal.end());
}

TEST(GameplayController, AtMostOneDayEndsPerFrame)
{
    GameplayFixture f;
    f.controller.StartGame(LevelId::Paris, false);
    // 95 s passes three day ends, at 30, 60 and 90 s, yet one update closes just one of them. The
    // overdue days are closed by later updates, even ones that add no time, so the day goes 2, 3,
    // 4.
    f.controller.Update(95.0F);
    EXPECT_EQ(f.Game().DAY(), 2);
    f.controller.Update(0.0F);
    f.controller.Update(0.0F);
    EXPECT_EQ(f.Game().DAY(), 4);
}

TEST(GameplayController, FastForwardDoublesTheClockAndPauseStopsIt)
{
    GameplayFixture f;
    f.controller.StartGame(LevelId::Paris, false);
    f.controller.SetTimeScaleMode(GameplayTimeScaleState::FastForward);
    EXPECT_EQ(f.Game().GAME_TIME_SCALE, 2.0F);
    // At double speed these 15 s count as 30 s of game time, exactly one day.
    f.Run(60, 0.25F); // 15 s of real time
    EXPECT_EQ(f.Game().DAY(), 2);
    f.controller.SetTimeScaleMode(GameplayTimeScaleState::Pause);
    const float before = f.Game().GAME_TIME;
    f.Run(10, 0.25F);
    // Exact equality is meant: a paused frame must add nothing at all to the clock.
    EXPECT_EQ(f.Game().GAME_TIME, before);
    // One click for each of the two mode changes; the frames run in between add no sound.
    EXPECT_EQ(f.radio.effects,
        (std::vector{pebblekit::EffectsTypes::UIBackButtonClick, pebblekit::EffectsTypes::UIBackButtonClick}));
}

TEST(GameplayController, ResumingFromThePausePanelContinuesAtNormalSpeed)
{
    GameplayFixture f;
    f.progress.weather = true;
    f.controller.StartGame(LevelId::Paris, false);
    f.controller.SetTimeScaleMode(GameplayTimeScaleState::FastForward);
    // Drops the entries of the start and the speed change, so the comparison below covers the
    // pause alone.
    f.journal.clear();
    f.controller.UIPauseClick(true);
    EXPECT_EQ(f.Game().GAME_TIME_SCALE, 0.0F);
    // The rain is paused here because the weather setting is on.
    EXPECT_EQ(f.journal, (Journal{"ui.CheckGameplayTimeScale", "map.Pause", "audio.Pause", "radio.PauseRain"}));
    f.controller.UIPauseClick(false);
    // The game was at double speed before the pause; resuming goes to 1 and does not bring back
    // the 2.
    EXPECT_EQ(f.Game().GAME_TIME_SCALE, 1.0F);
}

TEST(GameplayController, StationsAreChargedBeforeTheirCountRises)
{
    GameplayFixture f;
    f.controller.StartGame(LevelId::Paris, false);
    ConnectedStations ownHub(f.context, ConnectedStationType::DC);
    // FakeMapController.SetupLevel places nothing, so the test reports the level's own hub itself.
    // The flag marks it as free, but it still counts as a hub.
    f.map.StationAddedEvent.Raise(ownHub, true); // the level's own hub is free
    EXPECT_EQ(f.Game().CURRENT_COINS(), 4000);
    EXPECT_EQ(f.Game().CURRENT_DC(), 1);

    // Enough coins for all the purchases below, so the differences show the prices alone.
    f.Game().SetCURRENT_COINS(20000);
    ConnectedStations hub(f.context, ConnectedStationType::DC);
    f.map.StationAddedEvent.Raise(hub, false);
    EXPECT_EQ(f.Game().CURRENT_COINS(), 17000); // the second hub costs 3000
    EXPECT_EQ(f.Game().CURRENT_DC(), 2);

    Destination cafe(f.context, DestinationPackageType::Cafe);
    f.map.StationAddedEvent.Raise(cafe, false);
    f.map.StationAddedEvent.Raise(cafe, false);
    // The price follows the count before the purchase: the first cafe costs 1000 and the second
    // 3000. Raising the count first would charge the first one as if it were the second.
    EXPECT_EQ(f.Game().CURRENT_COINS(), 17000 - 1000 - 3000);
    EXPECT_EQ(f.Game().GetNumberOfDestinations(DestinationPackageType::Cafe), 2);
    // Destinations are counted for each kind and in total; hubs are left out of this total.
    EXPECT_EQ(f.Game().CURRENT_DESTINATIONS(), 2);
    // Two destinations and one bought hub, a thirty-second each.
    EXPECT_FLOAT_EQ(f.audio.bass, 3 * 0.03125F);

    NonConnectedStations generator{f.context};
    f.map.StationAddedEvent.Raise(generator, false);
    f.map.StationAddedEvent.Raise(generator, false);
    // Generators have a price row of their own, 100 and then 300, which leaves 12600.
    EXPECT_EQ(f.Game().CURRENT_COINS(), 13000 - 100 - 300);
    EXPECT_EQ(f.Game().CURRENT_COIN_GENERATORS(), 2);

    Destination freeDestination(f.context, DestinationPackageType::House1);
    f.map.StationAddedEvent.Raise(freeDestination, true);
    // Unlike the free hub, a free destination does not raise the count, so the next one does not
    // get dearer.
    EXPECT_EQ(f.Game().CURRENT_DESTINATIONS(), 2);
}

TEST(GameplayController, IncomeFromDeliveriesGeneratorsAndTrains)
{
    GameplayFixture f;
    f.controller.StartGame(LevelId::Paris, false);
    // Copies the generator with its current state. If a chime drew from the game's generator, the
    // two would be out of step and their next numbers would differ.
    platform::Random gameNumbers = f.context.GameRandom();
    f.map.PackageReceivedEvent.Raise(f.warehouse, DestinationPackageType::Cafe, 120);
    f.map.CoinGeneratorCoinsEarnedEvent.Raise(f.warehouse, 30);
    f.map.TrainCoinsEarnedEvent.Raise(50);
    // The chimes' notes are not the game's numbers.
    EXPECT_EQ(f.context.GameRandom().NextU32(), gameNumbers.NextU32());
    EXPECT_EQ(f.Game().PACKAGES_DELIVERED(), 1);
    // 120 for the parcel, 30 from the generator and 50 from the train make 200. The latter two
    // also have totals of their own, checked below.
    EXPECT_EQ(f.Game().CURRENT_COINS(), 4000 + 200);
    EXPECT_EQ(f.Game().COINS_EARNED(), 200);
    EXPECT_EQ(f.Game().COIN_GENERATOR_COINS_EARNED(), 30);
    EXPECT_EQ(f.Game().TRAIN_COINS_EARNED(), 50);
    // A chime for the delivery and the generator, none for the train.
    ASSERT_EQ(f.radio.effects.size(), 2U);
    for (auto effect : f.radio.effects) {
        // Accepts each note from C to G, since the test does not fix which one is played. The
        // range check relies on the notes standing together in the enum.
        EXPECT_GE(effect, pebblekit::EffectsTypes::PackageReceivedC);
        EXPECT_LE(effect, pebblekit::EffectsTypes::PackageReceivedG);
    }
}

TEST(GameplayController, UpgradeChargesTheStationsPriceCountsAndConfirmsSilently)
{
    GameplayFixture f;
    f.controller.StartGame(LevelId::Paris, false);
    f.journal.clear();
    GameActions& actions = f.controller.Actions();
    // An upgrade needs both a current station and the drag-end event that brings up its buttons,
    // so the helper does the two together.
    const auto select = [&f] {
        f.map.current = &f.warehouse;
        f.map.StationDragEnd.Raise(f.warehouse, true, true, false);
    };
    // Nothing selected, or no upgrade buttons up: nothing happens.
    EXPECT_EQ(actions.Submit(Upgrade{ConnectedStationUpgradeType::Storage}), Refusal::NothingSelected);
    // A current station without the drag-end event gives a different refusal from having no
    // station.
    f.map.current = &f.warehouse;
    EXPECT_EQ(actions.Submit(Upgrade{ConnectedStationUpgradeType::Storage}), Refusal::NotOfferedNow);

    select();
    // The price is read while the buttons are up, since a successful upgrade hides them.
    const int storagePrice = actions.OfferFor(ConnectedStationUpgradeType::Storage).price;
    EXPECT_EQ(
        storagePrice, RuntimeData::GetUpgradeValue(f.warehouse.StorageUpgrades(), ConnectedStationType::Warehouse));
    EXPECT_EQ(actions.Submit(Upgrade{ConnectedStationUpgradeType::Storage}), Refusal::Allowed);
    EXPECT_FALSE(actions.StationButtons().isShown);
    // The first upgrade took the buttons away, so the station must be selected again before the
    // second.
    select();
    const int connectionPrice = actions.OfferFor(ConnectedStationUpgradeType::Connection).price;
    EXPECT_EQ(actions.Submit(Upgrade{ConnectedStationUpgradeType::Connection}), Refusal::Allowed);
    EXPECT_EQ(f.Game().CURRENT_COINS(), 4000 - storagePrice - connectionPrice);
    EXPECT_EQ(f.Game().TOTAL_STORAGE_UPGRADES(), 1);
    EXPECT_EQ(f.Game().TOTAL_CONNECTION_UPGRADES(), 1);
    // Each upgrade reaches the map first and is confirmed after it, so the pair appears twice in
    // this order.
    EXPECT_EQ(f.journal, (Journal{"map.StationUpgrade", "map.Confirm", "map.StationUpgrade", "map.Confirm"}));

    // Without the coins the upgrade is refused and nothing changes.
    select();
    // One coin below the storage price, the closest case that must still be refused.
    f.Game().SetCURRENT_COINS(storagePrice - 1);
    f.journal.clear();
    EXPECT_FALSE(actions.OfferFor(ConnectedStationUpgradeType::Storage).isEnabled);
    EXPECT_EQ(actions.Submit(Upgrade{ConnectedStationUpgradeType::Storage}), Refusal::NotEnoughCoins);
    EXPECT_EQ(f.Game().CURRENT_COINS(), storagePrice - 1);
    EXPECT_TRUE(f.journal.empty());
    // A refusal leaves the buttons up, while a success hides them.
    EXPECT_TRUE(actions.StationButtons().isShown);
}

TEST(GameplayController, OnlyTheLossThatReachesTheLimitEndsTheGameInOrder)
{
    GameplayFixture f;
    f.controller.StartGame(LevelId::Paris, false);
    int gameovers = 0;
    // The handler writes to the shared journal too, so the event's own place in the sequence is
    // checked along with the calls.
    f.controller.GameoverEvent.Subscribe([&] {
        ++gameovers;
        f.journal.push_back("GameoverEvent");
    });
    // The limit is ten lost parcels: the ninth leaves the game running and the tenth ends it.
    f.LosePackages(9);
    EXPECT_EQ(f.Game().PACKAGES_LOST(), 9);
    EXPECT_TRUE(f.context.IsGameOn());
    f.journal.clear();
    f.LosePackages(1);
    EXPECT_FALSE(f.context.IsGameOn());
    // The whole sequence is compared, so a moved, added or dropped call fails. The result is
    // recorded and shown before the event is raised, and the saved game is cleared last. Nothing
    // was delivered, hence the score of 0.
    EXPECT_EQ(f.journal,
        (Journal{"ui.CheckGameplayTimeScale", "map.Pause", "audio.Stop", "map.Gameover", "cam.ShowGameover",
            "analytics.game_over", "social.ReportScore PARIS 0", "progress.AddGameStats", "ui.ShowGameover",
            "GameoverEvent", "achievements.Check", "progress.SaveCloud", "progress.ClearGame"}));
    EXPECT_EQ(f.analytics.lastData.at("level"), "Paris");
    EXPECT_EQ(f.analytics.lastData.at("score"), "0");
    // A loss reported in the same frame after the end does not end it twice.
    f.LosePackages(1);
    EXPECT_EQ(gameovers, 1);
}

TEST(GameplayController, GameoverRecordsObjectivesStarsAndHighScore)
{
    GameplayFixture f;
    PlayerLevelData& record = *f.progress.levels[LevelId::Paris];
    // The record starts with objective two met and a best of 7, which lets one game cover a new,
    // an old and a missed objective.
    record.SetOBJECTIVE_TWO(true);
    record.SetHIGHSCORE(7);
    int starEvents = 0;
    // Declared after the counter, so it is destroyed before the variable its handler refers to.
    platform::ScopedSubscriptions subs;
    subs.Add(f.context.StarsEarnedChangeEvent, [&] { ++starEvents; });

    f.controller.StartGame(LevelId::Paris, false);
    f.Game().SetPACKAGES_DELIVERED(7); // equal to the best: no new high score
    f.Game().SetCURRENT_DC(2); // one bought hub meets objective two again
    f.LosePackages(10);
    EXPECT_FALSE(f.ui.lastReport.isHighscore);
    EXPECT_EQ(record.HIGHSCORE(), 7);
    EXPECT_NE(IndexOf(f.journal, "social.ReportScore PARIS 7"), f.journal.size());
    // Objective zero (5 parcels) is new; two was met before; one (day 3) missed.
    EXPECT_EQ(f.ui.lastReport.completed, (std::array{true, false, true}));
    // Animation is for objectives met for the first time; objective two is completed again but was
    // already on the record.
    EXPECT_EQ(f.ui.lastReport.animate, (std::array{true, false, false}));
    EXPECT_EQ(f.context.StarsEarned(), 1);
    EXPECT_EQ(starEvents, 1);
    EXPECT_TRUE(record.OBJECTIVE_ZERO());

    // A better game with nothing new raises no star event.
    f.controller.StartGame(LevelId::Paris, false);
    // 8 beats the stored 7. Objective zero is met again, but it is on the record by now, so no
    // star is added.
    f.Game().SetPACKAGES_DELIVERED(8);
    f.LosePackages(10);
    EXPECT_TRUE(f.ui.lastReport.isHighscore);
    EXPECT_EQ(record.HIGHSCORE(), 8);
    EXPECT_EQ(starEvents, 1);
}

TEST(GameplayController, DayEndSavesATutorialGameOnlyOnceTheTutorialIsDone)
{
    GameplayFixture f;
    f.progress.tutorialCompleted = false;
    f.controller.StartGame(LevelId::Paris, true);
    // A tutorial game starts paused; without this the frames below would not move the clock and no
    // day would end.
    f.controller.SetPause(false);
    f.Run(120, 0.25F);
    EXPECT_FALSE(f.progress.saved.has_value());
    f.progress.tutorialCompleted = true;
    // This second day ends with the tutorial done, so it is saved. The saved day is 3, which shows
    // that the day is advanced before the save is made.
    f.Run(120, 0.25F);
    // ASSERT rather than EXPECT, because the next check dereferences the optional.
    ASSERT_TRUE(f.progress.saved.has_value());
    EXPECT_EQ(f.progress.saved->gameplayData.DAY(), 3);
}

TEST(GameplayController, DayEndSavesAnOrdinaryGameBeforeTheTutorialIsPlayed)
{
    GameplayFixture f;
    // The same unfinished tutorial as in the test above; only the kind of game differs, and here
    // it does not hold back the save.
    f.progress.tutorialCompleted = false;
    f.controller.StartGame(LevelId::Paris, false);
    f.Run(120, 0.25F);
    EXPECT_TRUE(f.progress.saved.has_value());
}

TEST(GameplayController, LeavingClearsTheSavedGame)
{
    GameplayFixture f;
    f.progress.weather = true;
    int home = 0;
    int restart = 0;
    f.controller.MainMenuClickEvent.Subscribe([&] { ++home; });
    f.controller.RestartClickEvent.Subscribe([&] { ++restart; });
    for (bool isHome : {true, false}) {
        f.controller.StartGame(LevelId::Paris, false);
        // One full day produces a save, so that its removal on leaving can be seen.
        f.Run(120, 0.25F);
        ASSERT_TRUE(f.progress.saved.has_value());
        f.journal.clear();
        isHome ? f.controller.MainMenuClick() : f.controller.RestartClick();
        // Both ways of leaving make the same calls; only the event raised differs. Rain is stopped
        // because the weather setting is on.
        EXPECT_EQ(f.journal, (Journal{"audio.StopImmediate", "radio.StopRain", "progress.ClearGame"}));
        EXPECT_FALSE(f.progress.saved.has_value());
        EXPECT_FALSE(f.context.IsGameOn());
    }
    EXPECT_EQ(home, 1);
    EXPECT_EQ(restart, 1);
}

TEST(GameplayController, LoadedGameResumesAtNormalSpeed)
{
    GameplayFixture f;
    GameplayData saved(*RuntimeData::LevelData().LevelConfigs()[1]);
    // Saved while paused: loading must not bring back the zero speed, or the clock would stand
    // still.
    saved.GAME_TIME_SCALE = 0.0F;
    saved.GAME_TIME = 70.0F;
    saved.SetDAY(3);
    f.controller.LoadGame(MapSaveData{saved, {}, {}, {}});
    EXPECT_EQ(f.Game().GAME_TIME_SCALE, 1.0F);
    EXPECT_EQ(f.Game().DAY(), 3);
    EXPECT_TRUE(f.context.IsGameOn());
    EXPECT_NE(IndexOf(f.journal, "map.LoadLevel"), f.journal.size());
    // 80 frames add 20 s to the saved 70 s. The clock goes on from the saved value, so day 3 ends
    // at 90 s and not after 30 more seconds.
    f.Run(80, 0.25F); // to 90 s
    EXPECT_EQ(f.Game().DAY(), 4);
}

TEST(GameplayController, PressesGoToTheMapOnlyWhileAStationIsCurrent)
{
    GameplayFixture f;
    f.controller.StartGame(LevelId::Paris, false);
    f.journal.clear();
    f.input.InputDefaultDownEvent.Raise({10.0F, 20.0F});
    Destination placing{f.context};
    f.map.current = &placing;
    f.input.InputDefaultDownEvent.Raise({10.0F, 20.0F});
    // The same press goes to the camera while no station is current and to the map once one is.
    // The two entries also show that neither press reached both.
    EXPECT_EQ(f.journal, (Journal{"cam.InputDefaultDown", "map.InputDefaultDown"}));
}

TEST(GameplayController, ResetClearsMapAndInterface)
{
    GameplayFixture f;
    f.controller.StartGame(LevelId::Paris, false);
    // Called in the middle of a game, with no game over or leaving before it.
    f.controller.ResetGameplay();
    EXPECT_FALSE(f.controller.IsActive());
    EXPECT_NE(IndexOf(f.journal, "map.ClearMap"), f.journal.size());
}

} // namespace
} // namespace drovenne::testing
