/*
 * Looks for the assets in the environment variable, then relative to the executable, then at a
 * path fixed at build time; the docs folder is derived from the result.
 */
#include "platform/core/Paths.h"

#include <cstdlib>
#include <system_error>

namespace platform {
namespace {

std::filesystem::path ExecutableDir()
{
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

} // namespace

std::filesystem::path AssetDir()
{
    // Returned without checking that the folder exists; an empty variable counts as unset.
    if (const char* env = std::getenv("DROVENNE_ASSET_DIR"); env != nullptr && *env != '\0') {
        return env;
    }
    const auto installed = ExecutableDir() / ".." / "share" / "drovenne" / "assets";
    std::error_code ec;
    if (std::filesystem::is_directory(installed, ec)) {
        return installed;
    }
    return DROVENNE_SOURCE_ASSET_DIR;
}

std::filesystem::path DocsDir() { return (AssetDir() / ".." / "docs").lexically_normal(); }

} // namespace platform
