/*
 * Runs package generation frame by frame and checks when parcels appear, of which kind and how
 * many. Each test places stations, sets the kinds that may be ordered, starts generation inside a
 * frame and then runs a stretch of time while a subscription records the parcels. Waits are spent
 * in game time but recorded in engine time, so changing the game's time scale changes the recorded
 * times. The random source, the list of eligible kinds and the safe mode flag live in the host and
 * are shared by the stations of a test.
 */
#include "data/GameParameters.h"
#include "data/LevelConfig.h"
#include "data/RuntimeData.h"
#include "map/stations/Destination.h"
#include "map/stations/DistributionCentre.h"
#include "map/stations/StationsFixture.h"
#include "map/stations/Warehouse.h"

#include <cmath>
#include <limits>

namespace drovenne::test {
namespace {

using Kind = DestinationPackageType;

// Stations making parcels in a running game whose clock the test drives in
// frames of 1/64 s, so game time adds up exactly.
class Generation : public StationsTest {
protected:
    // A power of two is exact in binary floating point, which lets tests compare parcel times
    // without a tolerance.
    static constexpr float kTick = 1.0F / 64.0F;

    Generation()
    {
        // Far enough that the difficulty stays 0 for the length of a test.
        level.secondsToMaxDifficulty = 1.0e9F;
        level.destinationPackageTypeData = {{0.0F, Kind::House1}};
        host.level = &level;
        // Game time follows the scale while engine time does not: at scale 0 this adds nothing,
        // yet the frames still count.
        clock.Add(context.Loop().Input, [this](float dt) { Game().GAME_TIME += dt * Game().GAME_TIME_SCALE; });
    }

    void Run(float seconds)
    {
        // Rounding to the nearest frame keeps a small float error from dropping one: 5 s is 320
        // frames.
        const long frames = std::lround(seconds / kTick);
        for (long i = 0; i < frames; ++i) {
            context.Loop().Frame(kTick);
        }
    }

    // Starts the station's generation inside a frame, as the game does, and
    // notes every parcel it makes from then on.
    void StartInFrame(ConnectedStations& station)
    {
        // Subscribe once per station. Restarting a station would otherwise record each of its
        // parcels twice.
        if (std::find(recorded.begin(), recorded.end(), &station) == recorded.end()) {
            recorded.push_back(&station);
            recorder.Add(station.PackageAddedEvent, [this, &station](const StationPackageDataPtr& data) {
                parcels.push_back({context.Clock().Now() - startTime, data->destinationPackageType,
                    data->originStationType, &station});
            });
        }
        // This subscription ends with the function, so generation starts in one frame only. Left
        // in place, it would restart the wait on every later frame.
        platform::ScopedSubscriptions once;
        once.Add(context.Loop().Update, [this, &station](float) {
            station.StartPackageGeneration();
            // There is one start time for the whole fixture. Starting a second station moves the
            // base for the first one's later parcels too.
            startTime = context.Clock().Now();
        });
        context.Loop().Frame(kTick);
    }

    // A hub at the origin and a house joined to it by one connection that
    // takes a parcel every 2.5 s.
    void PlaceJoinedHouse(float averageDelay = 5.0F)
    {
        // Placing the house already starts its generation, before it has a connection. Tests call
        // StartInFrame afterwards to begin a fresh wait with the connection in place.
        Place(hub, {0, 0});
        Place(house, {8, 0}, 5, averageDelay);
        Join(hub, house);
    }

    struct Parcel {
        double time; // engine seconds since its station's generation started
        Kind kind;
        ConnectedStationType origin;
        const ConnectedStations* station;
    };

    LevelConfig level;
    std::vector<Parcel> parcels;
    double startTime = 0.0;
    platform::ScopedSubscriptions clock;
    Warehouse warehouse{context};
    DistributionCentre hub{context};
    Destination house{context, Kind::House1};
    DistributionCentre otherHub{context};
    Destination otherHouse{context, Kind::House1};
    // Last, so it lets go of the stations' events before they go.
    std::vector<const ConnectedStations*> recorded;
    platform::ScopedSubscriptions recorder;
};

// The same 5 s of game time takes 5 s of engine time at scale 1 and 2.5 s at scale 2.
struct PaceCase {
    float gameTimeScale;
    double realSeconds;
};

class GenerationPace : public Generation, public ::testing::WithParamInterface<PaceCase> { };

TEST_P(GenerationPace, AWarehouseWithoutConnectionsWaitsExactlyItsAverageDelayOfGameTime)
{
    Game().GAME_TIME_SCALE = GetParam().gameTimeScale;
    Place(warehouse, {0, 0});
    StartInFrame(warehouse);
    // Stops two frames short of the due time, so that a parcel made early is caught: 318 of 320
    // frames at scale 1, 158 of 160 at scale 2.
    Run(static_cast<float>(GetParam().realSeconds) - 2.0F * kTick);
    EXPECT_TRUE(parcels.empty());
    Run(2.0F * kTick);
    ASSERT_EQ(parcels.size(), 1u);
    EXPECT_DOUBLE_EQ(parcels[0].time, GetParam().realSeconds);
    EXPECT_EQ(parcels[0].kind, Kind::House1);
    // With no connection to follow, the average delay stays as placed instead of easing.
    EXPECT_FLOAT_EQ(warehouse.AverageDelay(), 5.0F);
}

INSTANTIATE_TEST_SUITE_P(Stations, GenerationPace, ::testing::Values(PaceCase{1.0F, 5.0}, PaceCase{2.0F, 2.5}));

// Tuning the loader refuses, set straight into the game: a connection's
// speed or accept delay of 0, below 0, tiny, huge or not a number.
struct TuningCase {
    float speed;
    float acceptDelay;
};

class GenerationUnderBadTuning : public Generation, public ::testing::WithParamInterface<TuningCase> { };

TEST_P(GenerationUnderBadTuning, EveryFrameEndsWithAtMostOneParcelAStation)
{
    GameParameters tuning;
    tuning.packageAcceptDelay = GetParam().acceptDelay;
    RuntimeData::Init(tuning, {}, {}, {});
    Place(hub, {0, 0});
    Place(house, {8, 0});
    Join(hub, house, GetParam().speed);
    host.eligible = {Kind::Cafe};
    StartInFrame(house);
    // StartInFrame runs one frame of its own, so 120 more allow at most 121 parcels. A wait of no
    // length that was repeated within a frame would break this bound or never return.
    constexpr int frames = 120;
    Run(frames * kTick);
    EXPECT_LE(parcels.size(), std::size_t{frames + 1});
}

// Comparisons with NaN are false, so a check such as "delay <= 0" lets it through. The 1e-45F
// cases are just above zero and pass a "> 0" check, yet 2.5 divided by that overflows to infinity.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
INSTANTIATE_TEST_SUITE_P(Stations, GenerationUnderBadTuning,
    ::testing::Values(TuningCase{0.0F, 2.5F}, TuningCase{-1.0F, 2.5F}, TuningCase{1e-45F, 2.5F},
        TuningCase{1e38F, 2.5F}, TuningCase{-1e38F, 2.5F}, TuningCase{kNaN, 2.5F}, TuningCase{1.0F, 0.0F},
        TuningCase{1.0F, -1.0F}, TuningCase{1.0F, 1e-45F}, TuningCase{1.0F, 1e38F}, TuningCase{1.0F, kNaN}));

TEST_F(Generation, APausedGameHoldsTheWait)
{
    Place(warehouse, {0, 0});
    StartInFrame(warehouse);
    Run(1.0F);
    Game().GAME_TIME_SCALE = 0.0F;
    Run(60.0F);
    EXPECT_TRUE(parcels.empty());
    Game().GAME_TIME_SCALE = 1.0F;
    Run(4.0F);
    ASSERT_EQ(parcels.size(), 1u);
    // 1 s before the pause, 60 s paused and 4 s after make 65 s of engine time, of which 5 s are
    // game time.
    EXPECT_DOUBLE_EQ(parcels[0].time, 65.0);
}

TEST_F(Generation, AKindIsOrderedOnlyOnceItsTimeHasPassed)
{
    level.destinationPackageTypeData = {{7.0F, Kind::Cafe}};
    Place(warehouse, {0, 0});
    StartInFrame(warehouse);
    // The first wait ends at 5 s, before the kind's 7 s, and yields nothing. The next ends at 10 s
    // and makes the only parcel.
    Run(5.0F);
    EXPECT_TRUE(host.eligible.empty());
    EXPECT_TRUE(parcels.empty());
    Run(5.0F);
    EXPECT_EQ(host.eligible, std::vector<Kind>{Kind::Cafe});
    ASSERT_EQ(parcels.size(), 1u);
    EXPECT_EQ(parcels[0].kind, Kind::Cafe);
}

TEST_F(Generation, TheWarehouseUnlocksKindsInLevelOrderAndStopsAtFour)
{
    level.destinationPackageTypeData = {{0.0F, Kind::House1}, {6.0F, Kind::Factory}, {3.0F, Kind::Cafe},
        {20.0F, Kind::PostOffice}, {1.0F, Kind::Garage}};
    Place(warehouse, {0, 0});
    StartInFrame(warehouse);
    Run(5.0F);
    // Cafe comes before Garage although its time is later. Unlocking is done when a wait ends, in
    // level order, so at 5 s both are due and the level's order decides. Factory, due at 6 s, is
    // passed over and joins at 10 s.
    EXPECT_EQ(host.eligible, (std::vector<Kind>{Kind::House1, Kind::Cafe, Kind::Garage}));
    Run(5.0F);
    EXPECT_EQ(host.eligible, (std::vector<Kind>{Kind::House1, Kind::Cafe, Kind::Garage, Kind::Factory}));
    Run(30.0F);
    EXPECT_EQ(host.eligible.size(), 4u) << "a fifth kind is never unlocked";
    // 40 s at one parcel every 5 s, so reaching the limit of kinds doesn't slow the parcels.
    EXPECT_EQ(parcels.size(), 8u);
}

TEST_F(Generation, ADestinationNeverOrdersItsOwnKind)
{
    PlaceJoinedHouse();
    // With its own kind the only one eligible, the house has nothing to order, and its waits must
    // end without a parcel.
    host.eligible = {Kind::House1};
    StartInFrame(house);
    Run(60.0F);
    EXPECT_TRUE(parcels.empty());

    host.eligible = {Kind::House1, Kind::Cafe};
    Run(60.0F);
    ASSERT_FALSE(parcels.empty());
    for (const Parcel& parcel : parcels) {
        EXPECT_EQ(parcel.kind, Kind::Cafe);
        EXPECT_EQ(parcel.origin, ConnectedStationType::Destination);
    }
}

// One connection taking a parcel every 2.5 s: the delay eases from 5 towards
// 2.5 by a tenth of the gap per parcel, each wait drawn from [c, 3c] while
// the difficulty is still 0.
TEST_F(Generation, ADestinationsWaitsEaseTowardsItsConnectionsPace)
{
    PlaceJoinedHouse();
    host.eligible = {Kind::Cafe};
    StartInFrame(house);
    // The first easing happens as generation starts, before any parcel: 5 - 0.1 x (5 - 2.5) =
    // 4.75.
    EXPECT_FLOAT_EQ(house.AverageDelay(), 4.75F);
    // Long enough for twelve parcels even if each wait is the longest allowed, which adds up to
    // about 138 s.
    Run(200.0F);
    ASSERT_GE(parcels.size(), 12u);
    double previous = 0.0;
    for (std::size_t n = 0; n < 12; ++n) {
        // The first parcel (n = 0) gives c = 4.75 and a wait of 4.75 to 14.25 s; the second gives
        // c = 4.525.
        const double c = 2.5 + 2.5 * std::pow(0.9, static_cast<double>(n + 1));
        const double wait = parcels[n].time - previous;
        EXPECT_GE(wait, c - 1e-4) << "parcel " << n;
        // A wait that runs out between two frames is noticed on the next one, so the upper bound
        // gets one extra frame.
        EXPECT_LE(wait, 3.0 * c + kTick + 1e-4) << "parcel " << n;
        previous = parcels[n].time;
    }
}

TEST_F(Generation, AtTheLevelsHardestPaceTheWaitNarrows)
{
    level.secondsToMaxDifficulty = 1800.0F;
    PlaceJoinedHouse(2.5F);
    host.eligible = {Kind::Cafe};
    // Difficulty counts from the time the station was added, so this puts it at 1, where a delay
    // of 2.5 gives waits of 1.25 to 2.9 s.
    Game().GAME_TIME = house.StationAddTime() + 1800.0F;
    StartInFrame(house);
    Run(100.0F);
    ASSERT_GE(parcels.size(), 30u);
    double previous = 0.0;
    for (const Parcel& parcel : parcels) {
        EXPECT_GE(parcel.time - previous, 1.25 - 1e-4);
        EXPECT_LE(parcel.time - previous, 2.9 + kTick + 1e-4);
        previous = parcel.time;
    }
    EXPECT_FLOAT_EQ(house.AverageDelay(), 2.5F);
}

TEST_F(Generation, SafeModeStretchesTheWaitByHalf)
{
    // Two alike houses draw the same wait from the same seed.
    PlaceJoinedHouse();
    Place(otherHub, {0, 20});
    Place(otherHouse, {8, 20});
    Join(otherHub, otherHouse);
    // Placing started this house too. Left on, it could draw from the shared random source and
    // spoil the comparison.
    otherHouse.SetPackageGenerationOff();
    host.eligible = {Kind::Cafe};

    host.random.Seed(5);
    StartInFrame(house);
    Run(25.0F);
    house.SetPackageGenerationOff();
    ASSERT_FALSE(parcels.empty());
    const double plain = parcels[0].time;

    parcels.clear();
    host.isSafeMode = true;
    // Seeding again just before the start makes this house's first draw the same one the first
    // house had.
    host.random.Seed(5);
    StartInFrame(otherHouse);
    Run(40.0F);
    otherHouse.SetPackageGenerationOff();
    ASSERT_FALSE(parcels.empty());
    // The plain time may be up to one frame late, which the factor turns into 1.5 frames; the
    // stretched time may be up to one frame late the other way.
    EXPECT_NEAR(parcels[0].time, 1.5 * plain, 1.5 * kTick);
}

struct SafeModeCase {
    int capacity;
    int stored;
    bool isParcelMade;
};

class GenerationSafeMode : public Generation, public ::testing::WithParamInterface<SafeModeCase> { };

// In safe mode a station orders only while it holds fewer than half its
// capacity, halves rounded to even.
TEST_P(GenerationSafeMode, OrdersOnlyBelowHalfItsCapacity)
{
    const SafeModeCase c = GetParam();
    host.isSafeMode = true;
    host.eligible = {Kind::House1};
    Place(warehouse, {0, 0}, c.capacity);
    for (int i = 0; i < c.stored; ++i) {
        Store(warehouse, Kind::House1);
    }
    StartInFrame(warehouse);
    Run(5.0F);
    EXPECT_EQ(parcels.size(), c.isParcelMade ? 1u : 0u);
}

// Half of 5 is 2.5, rounded to 2, so a store of 2 already blocks. Half of 7 is 3.5, rounded to 4,
// so 3 still orders; rounding down would refuse it.
INSTANTIATE_TEST_SUITE_P(Stations, GenerationSafeMode,
    ::testing::Values(SafeModeCase{5, 3, false}, SafeModeCase{5, 2, false}, SafeModeCase{5, 1, true},
        SafeModeCase{10, 3, true}, SafeModeCase{7, 3, true}, SafeModeCase{7, 4, false}));

TEST_F(Generation, StartsAndStopsWhereTheStationSays)
{
    Place(hub, {0, 0});
    hub.StartPackageGeneration();
    EXPECT_FALSE(hub.IsGeneratingPackages()) << "hubs make no parcels";

    Place(house, {8, 0});
    EXPECT_TRUE(house.IsGeneratingPackages()) << "leaving edit mode starts it";
    house.SetEditMode(true);
    EXPECT_FALSE(house.IsGeneratingPackages());
    house.SetEditMode(false);
    EXPECT_TRUE(house.IsGeneratingPackages());
    house.RemoveStation(true);
    EXPECT_FALSE(house.IsGeneratingPackages());
}

TEST_F(Generation, ARestartDiscardsTheWaitSoFar)
{
    Place(warehouse, {0, 0});
    StartInFrame(warehouse);
    Run(4.0F);
    StartInFrame(warehouse);
    // 8 s have now passed since the first start, so a wait carried over the restart would have
    // ended by here.
    Run(4.0F);
    EXPECT_TRUE(parcels.empty());
    Run(1.0F);
    ASSERT_EQ(parcels.size(), 1u);
    EXPECT_DOUBLE_EQ(parcels[0].time, 5.0);
}

} // namespace
} // namespace drovenne::test
