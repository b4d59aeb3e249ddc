#pragma once

#include <filesystem>

namespace platform {

// The folder holding assets/ content: $DROVENNE_ASSET_DIR when set, else an
// assets folder installed beside the executable, else the source tree's.
std::filesystem::path AssetDir();

} // namespace platform
