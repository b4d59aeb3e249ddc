#include "view/models/ModelLibrary.h"

#include "data/DataError.h"
#include "view/models/ModelGroups.h"

#include <stdexcept>

namespace drovenne {

ModelLibrary ModelLibrary::Load(const std::filesystem::path& assetDir)
{
    throw DataError((assetDir / "models").string() + ": /: the model library is not built yet");
}

const Model& ModelLibrary::Get(std::string_view group, std::string_view name) const
{
    const std::string key = std::string(group) + "/" + std::string(name);
    const auto found = byName_.find(key);
    if (found == byName_.end()) {
        // Load checks that every model is present, so this is a programming error.
        throw std::logic_error("no model " + key);
    }
    return models_[found->second];
}

const Model& ModelLibrary::Warehouse() const { return Get("stations", "Warehouse"); }
const Model& ModelLibrary::Hub() const { return Get("stations", "Hub"); }
const Model& ModelLibrary::Destination(DestinationPackageType type) const
{
    return Get("destinations", EnumName(type));
}
const Model& ModelLibrary::CoinGenerator(CoinGeneratorType type) const { return Get("coinGenerators", EnumName(type)); }
const Model& ModelLibrary::Landmark(LandmarkType type) const { return Get("landmarks", EnumName(type)); }
const Model& ModelLibrary::Decoration(DecorationType type) const { return Get("decorations", EnumName(type)); }
const Model& ModelLibrary::Parcel(PackageMesh shape) const { return Get("parcels", PackageMeshName(shape)); }
const Model& ModelLibrary::TrainLocomotive() const { return Get("railway", "TrainLocomotive"); }
const Model& ModelLibrary::TrainCar() const { return Get("railway", "TrainCar"); }
const Model& ModelLibrary::Coin() const { return Get("misc", "Coin"); }
const Model& ModelLibrary::Pole() const { return Get("railway", "Pole"); }
const Model& ModelLibrary::Bridge() const { return Get("railway", "Bridge"); }
const Model& ModelLibrary::CostTile() const { return Get("misc", "CostTile"); }

} // namespace drovenne
