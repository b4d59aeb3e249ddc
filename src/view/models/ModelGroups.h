#pragma once

#include "map/stations/Package.h"

#include <string>
#include <string_view>
#include <vector>

namespace drovenne {

// One file of assets/models/: its name without ".json" and the models it must
// hold, no more and no fewer.
struct ModelGroup {
    std::string name;
    std::vector<std::string> models;
};

// Every group the game draws from, in the order the library lists them.
const std::vector<ModelGroup>& ModelGroups();

// "Warehouse", "Cone", "Ruby", "Pyramid" or "Gem"; "?" outside the enumeration.
std::string_view PackageMeshName(PackageMesh shape);

} // namespace drovenne
