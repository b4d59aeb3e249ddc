#pragma once

#include "kit/audio/AudioTypes.h"

#include <memory>

namespace platform {
class SceneObject;
} // namespace platform

namespace drovenne {

class GameplayData;

// What railways and their trains ask of the map that owns them. The map
// controller implements it; tests use a fake.
class IFeatureHost {
public:
    virtual ~IFeatureHost() = default;

    // The running game's record, for its DAY and its environment list.
    virtual const GameplayData& CurrentGameplayData() const = 0;

    // A coin train was tapped; raises TrainCoinsEarnedEvent.
    virtual void TrainCoinsEarned(int qty) = 0;

    // The pole pool every railway shares. A taken pole is the railway's until
    // it hands it back.
    virtual std::unique_ptr<platform::SceneObject> TakeRailwayPole() = 0;
    virtual void ReturnRailwayPole(std::unique_ptr<platform::SceneObject> pole) = 0;

    virtual void PlayEffect(pebblekit::EffectsTypes effect) = 0;
};

} // namespace drovenne
