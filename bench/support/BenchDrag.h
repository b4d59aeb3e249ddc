#pragma once

#include <glm/vec2.hpp>

#include <vector>

namespace drovenne {

class ScenarioRunner;

// A new destination of the first kind on order, picked up at the warehouse
// of the running game with the finger left down, and the screen spots
// around the warehouse where it joins the network: a drag to and fro
// between them takes it out and runs a full provisional join every step.
// Empty when fewer than two spots join (the finger is then lifted).
std::vector<glm::vec2> PickUpDestinationToDrag(ScenarioRunner& runner);

} // namespace drovenne
