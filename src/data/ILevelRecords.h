#pragma once

#include "data/Enums.h"

#include <optional>

namespace drovenne {

// The per-level high scores of the progress record, as RuntimeData needs them.
class ILevelRecords {
public:
    virtual ~ILevelRecords() = default;

    // nullopt when the level has no record.
    virtual std::optional<int> GetHighScore(LevelId level) const = 0;
    // Stores the score and raises the record's change event; false when the
    // level has no record.
    virtual bool SetHighScore(LevelId level, int value) = 0;
    // Saves the progress record on the device.
    virtual void SaveProgress() = 0;
};

} // namespace drovenne
