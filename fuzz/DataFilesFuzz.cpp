// The authored data files: the first byte picks the reader, the rest is the
// file. A bad file may only be refused with DataError.

#include "FuzzInput.h"
#include "data/DataError.h"
#include "data/GameDataLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const auto& file = fuzz::WriteInput(data + 1, size - 1, "data.json");
    try {
        switch (data[0] % 4) {
        case 0:
            drovenne::LoadGameParameters(file);
            break;
        case 1: {
            drovenne::MapData map = drovenne::LoadMapData(file);
            map.Init();
            break;
        }
        case 2: {
            drovenne::ObjectivesData objectives = drovenne::LoadObjectivesData(file);
            objectives.Init();
            break;
        }
        default:
            drovenne::LoadLevelConfig(file);
            break;
        }
    } catch (const drovenne::DataError&) {
    }
    return 0;
}
