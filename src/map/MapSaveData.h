#pragma once

#include "data/GameplayData.h"

namespace drovenne {

// A game in progress as stored in the device record.
struct MapSaveData {
    GameplayData gameplayData;
};

} // namespace drovenne
