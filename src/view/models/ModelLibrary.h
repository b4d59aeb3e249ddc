#pragma once

#include "data/Enums.h"
#include "map/stations/Package.h"
#include "view/models/Model.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace drovenne {

// Every model of the game, built once from the descriptions in
// assets/models/ and looked up by what it shows.
class ModelLibrary {
public:
    // Reads assets/models/*.json; a bad file throws drovenne::DataError "<file>: <json path>: <problem>".
    static ModelLibrary Load(const std::filesystem::path& assetDir);

    const Model& Warehouse() const;
    const Model& Hub() const;
    const Model& Destination(DestinationPackageType type) const;
    const Model& CoinGenerator(CoinGeneratorType type) const;
    const Model& Landmark(LandmarkType type) const;
    const Model& Decoration(DecorationType type) const;
    const Model& Parcel(PackageMesh shape) const; // small, centred on the origin
    const Model& TrainLocomotive() const;
    const Model& TrainCar() const;
    const Model& Coin() const; // centred on the origin
    const Model& Pole() const;
    const Model& Bridge() const;
    const Model& CostTile() const;
    const Model& Airplane() const; // nose along +z, wheels on y = 0

    // Every model, group by group, each group in the order of its enumeration.
    const std::vector<Model>& All() const { return models_; }

private:
    const Model& Get(std::string_view group, std::string_view name) const;

    std::vector<Model> models_;
    std::map<std::string, std::size_t, std::less<>> byName_; // "<group>/<model>" to its place in models_
};

} // namespace drovenne
