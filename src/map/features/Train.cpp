/*
 * Runs a string of cars along a railway's track and, on some runs, carries coins that a tap turns
 * into a timed burst. StartTrain resets the run, Update advances one shared track time from which
 * each car's position is read, and RemoveTrain hides the train and hands back to the railway once
 * the cars have left. A tap starts two things side by side, the coin tweens and the CollectCoins
 * routine, and StopCollecting ends both. Init must come before StartTrain, because the railway,
 * host and random source are null until then.
 */
#include "map/features/Train.h"

#include "data/GameContext.h"
#include "data/GameplayData.h"
#include "map/features/IFeatureHost.h"
#include "map/features/Railway.h"

#include <glm/ext/quaternion_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <string>

namespace drovenne {
namespace {

constexpr glm::vec3 Up(0.0F, 1.0F, 0.0F);
constexpr float CoinAnimTime = 0.3F;
// Coins burst one after another, this far apart, and grow three at a time.
constexpr float CoinStep = 0.3F;
constexpr int DeliverySoundCount = 5;

bool HasNightOrRain(const GameplayData& game)
{
    const auto& types = game.CURRENT_ENV_TYPES;
    return std::find(types.begin(), types.end(), EnvironmentTypes::Night) != types.end() ||
        std::find(types.begin(), types.end(), EnvironmentTypes::Rain) != types.end();
}

} // namespace

Train::Train(GameContext& gameContext, int carCount, int coinCount) : context(gameContext)
{
    for (int i = 0; i < carCount; ++i) {
        auto car = std::make_unique<platform::SceneObject>("Bogey" + std::to_string(i));
        car->tag = "Train";
        car->SetParent(&object);
        bogeys.push_back(std::move(car));
    }
    // Must stay as long as bogeys, since one counter indexes both.
    lastBogeyPos.assign(bogeys.size(), glm::vec3(0.0F));
    nightEffect.SetParent(&object);
    for (int j = 0; j < coinCount; ++j) {
        auto coin = std::make_unique<TrainCoin>(context.Clock());
        coin->object.SetParent(&object);
        // The effects hang on the train, not on the coin, so they can still play after the coin
        // has shrunk and been hidden.
        coin->sparkle.Object().SetParent(&object);
        coin->burst.Object().SetParent(&object);
        coins.push_back(std::move(coin));
    }
    HideCoins();
}

// The routine and the tween callbacks use this train and its coins, so they are stopped before the
// members are destroyed.
Train::~Train() { StopCollecting(); }

void Train::Init(Railway& owner, IFeatureHost& featureHost, platform::Random& randomSource)
{
    railway = &owner;
    host = &featureHost;
    random = &randomSource;
    object.SetParent(&owner.Object());
}

void Train::StartTrain(float speed)
{
    bogeysReachedEnd = 0;
    currentTrainT = 0.0F;
    const glm::vec3 start = railway->GetBogeyPos(0.0F);
    for (std::size_t i = 0; i < bogeys.size(); ++i) {
        bogeys[i]->localPosition = start;
        // Without this the first frame would turn each car along a line from where the previous
        // run ended.
        lastBogeyPos[i] = start;
        bogeys[i]->SetActive(true);
    }
    trainSpeed = speed;
    ShowTrain();

    if (random->Range(0.0F, 1.0F) < railway->TrainCoinProbability()) {
        isShowingCoins = true;
        isCollidersEnabled = true;
        // Fans the coins over a half turn: six coins stand 30 degrees apart, from 0 to 150.
        const float spread = coins.empty() ? 0.0F : 180.0F / static_cast<float>(coins.size());
        for (std::size_t j = 0; j < coins.size(); ++j) {
            TrainCoin& coin = *coins[j];
            coin.object.localScale = glm::vec3(0.4F);
            // The right-hand rotation applies first, so each coin is tipped about z and then
            // fanned about the vertical.
            coin.object.localRotation = glm::angleAxis(glm::radians(spread * static_cast<float>(j)), Up) *
                glm::angleAxis(glm::radians(90.0F), glm::vec3(0.0F, 0.0F, 1.0F));
            coin.object.SetActive(true);
            // The spin is presentation, drawn apart from the game's numbers.
            coin.rotation.OnEnable(context.EffectsRandom());
            coin.sparkle.SetActive(true);
            coin.burst.SetActive(false);
        }
    }
}

void Train::Update()
{
    if (!object.IsActiveInHierarchy()) {
        return;
    }
    for (const auto& coin : coins) {
        if (coin->object.IsActiveSelf()) {
            coin->rotation.Update(coin->object, context.Clock().DeltaTime());
        }
    }

    currentTrainT += context.Clock().SmoothDeltaTime() * trainSpeed;
    const float maxPathTime = railway->MaxPathTime();
    for (std::size_t i = 0; i < bogeys.size(); ++i) {
        platform::SceneObject& car = *bogeys[i];
        if (!car.IsActiveSelf()) {
            continue;
        }
        const auto index = static_cast<float>(i);
        // With an end at 10, cars 0, 1 and 2 hide at times 10, 10.4 and 10.8, when their track
        // positions are 10, 9.9 and 9.8.
        if (currentTrainT - CarHideSpacing * index >= maxPathTime) {
            car.SetActive(false);
            ++bogeysReachedEnd;
            // The railway may restart this same train from inside RemoveTrain, so the frame must
            // end here without touching the cars again.
            if (bogeysReachedEnd == static_cast<int>(bogeys.size())) {
                RemoveTrain();
                return;
            }
            continue;
        }
        // Early in a run this time is negative for trailing cars: at 0.2, car 1 asks for -0.3.
        const glm::vec3 position = railway->GetBogeyPos(currentTrainT - CarSpacing * index);
        // A car that has not moved keeps its rotation, as normalizing a zero vector gives no
        // direction.
        if (position != lastBogeyPos[i]) {
            // The car models lie lengthwise along their x axis, hence the extra
            // quarter turn after looking along the track.
            const glm::vec3 direction = glm::normalize(position - lastBogeyPos[i]);
            car.localRotation = glm::quatLookAtLH(direction, Up) * glm::angleAxis(glm::radians(90.0F), Up);
        }
        car.localPosition = position;
        lastBogeyPos[i] = position;
    }
}

bool Train::TrainClick(const platform::SceneObject& collider)
{
    const bool isOwnCollider =
        std::any_of(bogeys.begin(), bogeys.end(), [&collider](const auto& car) { return car.get() == &collider; });
    if (!isCollidersEnabled || !isOwnCollider) {
        return false;
    }
    // Cleared before the animation starts, so a second tap during the burst returns false.
    isCollidersEnabled = false;
    for (std::size_t i = 0; i < coins.size(); ++i) {
        TrainCoin* coin = coins[i].get();
        // Integer division makes the groups: coins 0 to 2 start at once, coins 3 to 5 after 0.3.
        const float delay = static_cast<float>(i / 3) * CoinStep;
        coin->tween = pebblekit::GlideScale(context.Tweens(), coin->object, glm::vec3(0.75F), CoinAnimTime,
            pebblekit::EaseType::EaseIn, delay, [this, coin] {
                // The shrink tween takes over the same handle, so StopCollecting can abort
                // whichever half is running.
                coin->tween = pebblekit::GlideScale(context.Tweens(), coin->object, glm::vec3(0.0F), CoinAnimTime,
                    pebblekit::EaseType::EaseIn, 0.0F, [coin] { coin->object.SetActive(false); });
            });
    }
    collectRoutine = context.Routines().Start(this, CollectCoins());
    return true;
}

platform::Routine Train::CollectCoins()
{
    co_await platform::WaitForSeconds(CoinStep);
    for (std::size_t i = 0; i < coins.size(); ++i) {
        coins[i]->sparkle.SetActive(false);
        coins[i]->burst.SetActive(true);
        const int note = context.SoundRandom().Index(DeliverySoundCount);
        // Adding the draw to PackageReceivedC relies on the delivery sounds being consecutive enum
        // values from there.
        host->PlayEffect(
            static_cast<pebblekit::EffectsTypes>(static_cast<int>(pebblekit::EffectsTypes::PackageReceivedC) + note));
        if (i + 1 < coins.size()) {
            co_await platform::WaitForSeconds(CoinStep);
        }
    }
    for (const auto& coin : coins) {
        while (coin->burst.IsPlaying()) {
            co_await platform::WaitForSeconds(CoinStep);
        }
        coin->burst.SetActive(false);
    }
    // Holds true until the last burst has ended, so a train leaving earlier still gets its coins
    // cleaned up in RemoveTrain.
    isShowingCoins = false;
}

void Train::RemoveTrain()
{
    object.SetActive(false);
    if (isShowingCoins) {
        StopCollecting();
        HideCoins();
        isCollidersEnabled = false;
        isShowingCoins = false;
    }
    // Comes last, because a new run sets the coins and flags that the lines above clear.
    railway->StartTrain();
}

void Train::ShowTrain()
{
    object.SetActive(true);
    // Read once per start, so a change of environment during a run shows only on the next one.
    nightEffect.SetActive(HasNightOrRain(host->CurrentGameplayData()));
}

void Train::HideCoins()
{
    for (const auto& coin : coins) {
        coin->object.SetActive(false);
        coin->sparkle.SetActive(false);
        coin->burst.SetActive(false);
    }
}

void Train::StopCollecting()
{
    // A train leaving mid-collection takes its coin animations with it, so
    // none of them touches the next train's coins.
    if (collectRoutine) {
        context.Routines().Stop(collectRoutine);
        collectRoutine = {};
    }
    for (const auto& coin : coins) {
        if (coin->tween) {
            coin->tween->AbortTween();
            coin->tween.reset();
        }
    }
}

} // namespace drovenne
