#pragma once

#include <span>

namespace drovenne {

// The wait before a station's next parcel: the range it is drawn from and the
// station's new average delay.
struct PackageWait {
    float averageDelay = 0.0F;
    float shortest = 0.0F;
    float longest = 0.0F;
};

// The delay follows how fast the station's connections take parcels (the
// mean real accept delay, divided once more by their number): it rises at
// once and falls a tenth of the way per parcel. The range narrows from
// [c, 3c] towards [0.5c, 1.16c] as difficulty goes from 0 to 1. Meant for
// stations with at least one connection.
PackageWait GetPackageWait(float averageDelay, std::span<const float> realAcceptDelays, float difficulty);

// How far the station is towards the level's hardest pace, in [0, 1].
float GetGenerationDifficulty(float gameTime, float stationAddTime, float secondsToMaxDifficulty);

} // namespace drovenne
