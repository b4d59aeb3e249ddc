/*
 * Pays out coins on a timer and shows each payout with a bump of the building and a particle
 * burst. SetCoinGeneratorType puts up the building and sets the starting point in elapsedTime;
 * GenerateCoins then adds scaled frame time until the interval is full, tells the host and starts
 * over. Edit mode stops and restarts that routine, but elapsedTime lives in the object, so a
 * part-filled interval survives the pause. The bump tween refers to the building, so it is stopped
 * before the building is replaced or destroyed.
 */
#include "map/stations/CoinGenerator.h"

#include "data/GameContext.h"
#include "data/RuntimeData.h"
#include "kit/tween/StopTween.h"
#include "map/stations/GameClock.h"
#include "map/stations/IStationHost.h"
#include "platform/core/Log.h"
#include "platform/core/Rounding.h"

namespace drovenne {
namespace {

constexpr float BumpTime = 0.3F;
constexpr float BumpScale = 1.15F;
// The building stands on top of the base.
constexpr glm::vec3 BuildingOffset(0.0F, 0.675F, 0.0F);

} // namespace

CoinGenerator::CoinGenerator(GameContext& gameContext)
    : NonConnectedStations(gameContext), random(gameContext.GameRandom())
{
    coinParticles.Object().SetParent(this);
}

CoinGenerator::~CoinGenerator()
{
    StopCoinGeneration();
    StopTween(buildingTween);
}

void CoinGenerator::SetStationPlacementValid(bool isValid)
{
    boundaryMaterial = isValid ? BoundaryMaterial::KindBase : BoundaryMaterial::Invalid;
}

void CoinGenerator::SetEditMode(bool isEditMode)
{
    Station::SetEditMode(isEditMode);
    arrowsSprites.SetActive(isEditMode);
    if (isEditMode) {
        StopCoinGeneration();
    } else {
        StartCoinGeneration();
    }
}

void CoinGenerator::SetCoinGeneratorType(drovenne::CoinGeneratorType type)
{
    StopTween(buildingTween);
    coinGeneratorBuilding.reset();
    coinGeneratorType = type;
    name = EnumNameString(type);
    if (RuntimeData::MapData().GetCoinGeneratorConfig(type) == nullptr) {
        platform::Log::Error("No coin generator config - " + name);
    } else {
        coinGeneratorBuilding = std::make_unique<platform::SceneObject>(name + "Building");
        coinGeneratorBuilding->SetParent(this);
        coinGeneratorBuilding->localPosition = BuildingOffset;
    }
    // Starts between 0 and 9 of the 10 seconds, so at least about one game second is left before
    // the first payout.
    elapsedTime = random.Range(0.0F, PayoutInterval - 1.0F);
}

void CoinGenerator::StartCoinGeneration()
{
    StopCoinGeneration();
    coinGenerationRoutine = context.Routines().Start(this, GenerateCoins());
}

void CoinGenerator::StopCoinGeneration()
{
    if (coinGenerationRoutine) {
        context.Routines().Stop(coinGenerationRoutine);
        coinGenerationRoutine = {};
    }
}

bool CoinGenerator::IsGeneratingCoins() const { return context.Routines().IsRunning(coinGenerationRoutine); }

platform::Routine CoinGenerator::GenerateCoins()
{
    for (;;) {
        while (elapsedTime < PayoutInterval) {
            elapsedTime += context.Clock().DeltaTime() * GameTimeScale(context);
            co_await platform::WaitForFrame();
        }
        // Rounded to the nearest minute: after 100 seconds 1.67 becomes 2, which pays 30 times the
        // multiplier; after 20 seconds it is 0, which still pays 10 times.
        const int minutes = platform::RoundToInt((GameTime(context) - stationAddTime) / 60.0);
        const int qty = (minutes * 10 + 10) * costMultiplier;
        if (mapController != nullptr) {
            mapController->CoinGeneratorEarned(qty, *this);
        }
        BumpBuilding();
        coinParticles.SetFirstBurstCount(qty);
        coinParticles.Play();
        // Also makes the next pass wait at least one frame; without it the loop would pay for ever
        // without yielding.
        elapsedTime = 0.0F;
    }
}

void CoinGenerator::BumpBuilding()
{
    if (!coinGeneratorBuilding) {
        return;
    }
    StopTween(buildingTween);
    platform::SceneObject& building = *coinGeneratorBuilding;
    // The way up and the way back share one handle, so a single StopTween ends whichever half is
    // running.
    buildingTween = pebblekit::GlideScale(context.Tweens(), building, glm::vec3(BumpScale), BumpTime,
        pebblekit::EaseType::EaseInOut, 0.0F, [this, &building] {
            buildingTween = pebblekit::GlideScale(
                context.Tweens(), building, glm::vec3(1.0F), BumpTime, pebblekit::EaseType::EaseInOut);
        });
}

} // namespace drovenne
