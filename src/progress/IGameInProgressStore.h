#pragma once

#include <optional>

namespace drovenne {

struct MapSaveData;

// Where the game in progress is kept between runs: the device record.
class IGameInProgressStore {
public:
    virtual ~IGameInProgressStore() = default;

    // The stored game; none when none is stored, or when the stored record
    // has no station.
    virtual std::optional<MapSaveData> MAPSAVE_DATA() const = 0;
    // Stores the game in progress (nullopt clears it) and saves the device
    // record before returning.
    virtual void SavePlayerGameplay(const std::optional<MapSaveData>& mapSaveData) = 0;
};

} // namespace drovenne
