#pragma once

#include "data/Enums.h"
#include "map/MapEntity.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace drovenne {

// A garden, building or mountain placed by the level.
class Decoration : public MapEntity {
public:
    Decoration(drovenne::DecorationType type, glm::ivec2 footprint)
        : MapEntity(MapEntityType::Decoration), decorationType(type), size(footprint)
    {
    }

    void Init() override { mapEntityType = MapEntityType::Decoration; }

    void Place(glm::vec3 at, int quarterTurns)
    {
        position = at;
        rotationIndex = quarterTurns;
        isActive = true;
    }
    void SetActive(bool value) { isActive = value; }

    drovenne::DecorationType DecorationType() const { return decorationType; }
    glm::ivec2 Size() const { return size; }
    // The footprint on the grid: x and y swap on odd quarter turns.
    glm::ivec2 Footprint() const { return rotationIndex % 2 == 1 ? glm::ivec2(size.y, size.x) : size; }
    glm::vec3 Position() const { return position; }
    int RotationIndex() const { return rotationIndex; }
    bool IsActive() const { return isActive; }

private:
    drovenne::DecorationType decorationType;
    glm::ivec2 size;
    glm::vec3 position{0.0f};
    int rotationIndex = 0;
    bool isActive = false;
};

} // namespace drovenne
