#pragma once

#include <cstddef>

namespace drovenne {

class ScenarioRunner;

// The late-game map the benchmarks measure on. Bench only, not a game anyone
// can play: twenty days of honest autoplay in Drovenne HQ on seed 1, then,
// paused, the network bought up to `stations` stations through the scenario
// commands with a purse of a million coins set before every placement: hubs
// and destinations of the kinds on order on a lattice outwards from the
// warehouse. No honest autoplayed game gets to 80 stations within 40 days;
// the biggest reach about 30. False when the map could not get there.
bool BuildWithBenchPurse(ScenarioRunner& runner, std::size_t stations);

} // namespace drovenne
