#pragma once

#include "platform/core/Event.h"

#include <string>

namespace platform {
class DeviceStore;
} // namespace platform

namespace pebblekit {

// One stored text under its key in the device store. LoadLocal delivers the
// text (empty when absent) through DataLoadedLocalEvent at once.
class SaveLoad {
public:
    SaveLoad(platform::DeviceStore& store, std::string key) : store_(store), key_(std::move(key)) { }
    virtual ~SaveLoad() = default;
    SaveLoad(const SaveLoad&) = delete;
    SaveLoad& operator=(const SaveLoad&) = delete;

    platform::Event<const std::string&> DataLoadedLocalEvent;
    platform::Event<const std::string&> DataLoadedCloudEvent;

    const std::string& Key() const { return key_; }
    void LoadLocal();
    // Fetches the cloud copy; nothing here.
    virtual void LoadCloud() { }
    // Writes the text under the key, committed before it returns.
    virtual void Save(const std::string& data, bool isCloudSave);

protected:
    platform::DeviceStore& store_;
    std::string key_;
};

// The device-only store of the settings record.
using LocalSave = SaveLoad;

} // namespace pebblekit
