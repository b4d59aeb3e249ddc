#pragma once

#include "map/MapEntity.h"

#include <glm/vec3.hpp>

namespace drovenne {

// A building on the map: connected to the network or standing on its own.
class Station : public MapEntity {
public:
    Station() : MapEntity(MapEntityType::Station) { }

    // World position of the station's centre.
    glm::vec3 Position() const { return position; }
    void SetPosition(glm::vec3 value) { position = value; }

private:
    glm::vec3 position{0.0f};
};

} // namespace drovenne
