/*
 * Gives feature tests a host to run against: they set the gameplay data it hands out and read the
 * reports back in call order. Poles come back newest first, and a new one is made only when none
 * is idle, so polesTaken counts requests, not poles built.
 */
#pragma once

#include "data/GameplayData.h"
#include "map/features/IFeatureHost.h"
#include "platform/scene/SceneObject.h"

#include <memory>
#include <vector>

namespace drovenne {

// Records what railways and trains report, and keeps the shared pole pool.
class FakeFeatureHost : public IFeatureHost {
public:
    const GameplayData& CurrentGameplayData() const override { return game; }
    void TrainCoinsEarned(int qty) override { trainCoins.push_back(qty); }
    std::unique_ptr<platform::SceneObject> TakeRailwayPole() override
    {
        ++polesTaken;
        if (idlePoles.empty()) {
            return std::make_unique<platform::SceneObject>("Pole");
        }
        // The move leaves a null pointer at the back, which must be popped or the next call would
        // hand it out.
        auto pole = std::move(idlePoles.back());
        idlePoles.pop_back();
        return pole;
    }
    void ReturnRailwayPole(std::unique_ptr<platform::SceneObject> pole) override
    {
        idlePoles.push_back(std::move(pole));
    }
    void PlayEffect(pebblekit::EffectsTypes effect) override { effects.push_back(effect); }

    GameplayData game;
    std::vector<int> trainCoins;
    std::vector<std::unique_ptr<platform::SceneObject>> idlePoles;
    int polesTaken = 0;
    std::vector<pebblekit::EffectsTypes> effects;
};

} // namespace drovenne
