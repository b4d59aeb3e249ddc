#pragma once

#include "kit/save/PlayGamesCloudSave.h"
#include "kit/save/SaveLoad.h"
#include "platform/core/Event.h"
#include "progress/CloudData.h"
#include "progress/LocalData.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class DesktopGamesService;
class DeviceStore;
} // namespace platform

namespace pebblekit {
class Linkly;
} // namespace pebblekit

namespace drovenne {

// The save store: the device settings record under "LOCAL_DATA" and the
// progress record under "CLOUD_DATA", both scrambled JSON in the device store,
// the progress record also in the games service's saved game "CLOUD_DATA".
// Both records are read at Init; the cloud copy is fetched once, after the
// first successful sign-in (asked through Linkly), and handed on for
// merging. One per process; the store, the service and Linkly must outlive it.
class Stowly {
public:
    static constexpr const char* localDataName = "LOCAL_DATA";
    static constexpr const char* cloudDataName = "CLOUD_DATA";
    // The scrambling shift of both keys.
    static constexpr int cipherShiftValue = 467;

    Stowly(platform::DeviceStore& store, platform::DesktopGamesService& service, pebblekit::Linkly& linkly);
    Stowly(const Stowly&) = delete;
    Stowly& operator=(const Stowly&) = delete;

    // localData is ready (read or new).
    platform::Event<> StowlyLocalInitialisedEvent;
    // The device copy of cloudData is ready.
    platform::Event<> StowlyLocalCloudDataInitialisedEvent;
    // The cloud fetch finished: the cloud copy, or null when there is none or
    // it could not be read.
    platform::Event<const CloudData*> StowlyCloudDataInitialisedEvent;

    // Reads both records, then asks to sign in; once per process.
    void Init();
    void SaveLocal();
    void SaveCloudLocal();
    // The device copy, and the saved game when signed in.
    void SaveCloud();
    // Fetches the saved game when signed in.
    void LoadFromCloud();
    // Delivers the games service's results; once a frame.
    void Update();
    // Delivers every result still due, for leaving the game.
    void FinishPending();

    LocalData& StowlyLocal() { return *localData_; }
    CloudData& StowlyCloud() { return cloudData_; }
    bool IsCloudDataLoaded() const { return isCloudDataLoaded_; }

private:
    void AuthenticationResult(bool success);
    void LocalSaveDataLoaded(const std::string& data);
    void CloudSaveLocalDataLoaded(const std::string& data);
    void CloudSaveCloudDataLoaded(const std::string& data);
    // Copies an unreadable text under a key of its own, before defaults are
    // written over it.
    void KeepAside(const std::string& text, const std::string& key, const std::string& problem);
    static std::string Wrap(const char* member, const nlohmann::ordered_json& record);

    platform::DeviceStore& store_;
    platform::DesktopGamesService& service_;
    pebblekit::Linkly& linkly_;
    std::unique_ptr<LocalData> localData_ = std::make_unique<LocalData>();
    CloudData cloudData_;
    pebblekit::LocalSave localSave_;
    pebblekit::PlayGamesCloudSave cloudSave_;
    bool isInit_ = false;
    bool isCloudDataLoaded_ = false;
    platform::ScopedSubscriptions subscriptions_;
};

} // namespace drovenne
