/*
 * Replaces whole materials in a model's slots by looking each slot number up in an index of the
 * replacement entries; slots without an entry keep their material.
 */
#include "map/features/MaterialReplacement.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace drovenne {

void MaterialReplacement::OnEnable(const std::vector<EnvironmentTypes>& environments)
{
    // The index is built once, so the entries must be filled in before the first call. For a
    // repeated materialIndex, emplace keeps the first entry.
    if (!isIndexed) {
        for (std::size_t i = 0; i < materialReplacementData.size(); ++i) {
            materialReplacementIndexes.emplace(materialReplacementData[i].materialIndex, i);
        }
        isIndexed = true;
    }
    // Returning here leaves isNightMode at its earlier value.
    if (meshRenderer == nullptr || materialReplacementData.empty()) {
        platform::Log::Error(name + " - Meshrenderer is null!!");
        return;
    }

    isNightMode = std::find(environments.begin(), environments.end(), EnvironmentTypes::Night) != environments.end();
    std::vector<platform::Material>& slots = *meshRenderer;
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        const auto entry = materialReplacementIndexes.find(static_cast<int>(slot));
        if (entry != materialReplacementIndexes.end()) {
            const MaterialReplacementData& data = materialReplacementData[entry->second];
            slots[slot] = isNightMode ? data.nightMat : data.defaultMat;
        }
    }
}

} // namespace drovenne
