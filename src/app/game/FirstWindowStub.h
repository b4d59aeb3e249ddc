#pragma once

#include "app/game/FirstWindowView.h"
#include "data/LevelConfig.h"
#include "data/MapData.h"

namespace drovenne {

// Stands in for the gameplay controller until it exists: the level's ground
// and warehouse from its records, a day every 30 s of the engine clock and a
// made-up, slowly growing coin count.
class FirstWindowStub {
public:
    static constexpr double SecondsPerDay = 30.0;

    FirstWindowStub(const LevelConfig& level, const MapData& map);

    FirstWindowView View() const;

private:
    FirstWindowView level_;
};

} // namespace drovenne
