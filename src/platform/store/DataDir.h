#pragma once

#include <filesystem>
#include <optional>

namespace platform {

// The folder holding the player's data: the --data-dir argument when given,
// else $DROVENNE_DATA_DIR, else $XDG_DATA_HOME/drovenne, else
// ~/.local/share/drovenne (empty values count as unset). Creates it when
// absent; throws StoreError naming the folder when it can't be created or
// written.
std::filesystem::path DataDir(const std::optional<std::filesystem::path>& dataDirArgument = std::nullopt);

} // namespace platform
