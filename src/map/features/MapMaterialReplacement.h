#pragma once

#include "platform/render/Material.h"

#include <vector>

namespace drovenne {

// A material many map objects share (roads, wires, windows), and the
// versions whose glow it takes by day and at night.
struct MapMaterialData {
    platform::Material* material = nullptr;
    platform::Material dayMaterial;
    platform::Material nightMaterial;
};

// Switches the glow of the shared map materials between day and night, so
// every object drawn with them changes at once.
class MapMaterialReplacement {
public:
    std::vector<MapMaterialData> mapMaterialData;
    bool isSetOnAwake = false;
    bool isSetNightOnAwake = false;

    // At creation: applies the authored mode when asked to.
    void Awake();
    void SetMode(bool isNightMode);
    bool IsNightMode() const { return isNightMode; }

private:
    bool isNightMode = false;
};

} // namespace drovenne
