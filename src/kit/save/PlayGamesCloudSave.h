#pragma once

#include "kit/save/SaveLoad.h"

#include <memory>

namespace platform {
class DesktopGamesService;
} // namespace platform

namespace pebblekit {

// The progress text, on the device and in the games service's saved game of
// the same name. Cloud results arrive later, on the main thread.
class PlayGamesCloudSave : public SaveLoad {
public:
    PlayGamesCloudSave(platform::DeviceStore& store, std::string key, platform::DesktopGamesService& service)
        : SaveLoad(store, std::move(key)), service_(service)
    {
    }

    // Nothing when signed out; otherwise opens the saved game and reads it,
    // then delivers its text (empty when there is none or it failed) through
    // DataLoadedCloudEvent.
    void LoadCloud() override;
    // Writes the device copy; with isCloudSave and signed in, also commits the
    // same text to the saved game.
    void Save(const std::string& data, bool isCloudSave) override;

    bool IsSignedIn() const;

private:
    void SaveToCloud(const std::string& data);

    platform::DesktopGamesService& service_;
    // Results that come back after this store is gone are dropped.
    std::shared_ptr<PlayGamesCloudSave*> self_ = std::make_shared<PlayGamesCloudSave*>(this);
};

} // namespace pebblekit
