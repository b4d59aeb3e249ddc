#pragma once

#include <filesystem>

namespace platform {

// The folder holding assets/ content: $DROVENNE_ASSET_DIR when set, else an
// assets folder installed beside the executable, else the source tree's.
std::filesystem::path AssetDir();
// The pages shipped with the game (terms, privacy), beside the assets.
std::filesystem::path DocsDir();

} // namespace platform
