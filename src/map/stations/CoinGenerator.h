#pragma once

#include "data/Enums.h"
#include "data/GameContext.h"
#include "kit/tween/GlideRequests.h"
#include "map/features/ParticleEffect.h"
#include "map/stations/NonConnectedStations.h"
#include "platform/core/Random.h"
#include "platform/core/Routines.h"

#include <memory>

namespace drovenne {

// A park or grove that earns coins by standing on the map: a payout every
// ten game seconds, growing with the minutes it has stood, times the
// multiplier of the cost tile it took.
class CoinGenerator : public NonConnectedStations {
public:
    // Game seconds between payouts.
    static constexpr float PayoutInterval = 10.0F;

    explicit CoinGenerator(GameContext& context);
    ~CoinGenerator() override;

    void SetStationPlacementValid(bool isValid) override;
    // Payouts pause while the generator is being placed or moved.
    void SetEditMode(bool isEditMode) override;

    // Puts up the kind's building. The first payout comes at a random point
    // of the first interval, so generators placed together do not pay in step.
    void SetCoinGeneratorType(drovenne::CoinGeneratorType type);
    // Restarts the payouts; the time since the last one is kept.
    void StartCoinGeneration();
    void StopCoinGeneration();

    drovenne::CoinGeneratorType CoinGeneratorType() const { return coinGeneratorType; }
    platform::SceneObject* CoinGeneratorBuilding() const { return coinGeneratorBuilding.get(); }
    const ParticleEffect& CoinParticles() const { return coinParticles; }
    // Game seconds since the last payout.
    float ElapsedTime() const { return elapsedTime; }
    // A resumed generator pays on from where it was.
    void SetElapsedTime(float value) { elapsedTime = value; }
    bool IsGeneratingCoins() const;

private:
    platform::Routine GenerateCoins();
    void BumpBuilding();

    platform::Random& random;
    drovenne::CoinGeneratorType coinGeneratorType = drovenne::CoinGeneratorType::PineTree;
    std::unique_ptr<platform::SceneObject> coinGeneratorBuilding;
    pebblekit::TweenHandle buildingTween;
    ParticleEffect coinParticles{context.Clock(), "CoinParticles", 1.5F};
    platform::RoutineHandle coinGenerationRoutine;
    float elapsedTime = 0.0F;
};

} // namespace drovenne
