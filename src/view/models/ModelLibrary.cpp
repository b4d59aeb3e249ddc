/*
 * Loads the models from one folder into a vector and serves them by group and name. Load first
 * refuses stray JSON files, then reads the palette, the components coloured from it and the groups
 * that draw on both, and turns each description into a Model. A map from "<group>/<model>" to a
 * vector index links the names to the models. The public getters are thin calls to Get, which
 * hands out references into that vector, so a reference must not outlive the library.
 */
#include "view/models/ModelLibrary.h"

#include "data/DataError.h"
#include "view/models/ModelBuilder.h"
#include "view/models/ModelGroups.h"
#include "view/models/ModelReader.h"

#include <algorithm>

#include <stdexcept>

namespace drovenne {

ModelLibrary ModelLibrary::Load(const std::filesystem::path& assetDir)
{
    const std::filesystem::path dir = assetDir / "models";
    // A file the library would not read is most likely a misnamed group.
    std::error_code error;
    // If the folder cannot be opened, the iterator equals the end and the loop is skipped; the
    // error is then raised after it.
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        const std::string stem = entry.path().stem().string();
        const bool known = stem == "palette" || stem == "components" ||
            std::any_of(ModelGroups().begin(), ModelGroups().end(),
                [&](const ModelGroup& group) { return group.name == stem; });
        // The name must match exactly: "palete.json" is refused, while "notes.txt" is passed over.
        if (entry.path().extension() == ".json" && !known) {
            throw DataError(entry.path().string() + ": /: not a model file; expected palette, components or a group");
        }
    }
    if (error) {
        throw DataError(dir.string() + ": /: cannot list the folder: " + error.message());
    }
    const Palette palette = ReadPalette(dir / "palette.json");
    const Components components = ReadComponents(dir / "components.json", palette);
    ModelLibrary library;
    for (const ModelGroup& group : ModelGroups()) {
        for (const ModelDescription& description :
            ReadModelGroup(dir / (group.name + ".json"), group, palette, components)) {
            // The index is the vector's size before the push, so this line must stay ahead of
            // push_back: the first model gets 0.
            library.byName_.emplace(description.name, library.models_.size());
            library.models_.push_back(BuildModel(description));
        }
    }
    return library;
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

// Load does not compare these literals with the group tables, so a misspelt one shows up as a
// logic_error on the first call.
const Model& ModelLibrary::Warehouse() const { return Get("stations", "Warehouse"); }
const Model& ModelLibrary::Hub() const { return Get("stations", "Hub"); }
const Model& ModelLibrary::Destination(DestinationPackageType type) const
{
    // The enum's text must equal the model's name in the group.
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
const Model& ModelLibrary::Airplane() const { return Get("misc", "Airplane"); }

} // namespace drovenne
