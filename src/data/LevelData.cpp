/*
 * Finds levels by id through a map from levelId to list position. Init must run once levelConfigs
 * is filled and again after the list changes, since GetLevelConfig trusts the stored position.
 * IsDataValid reads the list alone and needs no Init.
 */
#include "data/LevelData.h"

#include "data/DataError.h"
#include "platform/core/Log.h"

#include <stdexcept>
#include <string>

namespace drovenne {

void LevelData::Init()
{
    levels_.clear();
    for (std::size_t i = 0; i < levelConfigs.size(); ++i) {
        // An empty slot is skipped, but the levels after it keep their list positions.
        if (!levelConfigs[i]) {
            continue;
        }
        const LevelId id = levelConfigs[i]->levelId;
        if (!levels_.emplace(id, i).second) {
            throw DataError("LevelData: levelId " + EnumNameString(id) + " at index " + std::to_string(i) +
                " is already at index " + std::to_string(levels_.at(id)));
        }
    }
}

const LevelConfig& LevelData::GetLevelConfig(LevelId id) const
{
    const auto it = levels_.find(id);
    if (it == levels_.end()) {
        throw std::out_of_range("LevelData - LevelId Not present!!! - " + EnumNameString(id));
    }
    return *levelConfigs[it->second];
}

bool LevelData::IsDataValid() const
{
    for (std::size_t i = 0; i < levelConfigs.size(); ++i) {
        if (!levelConfigs[i]) {
            platform::Log::Error("Level Config null at index : " + std::to_string(i));
            return false;
        }
    }
    // The loop above has ruled out empty slots, so each config can be dereferenced.
    for (const auto& config : levelConfigs) {
        if (!config->IsValid()) {
            return false;
        }
    }
    return true;
}

} // namespace drovenne
