// Stations making parcels: the warehouse and destinations order one parcel
// after another, each after a wait in game time that follows their sending
// capacity, the level's difficulty and the losses so far.

#include "map/stations/ConnectedStations.h"

#include "data/GameContext.h"
#include "data/LevelConfig.h"
#include "data/RuntimeData.h"
#include "map/grid/ConnectionNode.h"
#include "map/stations/Connection.h"
#include "map/stations/GameClock.h"
#include "map/stations/IStationHost.h"
#include "map/stations/PackageWait.h"
#include "platform/core/Random.h"
#include "platform/core/Rounding.h"

#include <algorithm>

namespace drovenne {

namespace {
constexpr float kSafeModeStretch = 1.5F;
// With this many kinds or more the warehouse unlocks no further ones.
constexpr std::size_t kMaxUnlockedKinds = 4;
// Far below any wait the game's tuning gives.
constexpr float kMinPackageWait = 1e-3F;
} // namespace

void ConnectedStations::StartPackageGeneration()
{
    SetPackageGenerationOff();
    if (stationType == ConnectedStationType::DC || mapController == nullptr) {
        return;
    }
    packageGenerationRoutine = context.Routines().Start(this, GeneratePackages(true));
}

void ConnectedStations::ResumePackageGeneration(float wait, float waitElapsed)
{
    SetPackageGenerationOff();
    if (stationType == ConnectedStationType::DC || mapController == nullptr) {
        return;
    }
    packageWait = wait;
    packageWaitElapsed = waitElapsed;
    packageGenerationRoutine = context.Routines().Start(this, GeneratePackages(false));
}

void ConnectedStations::SetPackageGenerationOff()
{
    if (packageGenerationRoutine) {
        context.Routines().Stop(packageGenerationRoutine);
        packageGenerationRoutine = {};
    }
}

void ConnectedStations::PackageLost(float timeDiff)
{
    const float slowdown = timeDiff > 60.0F ? 2.0F : timeDiff > 30.0F ? 1.5F : 1.25F;
    const float day = context.HasCurrentGameplayData() ? static_cast<float>(context.CurrentGameplayData().DAY()) : 1.0F;
    averageDelay *= std::max(1.0F, slowdown + (1.0F - slowdown) * std::min(1.0F, day / 100.0F));
}

platform::Routine ConnectedStations::GeneratePackages(bool isNewWait)
{
    for (;; isNewWait = true) {
        if (isNewWait) {
            packageWait = NextPackageWait();
            packageWaitElapsed = 0.0F;
        }
        // A wait that is not a positive number (a speed of 0, a negative
        // delay) would make parcels for ever within one frame: at most one
        // a frame, whatever the tuning says.
        if (!(packageWait >= kMinPackageWait)) {
            packageWait = kMinPackageWait;
        }
        // Checked before adding, so the parcel comes in the first frame in
        // which the wait has passed; a paused game adds nothing.
        while (packageWaitElapsed < packageWait) {
            packageWaitElapsed += context.Clock().DeltaTime() * GameTimeScale(context);
            co_await platform::WaitForFrame();
        }
        if (stationType == ConnectedStationType::Warehouse) {
            UnlockDestinationPackageTypes();
        }
        MakePackage();
    }
}

float ConnectedStations::NextPackageWait()
{
    std::vector<float> realAcceptDelays;
    if (stationConnectionNode != nullptr) {
        for (ConnectionNode* neighbour : stationConnectionNode->GetConnectionsKeys()) {
            if (const Connection* connection = stationConnectionNode->Connections(*neighbour)) {
                realAcceptDelays.push_back(connection->GetRealAcceptDelay());
            }
        }
    }
    // A station on its own keeps its pace.
    if (realAcceptDelays.empty()) {
        return averageDelay;
    }
    const LevelConfig* level = mapController->CurrentLevelConfig();
    const float difficulty = level != nullptr
        ? GetGenerationDifficulty(GameTime(context), stationAddTime, level->SecondsToMaxDifficulty())
        : 0.0F;
    const PackageWait next = GetPackageWait(averageDelay, realAcceptDelays, difficulty);
    averageDelay = next.averageDelay;
    float wait = mapController->StationRandom().Range(next.shortest, next.longest);
    if (mapController->IsSafeMode()) {
        wait *= kSafeModeStretch;
    }
    return wait;
}

void ConnectedStations::UnlockDestinationPackageTypes()
{
    const LevelConfig* level = mapController->CurrentLevelConfig();
    if (level == nullptr || mapController->EligibleDestinationPackageTypes().size() >= kMaxUnlockedKinds) {
        return;
    }
    const float now = GameTime(context);
    for (const DestinationPackageTypeData& entry : level->DestinationPackageTypeData()) {
        const auto& eligible = mapController->EligibleDestinationPackageTypes();
        const bool isEligible =
            std::find(eligible.begin(), eligible.end(), entry.destinationPackageType) != eligible.end();
        if (!isEligible && entry.timeToSpawn < now) {
            mapController->AddEligibleDestinationPackageType(entry.destinationPackageType);
        }
    }
}

std::vector<DestinationPackageType> ConnectedStations::OrderableDestinationPackageTypes() const
{
    return mapController->EligibleDestinationPackageTypes();
}

void ConnectedStations::MakePackage()
{
    const std::vector<DestinationPackageType> kinds = OrderableDestinationPackageTypes();
    if (kinds.empty()) {
        return;
    }
    // In safe mode a station fills only half its storage by itself.
    const int half = platform::RoundToInt(static_cast<double>(storageCapacity) * 0.5);
    if (mapController->IsSafeMode() && PackagesOnStation() >= half) {
        return;
    }
    const int pick = mapController->StationRandom().Index(static_cast<int>(kinds.size()));
    AddPackageToStation(std::make_shared<StationPackageData>(
        kinds[static_cast<std::size_t>(pick)], stationType, stationConnectionNode));
}

} // namespace drovenne
