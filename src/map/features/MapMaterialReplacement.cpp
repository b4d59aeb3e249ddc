/*
 * Copies just the nightEmission of each entry's day or night version into its shared material, so
 * the material's other properties stay as they are.
 */
#include "map/features/MapMaterialReplacement.h"

namespace drovenne {

void MapMaterialReplacement::Awake()
{
    if (isSetOnAwake) {
        SetMode(isSetNightOnAwake);
    }
}

void MapMaterialReplacement::SetMode(bool isNight)
{
    isNightMode = isNight;
    for (const MapMaterialData& entry : mapMaterialData) {
        if (entry.material != nullptr) {
            entry.material->nightEmission = (isNight ? entry.nightMaterial : entry.dayMaterial).nightEmission;
        }
    }
}

} // namespace drovenne
