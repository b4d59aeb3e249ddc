#pragma once

#include "data/GameContext.h"
#include "kit/tween/GlideRequests.h"
#include "map/features/ParticleEffect.h"
#include "map/features/RotationScript.h"
#include "platform/core/Random.h"
#include "platform/core/Routines.h"
#include "platform/scene/SceneObject.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace drovenne {

class IFeatureHost;
class Railway;

// A coin riding a train: it spins while carried, sparkles, and bursts when
// the train is tapped.
struct TrainCoin {
    explicit TrainCoin(const platform::EngineClock& clock)
        : sparkle(clock, "CoinSparkle", 1.0F), burst(clock, "CoinBurst", 1.0F)
    {
    }

    platform::SceneObject object{"TrainCoin"};
    RotationScript rotation;
    ParticleEffect sparkle;
    ParticleEffect burst;
    pebblekit::TweenHandle tween;
};

// The one train of a railway. It runs on the engine clock, so pausing or
// speeding up the game leaves it alone; when its last car has left the track
// the railway sends the next one at once.
class Train {
public:
    // How far car i trails the locomotive, and how much sooner it leaves:
    // car i is hidden 0.1 * i short of the end.
    static constexpr float CarSpacing = 0.5F;
    static constexpr float CarHideSpacing = 0.4F;

    explicit Train(GameContext& context, int carCount = 3, int coinCount = 6);
    ~Train();
    Train(const Train&) = delete;
    Train& operator=(const Train&) = delete;

    // Whether a train carries coins is the game's: it draws from randomSource.
    void Init(Railway& owner, IFeatureHost& featureHost, platform::Random& randomSource);
    // Back to the start of the track; carries coins when a draw from [0, 1]
    // falls below the railway's probability.
    void StartTrain(float speed);
    // One frame, by the smoothed engine frame time.
    void Update();
    // True when the collider is one of this train's and it carried coins;
    // the coins then burst and the colliders go off, so a train pays once.
    bool TrainClick(const platform::SceneObject& collider);
    void RemoveTrain();

    platform::SceneObject& Object() { return object; }
    const platform::SceneObject& Object() const { return object; }
    // Locomotive first. The cars are also the tap targets, tagged "Train".
    const std::vector<std::unique_ptr<platform::SceneObject>>& Bogeys() const { return bogeys; }
    const std::vector<std::unique_ptr<TrainCoin>>& Coins() const { return coins; }
    const platform::SceneObject& NightEffect() const { return nightEffect; }
    float CurrentTrainT() const { return currentTrainT; }
    float TrainSpeed() const { return trainSpeed; }
    int BogeysReachedEnd() const { return bogeysReachedEnd; }
    bool IsShowingCoins() const { return isShowingCoins; }
    bool IsCollidersEnabled() const { return isCollidersEnabled; }

private:
    void ShowTrain();
    void HideCoins();
    void StopCollecting();
    platform::Routine CollectCoins();

    GameContext& context;
    Railway* railway = nullptr;
    IFeatureHost* host = nullptr;
    platform::Random* random = nullptr;
    platform::SceneObject object{"Train"};
    std::vector<std::unique_ptr<platform::SceneObject>> bogeys;
    float currentTrainT = 0.0F;
    float trainSpeed = 1.0F;
    std::vector<glm::vec3> lastBogeyPos;
    int bogeysReachedEnd = 0;
    platform::SceneObject nightEffect{"TrainNightEffect"};
    bool isCollidersEnabled = false;
    std::vector<std::unique_ptr<TrainCoin>> coins;
    bool isShowingCoins = false;
    platform::RoutineHandle collectRoutine;
};

} // namespace drovenne
