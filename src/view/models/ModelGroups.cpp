/*
 * Builds the table of model names per group, from the enumerations' own names or from fixed lists.
 * One array serves both the parcels group and the lookup by mesh, so the two agree.
 */
#include "view/models/ModelGroups.h"

#include "data/Enums.h"

#include <array>

namespace drovenne {
namespace {

// Indexed by PackageMesh value, so the order must follow that enumeration.
constexpr std::array<std::string_view, 5> packageMeshNames = {"Warehouse", "Cone", "Ruby", "Pyramid", "Gem"};

template <typename E> std::vector<std::string> NamesOf()
{
    return {EnumNames<E>::names.begin(), EnumNames<E>::names.end()};
}

} // namespace

const std::vector<ModelGroup>& ModelGroups()
{
    static const std::vector<ModelGroup> groups = {
        {"stations", {"Warehouse", "Hub"}},
        {"destinations", NamesOf<DestinationPackageType>()},
        {"coinGenerators", NamesOf<CoinGeneratorType>()},
        {"landmarks", NamesOf<LandmarkType>()},
        {"decorations", NamesOf<DecorationType>()},
        {"parcels", {packageMeshNames.begin(), packageMeshNames.end()}},
        {"railway", {"TrainLocomotive", "TrainCar", "Pole", "Bridge"}},
        {"misc", {"Coin", "CostTile", "Airplane"}},
    };
    return groups;
}

std::string_view PackageMeshName(PackageMesh shape)
{
    // A negative value would wrap to a huge index, so the single bound check covers it.
    const auto i = static_cast<std::size_t>(shape);
    return i < packageMeshNames.size() ? packageMeshNames[i] : std::string_view("?");
}

} // namespace drovenne
