/*
 * Gives the program a single device store, held in g_store and reached through Store(), which
 * throws while none is open. Open has to come before any call that takes a key, and Close ends the
 * store's life. When the usual file belongs to something else, Open settles on a numbered file
 * beside it.
 */
#include "platform/store/PlayerPrefsUtil.h"

#include "platform/core/Log.h"
#include "platform/store/DeviceStore.h"
#include "platform/store/StoreError.h"

#include <memory>

namespace platform {
namespace {

std::unique_ptr<DeviceStore> g_store;

// Stores beside one that is not ours before giving up.
constexpr int kMaxStoresBeside = 100;

// The number goes before the extension: "a.db" with 2 becomes "a.2.db".
std::filesystem::path BesideName(const std::filesystem::path& file, int n)
{
    return file.parent_path() / (file.stem().string() + "." + std::to_string(n) + file.extension().string());
}

} // namespace

// Names are tried in a fixed order, so a later run passes over the same foreign files and reaches
// the same store.
void PlayerPrefsUtil::Open(const std::filesystem::path& dataDir)
{
    if (g_store) {
        throw StoreError(g_store->File().string() + ": the device store is already open");
    }
    const std::filesystem::path file = dataDir / StoreFileName;
    try {
        // Assigned only once the constructor succeeds, so a throw leaves g_store empty and Open
        // can be called again.
        g_store = std::make_unique<DeviceStore>(file);
        return;
    } catch (const StoreError& error) {
        // Only a foreign file leads to another name. A damaged or unwritable store is reported,
        // since starting an empty one beside it would look like lost data.
        if (error.GetKind() != StoreError::Kind::NotOurs) {
            throw;
        }
        for (int n = 2; n <= kMaxStoresBeside; ++n) {
            try {
                g_store = std::make_unique<DeviceStore>(BesideName(file, n));
            } catch (const StoreError& besideError) {
                if (besideError.GetKind() != StoreError::Kind::NotOurs) {
                    throw;
                }
                continue;
            }
            Log::Warning(std::string(error.what()) + "; it is left untouched and the game keeps its data in " +
                g_store->File().string());
            return;
        }
        // The inner handlers have ended by now, so this rethrows the first error, the one about
        // the usual file.
        throw;
    }
}

// Does nothing when no store is open. A reference obtained from Store() must not be used after
// this.
void PlayerPrefsUtil::Close() { g_store.reset(); }

bool PlayerPrefsUtil::IsOpen() { return g_store != nullptr; }

DeviceStore& PlayerPrefsUtil::Store()
{
    if (!g_store) {
        throw StoreError("PlayerPrefsUtil: the device store is not open");
    }
    return *g_store;
}

bool PlayerPrefsUtil::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefsUtil::SaveInt(std::string_view key, int value) { Store().SetInt(key, value); }
int PlayerPrefsUtil::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void PlayerPrefsUtil::SaveFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
float PlayerPrefsUtil::GetFloat(std::string_view key, float defaultValue)
{
    return Store().GetFloat(key, defaultValue);
}
void PlayerPrefsUtil::SaveString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
std::string PlayerPrefsUtil::GetString(std::string_view key, std::string_view defaultValue)
{
    return Store().GetString(key, defaultValue);
}
void PlayerPrefsUtil::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefsUtil::DeleteAll() { Store().DeleteAll(); }
void PlayerPrefsUtil::Save() { Store().Save(); }

} // namespace platform
