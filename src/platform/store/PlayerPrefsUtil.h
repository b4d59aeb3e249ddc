#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class DeviceStore;

// The game's static access to the one device store of the process. Open it at
// start-up and close it at shut-down; any other call while it is closed throws
// StoreError, as does every failure of the store itself.
class PlayerPrefsUtil {
public:
    PlayerPrefsUtil() = delete;

    static constexpr const char* StoreFileName = "device.sqlite";

    // Opens (creating it when absent) the store file in the data folder. A
    // file there that another program made, or a newer version of the game,
    // is left untouched: the first free or own "device.N.sqlite" beside it is
    // used instead, named in one warning.
    static void Open(const std::filesystem::path& dataDir);
    static void Close();
    static bool IsOpen();

    static bool HasKey(std::string_view key);
    static void SaveInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SaveFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0F);
    static void SaveString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Every save is on disk when it returns; kept for callers that flush.
    static void Save();

    // The open store itself, for the save store's records.
    static DeviceStore& Store();
};

} // namespace platform
