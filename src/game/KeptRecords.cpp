#include "game/KeptRecords.h"

namespace drovenne {

// The achievements get their entries once the game reports them.
KeptRecords::KeptRecords(platform::DeviceStore& store, std::optional<std::filesystem::path> cloudDir)
    : service(std::move(cloudDir)), stowly(store, service), progress(stowly, {})
{
    progress.Start();
}

} // namespace drovenne
