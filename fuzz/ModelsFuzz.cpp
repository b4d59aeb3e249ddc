// The model descriptions: the first byte picks the palette, the components
// or a model group (read over the shipped palette and components, then
// built into meshes). A bad file may only be refused with DataError.

#include "FuzzInput.h"
#include "data/DataError.h"
#include "view/models/ModelBuilder.h"
#include "view/models/ModelGroups.h"
#include "view/models/ModelReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace drovenne;
    static const Palette palette = ReadPalette(fuzz::AssetDir() / "models" / "palette.json");
    static const Components components = ReadComponents(fuzz::AssetDir() / "models" / "components.json", palette);
    if (size == 0) {
        return 0;
    }
    const auto& file = fuzz::WriteInput(data + 1, size - 1, "model.json");
    const std::size_t choice = data[0] % (ModelGroups().size() + 2);
    try {
        if (choice == 0) {
            ReadPalette(file);
        } else if (choice == 1) {
            ReadComponents(file, palette);
        } else {
            for (const ModelDescription& description :
                ReadModelGroup(file, ModelGroups()[choice - 2], palette, components)) {
                BuildModel(description);
            }
        }
    } catch (const DataError&) {
    }
    return 0;
}
