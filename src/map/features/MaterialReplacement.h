#pragma once

#include "data/Enums.h"
#include "platform/render/Material.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace drovenne {

// What one material slot of a model shows by day and at night.
struct MaterialReplacementData {
    int materialIndex = 0;
    platform::Material defaultMat;
    platform::Material nightMat;
};

// Gives a model its night materials (lit windows, lamps) whenever it is
// enabled in a night game, and its day ones otherwise.
class MaterialReplacement {
public:
    // The model's name, for the log.
    std::string name;
    // The model's material slots; none when the model has no renderer.
    std::vector<platform::Material>* meshRenderer = nullptr;
    std::vector<MaterialReplacementData> materialReplacementData;

    // Runs whenever the model is enabled, with the game's environment list.
    void OnEnable(const std::vector<EnvironmentTypes>& environments);
    bool IsNightMode() const { return isNightMode; }

private:
    // Slot → entry, built on first use.
    std::map<int, std::size_t> materialReplacementIndexes;
    bool isIndexed = false;
    bool isNightMode = false;
};

} // namespace drovenne
