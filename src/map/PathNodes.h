#pragma once

#include "data/GridIndex.h"

#include <span>
#include <vector>

namespace drovenne {

// Every grid node of a level path given by its corner points. Segments must be
// straight or exactly diagonal; a bad segment logs "Path incorrect!!" and adds
// nothing, and the walk goes on with the next one.
std::vector<GridIndex> GetPathNodes(std::span<const GridIndex> points);

} // namespace drovenne
