/*
 * Turns the accept delays of a station's connections and the current difficulty into the range for
 * its next wait.
 */
#include "map/stations/PackageWait.h"

#include <algorithm>
#include <numeric>

namespace drovenne {

namespace {
constexpr float kFallRate = 0.1F;
constexpr float kHalf = 0.5F;
constexpr float kEasyStretch = 4.0F;
constexpr float kHardStretch = 0.32F;
} // namespace

PackageWait GetPackageWait(float averageDelay, std::span<const float> realAcceptDelays, float difficulty)
{
    const auto count = static_cast<float>(realAcceptDelays.size());
    // Delays of 4 and 4 give 8 / 2 / 2 = 2. Against an average of 12, the new one is 12 - 10 * 0.1
    // = 11.
    float c = std::accumulate(realAcceptDelays.begin(), realAcceptDelays.end(), 0.0F) / count / count;
    if (c < averageDelay) {
        c = averageDelay + (c - averageDelay) * kFallRate;
    }
    // At difficulty 0.5 the stretch is 2.16, so a c of 10 gives a range of 7.5 to 20.8.
    const float stretch = kEasyStretch + (kHardStretch - kEasyStretch) * difficulty;
    return {c, c - difficulty * (c * kHalf), c + (c * kHalf) * stretch};
}

float GetGenerationDifficulty(float gameTime, float stationAddTime, float secondsToMaxDifficulty)
{
    // A level authored without a ramp plays at its hardest from the start.
    if (secondsToMaxDifficulty <= 0.0F) {
        return 1.0F;
    }
    return std::clamp((gameTime - stationAddTime) / secondsToMaxDifficulty, 0.0F, 1.0F);
}

} // namespace drovenne
