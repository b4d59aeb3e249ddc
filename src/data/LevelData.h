#pragma once

#include "data/LevelConfig.h"

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace drovenne {

// The level list. Entry i is the level whose levelId is i: new games take a
// level by list position, everything else looks it up by id.
struct LevelData {
    // An empty slot is an authoring fault that IsDataValid reports.
    std::vector<std::optional<LevelConfig>> levelConfigs;

    // Builds the id lookup; a duplicate levelId throws DataError. Running it
    // again rebuilds the lookup.
    void Init();

    std::span<const std::optional<LevelConfig>> LevelConfigs() const { return levelConfigs; }
    // Throws std::out_of_range for an id with no level.
    const LevelConfig& GetLevelConfig(LevelId id) const;
    // Logs the first fault ("Level Config null at index : " and the index)
    // and returns false; then runs every level's isValid.
    bool IsDataValid() const;

private:
    // Position in levelConfigs by id; positions survive copies of the record.
    std::map<LevelId, std::size_t> levels_;
};

} // namespace drovenne
