#pragma once

#include "data/Enums.h"
#include "map/MapEntity.h"

#include <glm/vec3.hpp>

namespace drovenne {

// A city's landmark: scenery that blocks building and connections.
class Landmark : public MapEntity {
public:
    explicit Landmark(drovenne::LandmarkType type) : MapEntity(MapEntityType::Landmark), landmarkType(type) { }

    void Init() override { mapEntityType = MapEntityType::Landmark; }

    // Places it; its night effects show exactly at night.
    void ShowLandmark(glm::vec3 at, bool isNightMode)
    {
        position = at;
        isNightEffectsShown = isNightMode;
        isActive = true;
    }
    void SetActive(bool value) { isActive = value; }

    drovenne::LandmarkType LandmarkType() const { return landmarkType; }
    glm::vec3 Position() const { return position; }
    bool IsActive() const { return isActive; }
    bool IsNightEffectsShown() const { return isNightEffectsShown; }

private:
    drovenne::LandmarkType landmarkType;
    glm::vec3 position{0.0F};
    bool isActive = false;
    bool isNightEffectsShown = false;
};

} // namespace drovenne
