#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Writes beside the target, syncs, then renames over it: a reader (another
// machine through a sync client, or the next run after a crash) sees the old
// file or the new one, never half of one. False when any step failed; errno
// tells why.
bool WriteAtomically(const std::filesystem::path& target, const std::string& bytes);

} // namespace platform
