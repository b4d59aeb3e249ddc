#pragma once

#include "data/Enums.h"
#include "map/MapEntity.h"
#include "map/features/Airplane.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>

namespace drovenne {

// A garden, building or mountain placed by the level. An airport has its
// airplane circling over it.
class Decoration : public MapEntity {
public:
    Decoration(drovenne::DecorationType type, glm::ivec2 footprint)
        : MapEntity(MapEntityType::Decoration), decorationType(type), size(footprint)
    {
        if (type == drovenne::DecorationType::Airport) {
            airplane = std::make_unique<drovenne::Airplane>();
        }
    }

    void Init() override { mapEntityType = MapEntityType::Decoration; }

    void Place(glm::vec3 at, int quarterTurns)
    {
        position = at;
        rotationIndex = quarterTurns;
        isActive = true;
        if (airplane) {
            platform::SceneObject& flight = airplane->FlightFrame();
            flight.localPosition = at;
            flight.localRotation =
                glm::angleAxis(glm::radians(90.0F * static_cast<float>(quarterTurns)), glm::vec3(0.0F, 1.0F, 0.0F));
        }
    }
    // Shown again, an airport's airplane starts from its runway.
    void SetActive(bool value)
    {
        if (value && airplane) {
            airplane->OnEnable();
        }
        isActive = value;
    }

    // One frame of the map: an airport on the map flies its airplane, by the
    // smoothed engine frame time.
    void Update(float smoothDeltaTime)
    {
        if (airplane && isActive) {
            airplane->Update(smoothDeltaTime);
        }
    }

    drovenne::DecorationType DecorationType() const { return decorationType; }
    glm::ivec2 Size() const { return size; }
    // The footprint on the grid: x and y swap on odd quarter turns.
    glm::ivec2 Footprint() const { return rotationIndex % 2 == 1 ? glm::ivec2(size.y, size.x) : size; }
    glm::vec3 Position() const { return position; }
    int RotationIndex() const { return rotationIndex; }
    bool IsActive() const { return isActive; }
    // None unless this is an airport.
    const drovenne::Airplane* Airplane() const { return airplane.get(); }

private:
    drovenne::DecorationType decorationType;
    glm::ivec2 size;
    glm::vec3 position{0.0F};
    int rotationIndex = 0;
    bool isActive = false;
    std::unique_ptr<drovenne::Airplane> airplane;
};

} // namespace drovenne
