#pragma once

#include "data/GameContext.h"
#include "data/GridIndex.h"
#include "kit/tween/GlideRequests.h"
#include "map/MapEntity.h"
#include "platform/scene/SceneObject.h"

#include <span>
#include <string>

namespace drovenne {

class Station;

// A tile of the level map labelled with its factor. The first station put
// down near it while it is free takes it, and the factor multiplies that
// station's income.
class CostMultiplier : public MapEntity {
public:
    // A station whose node is at most this many nodes away in x and in y
    // takes the tile.
    static constexpr int CaptureDistance = 3;

    explicit CostMultiplier(GameContext& context);
    ~CostMultiplier() override;

    void Init() override;
    // Lays the tile on its cell, free, growing in when animated.
    void ShowMultiplier(GridIndex posIndex, int multiplier, bool isAnimate);
    // nullptr frees the tile; the halo shows only while it is free.
    void SetOccupied(Station* station);
    bool IsInCaptureDistance(GridIndex nodeIndex) const;

    GridIndex PosIndex() const { return posIndex; }
    int Multiplier() const { return multiplier; }
    Station* OccupyingStation() const { return occupyingStation; }
    // The label: a coin glyph over "x" and the factor.
    const std::string& MultiplierText() const { return multiplierText; }
    platform::SceneObject& Object() { return object; }
    const platform::SceneObject& Object() const { return object; }
    platform::SceneObject& Halo() { return halo; }
    const platform::SceneObject& Halo() const { return halo; }

private:
    GameContext& context;
    platform::SceneObject object{"CostMultiplier"};
    std::string multiplierText;
    GridIndex posIndex;
    int multiplier = 1;
    platform::SceneObject halo{"Halo"};
    pebblekit::TweenHandle haloTween;
    pebblekit::TweenHandle showTween;
    Station* occupyingStation = nullptr;
    float haloOnYScale = 0.5F;
};

// A station put down at nodeIndex takes every free tile in capture distance;
// with several, the last in list order sets its multiplier.
void CaptureCostMultipliers(std::span<CostMultiplier* const> costMultipliers, Station& station, GridIndex nodeIndex);
// A station taken off the map frees its tiles and earns plainly again.
void ReleaseCostMultipliers(std::span<CostMultiplier* const> costMultipliers, Station& station);

} // namespace drovenne
