#include "FakeFeatureHost.h"

#include "data/GameContext.h"
#include "map/features/Railway.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace drovenne {
namespace {

constexpr float kFrame = 1.0F / 60.0F;

// A straight track whose train path is exactly 10 units long.
std::vector<GridIndex> TrackOfLengthTen()
{
    std::vector<GridIndex> path;
    for (int x = -21; x <= 20; ++x) {
        path.push_back({x, 0});
    }
    return path;
}

// Drives the game's own loop, so train routines and coin tweens run as in play.
class TrainTest : public testing::Test {
protected:
    TrainTest()
    {
        // Trains ignore the game's clock: it stands still throughout.
        host.game.GAME_TIME_SCALE = 0.0F;
    }
    ~TrainTest() override { railways.clear(); }

    Railway& MakeRailway(float probability, int carCount = 3, int coinCount = 6)
    {
        railways.push_back(std::make_unique<Railway>(context, host, random, carCount, coinCount));
        Railway& railway = *railways.back();
        railway.Init();
        railway.MakeRailway(TrackOfLengthTen(), 0.1F, probability);
        return railway;
    }

    void Frame(float dt = kFrame)
    {
        context.Loop().Frame(dt);
        for (auto& railway : railways) {
            railway->Update();
        }
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    GameContext context;
    FakeFeatureHost host;
    platform::Random random{11};
    std::vector<std::unique_ptr<Railway>> railways;
};

TEST_F(TrainTest, CarsLeaveOneByOneAndTheNextTrainStartsInTheSameFrame)
{
    Railway& railway = MakeRailway(0.0F);
    Train& train = railway.Train();
    EXPECT_TRUE(train.Object().IsActiveSelf());
    EXPECT_GE(train.TrainSpeed(), 2.0F);
    EXPECT_LE(train.TrainSpeed(), 3.0F);
    train.StartTrain(2.0F);

    // 0.05 units a frame: record the locomotive's distance as each car goes.
    std::vector<float> hiddenAt(3, -1.0F);
    std::vector<glm::vec3> lastPositions;
    float distance = 0.0F;
    bool isNextTrain = false;
    for (int frame = 0; frame < 400 && !isNextTrain; ++frame) {
        Frame(0.025F);
        if (train.CurrentTrainT() < distance) {
            isNextTrain = true;
            EXPECT_EQ(train.BogeysReachedEnd(), 0);
            EXPECT_TRUE(train.Object().IsActiveSelf());
            EXPECT_GE(train.TrainSpeed(), 2.0F);
            for (const auto& car : train.Bogeys()) {
                EXPECT_TRUE(car->IsActiveSelf());
                EXPECT_EQ(car->localPosition, railway.GetBogeyPos(0.0F));
            }
            hiddenAt[2] = distance + 0.05F;
            break;
        }
        distance = train.CurrentTrainT();
        for (std::size_t i = 0; i < 2; ++i) {
            if (hiddenAt[i] < 0.0F && !train.Bogeys()[i]->IsActiveSelf()) {
                hiddenAt[i] = distance;
            }
        }
        // Trailing cars keep half a unit behind while all are on the track.
        if (distance > 1.0F && distance < 9.9F) {
            const float gap = train.Bogeys()[0]->localPosition.x - train.Bogeys()[1]->localPosition.x;
            EXPECT_NEAR(gap, 0.5F, 1e-3F);
        }
    }
    ASSERT_TRUE(isNextTrain);
    const float expected[] = {10.0F, 10.4F, 10.8F};
    for (std::size_t i = 0; i < 3; ++i) {
        // The car goes in the first frame at or past its mark.
        EXPECT_GE(hiddenAt[i], expected[i] - 1e-3F) << i;
        EXPECT_LT(hiddenAt[i], expected[i] + 0.05F + 1e-3F) << i;
    }
}

TEST_F(TrainTest, CarsTurnAlongTheTrackAndNightLightsFollowTheEnvironment)
{
    host.game.CURRENT_ENV_TYPES = {EnvironmentTypes::Rain};
    Railway& railway = MakeRailway(0.0F);
    Train& train = railway.Train();
    EXPECT_TRUE(train.NightEffect().IsActiveSelf());
    Frames(30);
    // The car models lie lengthwise along their x axis, which the extra
    // quarter turn brings along the +x track.
    const glm::vec3 length = train.Bogeys()[0]->localRotation * glm::vec3(1.0F, 0.0F, 0.0F);
    EXPECT_NEAR(std::abs(length.x), 1.0F, 1e-4F);
    EXPECT_NEAR(length.y, 0.0F, 1e-4F);

    host.game.CURRENT_ENV_TYPES = {EnvironmentTypes::Day};
    train.StartTrain(2.5F);
    EXPECT_FALSE(train.NightEffect().IsActiveSelf());
}

TEST_F(TrainTest, CoinTrainsComeWithTheRailwaysProbabilityAndReplayBySeed)
{
    const auto coinTrains = [this](float probability, std::uint64_t seed, int starts) {
        random.Seed(seed);
        Railway& railway = MakeRailway(probability);
        std::vector<bool> draws;
        for (int i = 0; i < starts; ++i) {
            draws.push_back(railway.Train().IsShowingCoins());
            // Its end sends the next train with a fresh draw.
            railway.Train().RemoveTrain();
        }
        return draws;
    };
    // Two railways on a level: 0.25 / 2 each.
    const std::vector<bool> draws = coinTrains(0.125F, 3, 8000);
    const auto count = std::count(draws.begin(), draws.end(), true);
    EXPECT_NEAR(static_cast<double>(count) / 8000.0, 0.125, 0.012);
    EXPECT_EQ(coinTrains(0.125F, 3, 8000), draws);
    const std::vector<bool> none = coinTrains(0.0F, 5, 500);
    EXPECT_EQ(std::count(none.begin(), none.end(), true), 0);
}

TEST_F(TrainTest, TappedCoinTrainPaysFiftyPerDayOnceAndItsCoinsBurst)
{
    host.game.SetDAY(7);
    Railway& railway = MakeRailway(1.0F);
    Railway& other = MakeRailway(0.0F);
    Train& train = railway.Train();
    // A draw of exactly 1 is not below 1; start again until the train carries coins.
    while (!train.IsShowingCoins()) {
        train.StartTrain(2.0F);
    }
    ASSERT_TRUE(train.IsCollidersEnabled());
    // A start takes one number of the game's, whether it carries coins; the
    // coins' spin is not the game's.
    platform::Random gameNumbers = random;
    train.StartTrain(2.0F);
    ASSERT_TRUE(train.IsShowingCoins());
    gameNumbers.NextU32();
    EXPECT_EQ(random.NextU32(), gameNumbers.NextU32());
    for (const auto& coin : train.Coins()) {
        EXPECT_TRUE(coin->object.IsActiveSelf());
        EXPECT_FLOAT_EQ(coin->object.localScale.x, 0.4F);
        EXPECT_TRUE(coin->sparkle.Object().IsActiveSelf());
        EXPECT_FALSE(coin->burst.Object().IsActiveSelf());
    }

    const platform::SceneObject& car = *train.Bogeys()[1];
    EXPECT_EQ(car.tag, "Train");
    EXPECT_FALSE(other.TrainClick(car));
    EXPECT_FALSE(railway.TrainClick(*other.Train().Bogeys()[0]));
    EXPECT_TRUE(railway.TrainClick(car));
    EXPECT_FALSE(railway.TrainClick(car));
    EXPECT_EQ(host.trainCoins, std::vector<int>{350});
    EXPECT_FALSE(train.IsCollidersEnabled());
    EXPECT_TRUE(train.IsShowingCoins());

    // Coins grow three at a time, then shrink away; each bursts with a chime.
    Frames(15); // 0.25 s
    EXPECT_GT(train.Coins()[0]->object.localScale.x, 0.4F);
    EXPECT_FLOAT_EQ(train.Coins()[3]->object.localScale.x, 0.4F);
    Frames(150);
    for (const auto& coin : train.Coins()) {
        EXPECT_FALSE(coin->object.IsActiveSelf());
        EXPECT_FALSE(coin->sparkle.Object().IsActiveSelf());
    }
    ASSERT_EQ(host.effects.size(), 6u);
    for (const pebblekit::EffectsTypes effect : host.effects) {
        EXPECT_GE(effect, pebblekit::EffectsTypes::PackageReceivedC);
        EXPECT_LE(effect, pebblekit::EffectsTypes::PackageReceivedG);
    }
    // Then the bursts play out and the train is plain again.
    Frames(60);
    EXPECT_FALSE(train.IsShowingCoins());
    for (const auto& coin : train.Coins()) {
        EXPECT_FALSE(coin->burst.Object().IsActiveSelf());
    }
    EXPECT_EQ(host.trainCoins.size(), 1u);
}

TEST_F(TrainTest, ATrainLeavingMidCollectionTakesItsCoinAnimationsAlong)
{
    Railway& railway = MakeRailway(1.0F);
    Train& train = railway.Train();
    while (!train.IsShowingCoins()) {
        train.StartTrain(2.0F);
    }
    ASSERT_TRUE(railway.TrainClick(*train.Bogeys()[0]));
    Frames(20);
    const std::size_t chimes = host.effects.size();
    train.RemoveTrain();
    // The next train starts at once; if it carries coins they stay put.
    EXPECT_EQ(train.CurrentTrainT(), 0.0F);
    const bool isCoinTrain = train.IsShowingCoins();
    Frames(120);
    EXPECT_EQ(host.effects.size(), chimes);
    for (const auto& coin : train.Coins()) {
        EXPECT_EQ(coin->object.IsActiveSelf(), isCoinTrain);
        if (isCoinTrain) {
            EXPECT_FLOAT_EQ(coin->object.localScale.x, 0.4F);
        }
    }
}

} // namespace
} // namespace drovenne
