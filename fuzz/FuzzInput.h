#pragma once

// What the fuzz targets share: the fuzzer's bytes as a file, for readers
// that take a path, and the shipped assets.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fuzz {

inline const std::filesystem::path& AssetDir()
{
    static const std::filesystem::path dir = DROVENNE_FUZZ_ASSET_DIR;
    return dir;
}

// One file per process, written again for every input.
inline const std::filesystem::path& WriteInput(const std::uint8_t* data, std::size_t size, const char* name)
{
    static const std::filesystem::path dir = [] {
        const auto path = std::filesystem::temp_directory_path() / ("drovenne-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    static std::filesystem::path file;
    file = dir / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

inline std::string Text(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace fuzz
