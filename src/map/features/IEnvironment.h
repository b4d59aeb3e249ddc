#pragma once

#include "data/Enums.h"

#include <glm/vec4.hpp>
#include <vector>

namespace drovenne {

// Sky, weather and ground of a level.
class IEnvironment {
public:
    virtual ~IEnvironment() = default;
    virtual void SetEnvironment(const std::vector<EnvironmentTypes>& environments, glm::vec4 groundColour) = 0;
};

} // namespace drovenne
